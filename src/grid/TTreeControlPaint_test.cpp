// The tree control's paint pass, rendered into images under a sheet of plain colours and
// checked away from text: the visible ranges, the background, the focus highlight, spans;
// and its geometry: collapsed border sides, cell rectangles at a scroll position, the outline
// of a parent over its children.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTest>
#include <memory>
#include <vector>

#include "css/TStylesheet.h"
#include "css/CStyle.h"
#include "css/IStyleParts.h"
#include "drawing/GraphicsPath.h"
#include "framework/system/CException.h"
#include "framework/system/Exception.h"
#include "grid/TTreeControl.h"
#include "grid/column/TTreeColumn.h"
#include "grid/row/TTreeCell.h"
#include "grid/row/TTreeRow.h"
#include "grid/testing/FakeTreeRowList.h"
#include "grid/testing/RecordingTreeControl.h"
#include "grid/testing/TreeControlFixture.h"

namespace zelqo {
namespace {

using testing::GridItems;

// Opaque 0xAARRGGBB values, the form QImage::pixel returns for these ARGB32 images, so a sheet
// colour such as #00FF00 can be compared exactly with 0xFF00FF00.
constexpr QRgb White = 0xFFFFFFFFu;
constexpr QRgb Green = 0xFF00FF00u;
constexpr QRgb Blue = 0xFF0000FFu;
constexpr QRgb Red = 0xFFFF0000u;
constexpr QRgb Grey = 0xFF808080u;
constexpr QRgb Black = 0xFF000000u;
// What the image holds where nothing was painted.
constexpr QRgb Unpainted = 0xFF123456u;

// Both switches start off, so a test that sets neither gets the control's own painting and
// initialising, with key presses merely recorded along the way.
class PaintableTree : public testing::RecordingTreeControl {
 public:
  using TTreeControl::CellAbove;
  using TTreeControl::FindCellAtColumn;
  using TTreeControl::FindCellAtOrBefore;
  using TTreeControl::GetDrawInfo;
  using TTreeControl::OnPaint;

  // Asks for a refresh from inside the pass, before each cell, and counts the requests taken.
  bool RefreshDuringPaint = false;
  int RefreshesSeen = 0;
  // The state is read straight after the request, so the counter rises only if the request left
  // its flag behind. The base call then paints the cell as usual.
  void PaintCell(CGraphics& graphics, const Ref<ITreeCell>& cell, bool flag, bool isCurrent) override {
    if (RefreshDuringPaint) {
      RefreshControl(TreeStates{TreeState_OptionsChanged});
      if (get_InternalState().Contains(TreeState_OptionsChanged)) ++RefreshesSeen;
    }
    TTreeControl::PaintCell(graphics, cell, flag, isCurrent);
  }
  // The key codes that reached OnKeyDown.
  std::vector<int32_t> KeysDown;
  void OnKeyDown(KeyEventArgs* e) override {
    KeysDown.push_back(e->KeyCode);
    TTreeControl::OnKeyDown(e);
  }
  // Narrows the client area once while the pending work is done, as a scroll bar that
  // appears does.
  bool NarrowOnInitialize = false;
  // The margin is set after the base work has finished, so the viewport becomes 20 pixels narrower
  // than the width that work started from. Clearing the flag lets the following pass run
  // undisturbed.
  void Initialize() override {
    TTreeControl::Initialize();
    if (NarrowOnInitialize) setViewportMargins(0, 0, 20, 0);
    NarrowOnInitialize = false;
  }
};

class TreeControlPaintTest : public testing::TreeControlFixture<PaintableTree> {
 protected:
  // Renders one pass and returns the image. An empty clip stands for the whole client area. The
  // clip travels in the event arguments and is not set on the painter, so keeping to it is up to
  // OnPaint. The image takes its size before the pass, and so keeps the old width if the pass
  // narrows the client area.
  QImage Paint(CRectangle clip = CRectangle()) {
    const CRectangle client = Tree_->get_ClientRectangle();
    if (clip.IsEmpty()) clip = client;
    QImage image(client.Width(), client.Height(), QImage::Format_ARGB32);
    image.fill(Unpainted);
    QPainter painter(&image);
    PaintEventArgs e(&painter, clip);
    Tree_->OnPaint(&e);
    return image;
  }
  // The index is a column position, not a count of cells: where a cell spans positions 0 and 1,
  // position 1 holds null and the next cell is found at 2.
  Ref<ITreeCell> Cell(int32_t row, int32_t index) { return Row(row)->get_Cells()->get_Item_cell(index); }
  // Whether every pixel of the rectangle has the colour.
  static bool Filled(const QImage& image, const CRectangle& r, QRgb colour) {
    // Right and Bottom are exclusive. The rectangle has to lie inside the image, and one without
    // any pixels counts as filled, so callers must make sure that there is something to look at.
    for (int y = r.Y(); y < r.Bottom(); ++y)
      for (int x = r.X(); x < r.Right(); ++x)
        if (image.pixel(x, y) != colour) return false;
    return true;
  }
};

// Rows and cells in colours of their own; cells padded so that their right part holds no text.
constexpr const char16_t* PlainSheet =
    u"table { background-color: #00FF00; border-collapse: separate; }"
    u" thead { background-color: #808080; }"
    u" th { background-color: #808080; }"
    u" tr { background-color: #FF0000; }"
    u" td { background-color: #FFFFFF; padding-right: 20px; }";

TEST_F(TreeControlPaintTest, WithoutColumnsOnlyTheBackgroundIsPainted) {
  UseSheet(PlainSheet);
  AddColumn(u"A");
  // The column list is emptied before the rows are bound, so three rows exist but have no column
  // to be shown in. Any grey, red or white pixel would then fail the check for green.
  Tree_->get_Columns()->Clear();
  Bind(3);
  const QImage image = Paint();
  EXPECT_TRUE(Filled(image, Tree_->get_ClientRectangle(), Green));
}

TEST_F(TreeControlPaintTest, AClipRightOfTheLastColumnPaintsOnlyTheBackground) {
  UseSheet(PlainSheet);
  AddColumn(u"A");
  Bind(3);
  const CRectangle client = Tree_->get_ClientRectangle();
  const int32_t right = Tree_->GetCellRectangle(Cell(0, 0)).Right();
  // Without free space to the right of the column the clip would have no width, and the check of
  // its colour would prove nothing.
  ASSERT_LT(right, client.Width());
  const CRectangle clip = CRectangle::Create(right, 0, client.Width() - right, client.Height());
  QImage image(client.Width(), client.Height(), QImage::Format_ARGB32);
  QPainter painter(&image);
  PaintEventArgs e(&painter, clip);
  // This image is never looked at; it only gives the arguments a painter. A clip that meets no
  // column reports -1 for the header rows and rows too, although it spans the full client height.
  Ref<ITreeControlDrawInfo> info = Tree_->GetDrawInfo(&e);
  EXPECT_EQ(info->get_FirstColumn(), -1);
  EXPECT_EQ(info->get_FirstHeaderRow(), -1);
  EXPECT_EQ(info->get_FirstRow(), -1);
  painter.end();

  const QImage painted = Paint(clip);
  EXPECT_TRUE(Filled(painted, clip, Green));
}

TEST_F(TreeControlPaintTest, TheVisibleRangesFollowTheClipRectangle) {
  UseSheet(PlainSheet);
  AddColumn(u"A");
  AddColumn(u"B");
  Bind(50);
  // The clip built from this rectangle is 2 by 2 pixels and starts one pixel inside the cell, so
  // it touches no neighbour, and the first and last index of each range must be equal.
  const CRectangle second = Tree_->GetCellRectangle(Cell(3, 1));
  QImage image(10, 10, QImage::Format_ARGB32);
  QPainter painter(&image);
  PaintEventArgs e(&painter, CRectangle::Create(second.X() + 1, second.Y() + 1, 2, 2));
  Ref<ITreeControlDrawInfo> info = Tree_->GetDrawInfo(&e);
  EXPECT_EQ(info->get_FirstColumn(), 1);
  EXPECT_EQ(info->get_LastColumn(), 1);
  EXPECT_EQ(info->get_FirstRow(), 3);
  EXPECT_EQ(info->get_LastRow(), 3);
  // The clip begins at row 3, below the header, so no header row is in range.
  EXPECT_EQ(info->get_FirstHeaderRow(), -1);
  EXPECT_EQ(info->get_TopRowPosition(), 0);
}

TEST_F(TreeControlPaintTest, HeaderRowsAndRowsArePaintedInTheirPlaces) {
  UseSheet(PlainSheet);
  AddColumn(u"A");
  Bind(3);
  const QImage image = Paint();
  Ref<IHeaderRow> header = Tree_->get_HeaderRows()->get_Item_headerRow(0);
  const CRectangle cell = Tree_->GetCellRectangle(Cell(1, 0));
  EXPECT_EQ(image.pixel(cell.Right() - 3, header->get_Top() + 1), Grey);
  // Three pixels from the right edge lies within the 20 pixels of padding, where no glyph can
  // reach. White here also shows that the cell was painted over its row's red.
  EXPECT_EQ(image.pixel(cell.Right() - 3, cell.Y() + cell.Height() / 2), White);
  // Right of the last column and below the last row: the control's background.
  EXPECT_EQ(image.pixel(cell.Right() + 5, cell.Y() + 1), Green);
  // Five pixels from the left is within the column's width, so this point tests the space below
  // the rows and not the space beside them.
  EXPECT_EQ(image.pixel(5, Tree_->GetCellRectangle(Cell(2, 0)).Bottom() + 5), Green);
}

TEST_F(TreeControlPaintTest, TheCurrentCellIsHighlightedInsideItsShowingBorders) {
  UseSheet(
      u"table { background-color: #00FF00; border-collapse: separate; }"
      u" td { background-color: #FFFFFF; border: 1px solid #000000; padding-right: 20px; }");
  AddColumn(u"A");
  AddColumn(u"B");
  Bind(3);
  // Row and column are chosen separately; together they make the cell at row 1, position 1
  // current.
  Tree_->set_Current(1);
  Tree_->set_Column(1);
  const QImage image = Paint();
  const CRectangle current = Tree_->GetCellRectangle(Cell(1, 1));
  const QColor inside = QColor::fromRgba(image.pixel(current.Right() - 5, current.Y() + current.Height() / 2));
  // Over the white cell the highlight takes 40 from red and green (255 - 40 = 215) and leaves blue
  // full. The tolerance of 1 allows for rounding when colours are blended.
  EXPECT_NEAR(inside.red(), 215, 1);
  EXPECT_NEAR(inside.green(), 215, 1);
  EXPECT_NEAR(inside.blue(), 255, 1);
  // Its borders keep their colour; the other cells stay white.
  EXPECT_EQ(image.pixel(current.Right() - 5, current.Y()), Black);
  // Right is exclusive, so Right - 1 is the column of pixels that holds the one-pixel right
  // border.
  EXPECT_EQ(image.pixel(current.Right() - 1, current.Y() + current.Height() / 2), Black);
  // This cell shares the column of the current one, so white here shows that the highlight does
  // not run along the column.
  const CRectangle other = Tree_->GetCellRectangle(Cell(0, 1));
  EXPECT_EQ(image.pixel(other.Right() - 5, other.Y() + other.Height() / 2), White);
}

TEST_F(TreeControlPaintTest, ACellSpanningTwoPositionsIsPaintedAcrossBoth) {
  UseSheet(
      u"table { background-color: #00FF00; }"
      u" td.wide { colspan: 2; background-color: #0000FF; }"
      u" td.third { background-color: #FF0000; }");
  AddStyledColumn(u"A", u"wide");
  AddColumn(u"B");
  AddStyledColumn(u"B", u"third");
  Bind(2);
  // The position covered by the span holds no cell. The later checks rely on this, since blue at
  // the second column can then come only from the first cell.
  ASSERT_TRUE(Row(0)->get_Cells()->get_Item(1).IsNull());
  const QImage image = Paint();
  Ref<ITreeLayoutColumnList> flat = Tree_->get_Layout()->get_FlatColumns();
  const int32_t secondLeft = flat->get_Item_layoutColumn(1)->get_Left();
  const int32_t thirdLeft = flat->get_Item_layoutColumn(2)->get_Left();
  const int32_t y = Tree_->GetCellRectangle(Cell(0, 0)).Y() + 2;
  EXPECT_EQ(image.pixel(secondLeft + 2, y), Blue);
  EXPECT_EQ(image.pixel(thirdLeft - 2, y), Blue);
  EXPECT_EQ(image.pixel(Tree_->GetCellRectangle(Cell(0, 2)).Right() - 2, y), Red);
  // The first cell starts at the left edge, so its width equals the left of the third column: the
  // widths of both spanned columns together.
  EXPECT_EQ(Tree_->GetCellRectangle(Cell(0, 0)).Width(), thirdLeft);
}

TEST_F(TreeControlPaintTest, ASpanBelowOneIsPaintedLikeASpanOfOne) {
  // The plain td rule comes later, yet td.none keeps its blue because a selector with a class is
  // more specific.
  UseSheet(u"table { background-color: #00FF00; } td.none { colspan: 0; background-color: #0000FF; }"
           u" td { background-color: #FF0000; }");
  AddStyledColumn(u"A", u"none");
  AddColumn(u"B");
  Bind(1);
  const QImage image = Paint();
  const CRectangle first = Tree_->GetCellRectangle(Cell(0, 0));
  const CRectangle second = Tree_->GetCellRectangle(Cell(0, 1));
  // A span of 0 neither hides its own cell nor swallows the next: the second cell starts exactly
  // where the first ends.
  EXPECT_EQ(second.X(), first.Right());
  EXPECT_EQ(image.pixel(first.Right() - 2, first.Y() + 2), Blue);
  EXPECT_EQ(image.pixel(second.Right() - 2, second.Y() + 2), Red);
}

TEST_F(TreeControlPaintTest, AClipInsideASpanStartsWithTheSpanningCell) {
  UseSheet(u"table { background-color: #00FF00; } td.wide { colspan: 2; background-color: #0000FF; }");
  AddStyledColumn(u"A", u"wide");
  AddColumn(u"B");
  Bind(1);
  const int32_t secondLeft = Tree_->get_Layout()->get_FlatColumns()->get_Item_layoutColumn(1)->get_Left();
  // The clip starts at position 1, which has no cell of its own. The pass has to step back to the
  // cell at position 0, or the table's green would show here.
  const CRectangle clip = CRectangle::Create(secondLeft, 0, 5, Tree_->get_ClientRectangle().Height());
  const QImage image = Paint(clip);
  EXPECT_EQ(image.pixel(secondLeft + 2, Tree_->GetCellRectangle(Cell(0, 0)).Y() + 2), Blue);
}

TEST_F(TreeControlPaintTest, IsPaintingIsSetDuringThePassOnly) {
  UseSheet(PlainSheet);
  AddColumn(u"A");
  Bind(2);
  Paint();
  // After the pass a refresh request is taken again.
  const int before = Tree_->Invalidations;
  // If the painting flag outlived the pass, this request would be dropped, as the next test shows
  // for one made during a pass. Both the invalidation and the recorded state prove that it was
  // taken.
  Tree_->RefreshControl(TreeStates{TreeState_Refresh});
  EXPECT_EQ(Tree_->Invalidations, before + 1);
  EXPECT_TRUE(Tree_->get_InternalState().Contains(TreeState_Refresh));
}

TEST_F(TreeControlPaintTest, ARefreshRequestedWhilePaintingIsIgnored) {
  UseSheet(PlainSheet);
  AddColumn(u"A");
  Bind(2);
  Tree_->RefreshDuringPaint = true;
  Paint();
  EXPECT_EQ(Tree_->RefreshesSeen, 0);
  // The counter looks at the state in mid-pass; this checks that nothing is left over once the
  // pass is done.
  EXPECT_TRUE(Tree_->get_InternalState().IsEmpty());
}

TEST_F(TreeControlPaintTest, PendingRefreshWorkIsDoneByThePaintPass) {
  UseSheet(PlainSheet);
  AddColumn(u"A");
  Tree_->set_Data(GridItems(2));
  // Makes sure that the work is still waiting, so that the pass itself, and no earlier call, must
  // be what does it.
  ASSERT_FALSE(Tree_->get_InternalState().IsEmpty());
  const QImage image = Paint();
  EXPECT_TRUE(Tree_->get_InternalState().IsEmpty());
  const CRectangle cell = Tree_->GetCellRectangle(Cell(1, 0));
  EXPECT_EQ(image.pixel(cell.Right() - 3, cell.Y() + cell.Height() / 2), White);
}

TEST_F(TreeControlPaintTest, AClientAreaChangedByThePendingWorkInvalidatesAndPaintsNothing) {
  UseSheet(PlainSheet);
  AddColumn(u"A");
  Tree_->set_Data(GridItems(2));
  Tree_->NarrowOnInitialize = true;
  const int before = Tree_->Invalidations;
  const QImage image = Paint();
  // The one invalidation asks for the pass that will paint at the new width. The pending state is
  // already empty by then, so the work is not left to be repeated.
  EXPECT_EQ(Tree_->Invalidations, before + 1);
  EXPECT_TRUE(Tree_->get_InternalState().IsEmpty());
  // Not even the background was drawn: the pass gave up before its first stroke.
  EXPECT_EQ(image.pixel(2, 2), Unpainted);
  // The next pass paints.
  EXPECT_EQ(Paint().pixel(Tree_->get_ClientRectangle().Width() - 2, Tree_->get_ClientRectangle().Height() - 2), Green);
}

TEST_F(TreeControlPaintTest, TabAndTheDialogKeysReachOnKeyDown) {
  for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Return, Qt::Key_Escape, Qt::Key_Left}) QTest::keyClick(Tree_.get(), key);
  // QTest sends a press of Shift before the modified key, which is why five clicks give six codes,
  // with 0x10 ahead of the second 0x09.
  QTest::keyClick(Tree_.get(), Qt::Key_Tab, Qt::ShiftModifier);
  // Tab, Enter, Escape, Left, then Shift and Tab.
  EXPECT_EQ(Tree_->KeysDown, (std::vector<int32_t>{0x09, 0x0D, 0x1B, 0x25, 0x10, 0x09}));
}

TEST_F(TreeControlPaintTest, EveryKeyAndCharacterIsInputForTheGrid) {
  EXPECT_TRUE(Tree_->IsInputKey(0x09));  // Tab
  EXPECT_TRUE(Tree_->IsInputKey(0x0D));  // Enter
  EXPECT_TRUE(Tree_->IsInputKey(0x1B));  // Escape
  EXPECT_TRUE(Tree_->IsInputKey(0x25));  // Left
  EXPECT_TRUE(Tree_->IsInputChar(u'a'));
}

// Geometry ------------------------------------------------------------------------------------

class TreeControlBordersTest : public TreeControlPaintTest {
 protected:
  // Takes the value for border-collapse, so it also serves the test of separate borders. The sheet
  // is kept in a fixture member because the tree is given its parser. Call it before Bind, which
  // then finds three columns.
  void Collapsed(const char16_t* collapse) {
    std::u16string css = u"table { border: 1px solid #000000; border-collapse: ";
    css += collapse;
    css += u"; } th { border: 1px solid #000000; } td { border: 1px solid #000000; }";
    Sheet_ = std::make_unique<TStylesheet>(nullptr);
    Sheet_->set_CssString(CString(css.c_str()));
    Tree_->set_StyleSheet(Sheet_->get_CssParser());
    AddColumn(u"A");
    AddColumn(u"B");
    AddColumn(u"A");
  }
};

// Turns the side flags into a number that can be summed: 1 is the top, 4 and 8 are right and
// bottom, and 2, the left, is what separates 13 from 15.
constexpr int Sides(Borders borders) { return static_cast<int>(borders); }

TEST_F(TreeControlBordersTest, CollapsedBordersLeaveOutWhatTheNeighbourAboveOrLeftDraws) {
  Collapsed(u"collapse");
  Bind(6);
  Tree_->set_TopRow(2);
  const int32_t top = Tree_->get_TopRow();
  // The checks below use the rows just above and below the top row, so they need the scroll
  // position to have been accepted as given.
  ASSERT_EQ(top, 2);
  // Right and bottom: 4 + 8.
  EXPECT_EQ(Sides(Tree_->GetHeaderCellBorders(0, 0)), 12);
  EXPECT_EQ(Sides(Tree_->GetHeaderCellBorders(0, 1)), 12);
  // The top row leaves out its top side because the header cell above it already draws that line.
  EXPECT_EQ(Sides(Tree_->GetCellBorders(top, 0)), 12);
  EXPECT_EQ(Sides(Tree_->GetCellBorders(top + 1, 2)), 12);
  // A row above the top row keeps its top side: 1 + 4 + 8.
  EXPECT_EQ(Sides(Tree_->GetCellBorders(top - 1, 0)), 13);
  EXPECT_EQ(Sides(Tree_->GetCellBorders(top - 1, 1)), 13);
}

TEST_F(TreeControlBordersTest, WithoutHeaderRowsTheTopRowKeepsItsTop) {
  Collapsed(u"collapse");
  Tree_->set_Options(TreeOptions{});
  Bind(3);
  // No header cell draws the line above, so the top side comes back: 1 + 4 + 8 = 13. The left side
  // stays out even at position 0.
  EXPECT_EQ(Sides(Tree_->GetCellBorders(Tree_->get_TopRow(), 0)), 13);
}

TEST_F(TreeControlBordersTest, SeparateBordersDrawAllFourSides) {
  Collapsed(u"separate");
  Bind(4);
  Tree_->set_TopRow(1);
  // With the top row at 1, the pairs cover a row above it, the top row itself and one below. The
  // first element names std::pair and the rest take their type from it.
  for (const auto& [row, position] : {std::pair{0, 0}, {1, 0}, {1, 1}, {2, 2}}) {
    EXPECT_EQ(Sides(Tree_->GetCellBorders(row, position)), 15) << row << "," << position;
  }
  EXPECT_EQ(Sides(Tree_->GetHeaderCellBorders(0, 0)), 15);
  EXPECT_EQ(Sides(Tree_->GetHeaderCellBorders(0, 2)), 15);
}

TEST_F(TreeControlPaintTest, FindingCellsTakesSpansIntoAccount) {
  UseSheet(u"td.wide { colspan: 2; }");
  AddStyledColumn(u"A", u"wide");
  AddColumn(u"B");
  AddColumn(u"A");
  Bind(2);
  Ref<ITreeCellList> cells = Row(1)->get_Cells();
  EXPECT_EQ(Tree_->FindCellAtColumn(cells, 0), Cell(1, 0));
  // Position 1 is covered by the span of the cell at 0, so that cell is the answer; position 3
  // lies past the last column and gives null.
  EXPECT_EQ(Tree_->FindCellAtColumn(cells, 1), Cell(1, 0));
  EXPECT_EQ(Tree_->FindCellAtColumn(cells, 2), Cell(1, 2));
  EXPECT_EQ(Tree_->FindCellAtColumn(cells, 3), nullptr);
  EXPECT_EQ(Tree_->FindCellAtOrBefore(cells, 1), Cell(1, 0));
  EXPECT_EQ(Tree_->FindCellAtOrBefore(cells, 2), Cell(1, 2));
  // Looks in row 0 at position 1 and finds the spanning cell there. Row 0 has no row above it,
  // which is an error and not a null result.
  EXPECT_EQ(Tree_->CellAbove(1, 1), Cell(0, 0));
  EXPECT_THROW(Tree_->CellAbove(0, 1), ArgumentException);
}

TEST_F(TreeControlPaintTest, ACellRectangleIsShiftedByTheScrollPosition) {
  // A 20-px header row and 18-px rows.
  UseSheet(u"th { height: 20px; } td { height: 18px; }");
  AddColumn(u"A");
  Bind(12);
  ASSERT_EQ(Tree_->get_HeaderRows()->get_Height(), 20);
  ASSERT_EQ(Row(0)->get_Height(), 18);
  Tree_->set_TopRow(5);
  const CRectangle rect = Tree_->GetCellRectangle(Cell(7, 0));
  // Rows 5 and 6 lie between the header and row 7, so the offset is 20 + 2 * 18 = 56 from the top
  // of the content.
  EXPECT_EQ(rect.Y(), Tree_->get_ContentBounds().Y() + 20 + 2 * 18);
  EXPECT_EQ(rect.Height(), 18);
}

// A row list whose rows all have two children of 18 px below them.
class TwoChildren : public testing::FakeTreeRowList {
 public:
  std::vector<Ref<ITreeRow>> Rows;
  int32_t Count() override { return static_cast<int32_t>(Rows.size()); }
  Ref<ITreeRow> get_Row(int32_t index) override { return Rows.at(static_cast<size_t>(index)); }
  // The same answer for every row; with three rows in the list, the children of row 0 are rows 1
  // and 2.
  int32_t ChildCount(ITreeRow*) override { return 2; }
};

TEST_F(TreeControlPaintTest, TheCellPathRunsDownALeftStripOverTheChildren) {
  AddColumn(u"A");
  Bind(1);
  Ref<TwoChildren> rows = MakeRef<TwoChildren>();
  for (int32_t i = 0; i < 3; ++i) {
    Ref<ITreeRow> row = MakeRef<TTreeRow>(rows.get(), CObject(i), i);
    row->set_Height(18);
    rows->Rows.push_back(row);
  }
  // The cell is built by hand on row 0 of this list, so its outline depends on the child count
  // above and not on the row bound to the tree.
  Ref<ITreeCell> cell = MakeRef<TTreeCell>(rows->Rows[0].get(), Tree_->get_Columns()->get_Item_column(0).get(), 0);
  Ref<IStyle> style = MakeRef<CStyle>(Tree_->GetStyleSheet().get());
  style->get_Hierarchy()->set_Layout(HierarchyLayout_Indented);
  style->get_Hierarchy()->set_Indent(15);
  cell->set_Style(style);
  std::unique_ptr<GraphicsPath> path = Tree_->GetCellPath(cell, CRectangle::Create(10, 20, 100, 18));
  const PointArray& points = path->PathPoints();
  // Corners lie on the last pixel inside: right is 10 + 100 - 1 = 109 and bottom 20 + 18 - 1 = 37.
  // The strip is as wide as the indent, 10 + 15 - 1 = 24, and runs down over two children of 18 to
  // 37 + 36 = 73. The path ends by repeating its starting point.
  const std::vector<CPoint> expected{{10, 20}, {109, 20}, {109, 37}, {24, 37}, {24, 73}, {10, 73}, {10, 20}};
  ASSERT_EQ(points.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(points[i], expected[i]) << i;
}

}  // namespace
}  // namespace zelqo
