// Cells: the layout of their parts, their preferred size, the mouse, painting order, the
// value through the row list, and header cells.
#include "grid/row/TTreeCell.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <memory>
#include <string>
#include <vector>

#include "css/CStyle.h"
#include "css/IStyleParts.h"
#include "drawing/CGraphics.h"
#include "framework/system/Exception.h"
#include "grid/cell/TCellContent.h"
#include "grid/column/TTreeColumn.h"
#include "grid/row/TTreeRow.h"
#include "grid/testing/FakeTreeRowList.h"

namespace zelqo {
namespace {

using testing::FakeTreeRowList;

// A part of a fixed size that lays itself against the left or the right of the space it is
// given (or, with Width -1, fills it) and logs what happens to it.
class FixedPart : public TCellContent {
 public:
  // log may be null, which turns recording off. It is not owned and must outlive the calls made on
  // the part.
  FixedPart(const Ref<IStyle>& style, CSize size, std::vector<std::string>* log, const char* name)
      : TCellContent(nullptr, style), Size_(size), Log_(log), Name_(name) {}

  CSize Measure() override { return Size_; }
  CRectangle Layout(const CRectangle& rect) override {
    const bool right = Style_ && Style_->get_HorizontalAlign() == Alignment_Right;
    const int32_t width = Size_.Width() < 0 ? rect.Width() : Size_.Width();
    // A right-aligned part is set back from the right edge by its own width: 17 wide in a space
    // ending at 100 starts at 83. The height is that of the space given, not Size_'s.
    Bounds_ = CRectangle::Create(right ? rect.Right() - width : rect.X(), rect.Y(), width, rect.Height());
    if (Log_) Log_->push_back(std::string("layout ") + Name_);
    return Bounds_;
  }
  void Paint(CGraphics&, const CRectangle&) override {
    if (Log_) Log_->push_back(std::string("paint ") + Name_);
  }
  void OnMouseMove(CellMouseEventArgs*) override {
    if (Log_) Log_->push_back(std::string("move ") + Name_);
  }

 private:
  CSize Size_;
  std::vector<std::string>* Log_;
  const char* Name_;
};

Ref<IStyle> Aligned(int32_t alignment) {
  Ref<IStyle> style = MakeRef<CStyle>(nullptr);
  style->set_HorizontalAlign(alignment);
  return style;
}

// Members are built in the order declared, and each needs the ones above it: the row its owner,
// the cell its row and column. They are destroyed in reverse, so the cell, which does not count
// its row and column, goes before them.
class TreeCellTest : public ::testing::Test {
 protected:
  // The part logs into Log_ and joins the end of the cell's content, so the order of the AddPart
  // calls is the order of layout and painting.
  Ref<ICellContent> AddPart(const Ref<IStyle>& style, int32_t width, int32_t height, const char* name = "") {
    Ref<ICellContent> part = MakeRef<FixedPart>(style, CSize::Create(width, height), &Log_, name);
    Cell_->get_Content()->Add(CObject(part));
    return part;
  }

  Ref<FakeTreeRowList> Owner_ = MakeRef<FakeTreeRowList>();
  Ref<TTreeRow> Row_ = MakeRef<TTreeRow>(Owner_.get(), CObject(CString(u"item")), 0);
  Ref<TTreeColumn> Column_ = MakeRef<TTreeColumn>();
  Ref<TTreeCell> Cell_ = MakeRef<TTreeCell>(Row_.get(), Column_.get(), 2);
  std::vector<std::string> Log_;
};

// The space starts as 0 to 100. The image takes 16 from the left, leaving 16 to 100; the button
// takes 17 from the right, leaving 16 to 83; the data part fills the 67 between. The data part
// comes last because a filling part leaves nothing for those after it.
TEST_F(TreeCellTest, LeftPartsFillFromTheLeftAndOthersFromTheRight) {
  Ref<ICellContent> image = AddPart(Aligned(Alignment_Left), 16, 18, "image");
  Ref<ICellContent> button = AddPart(Aligned(Alignment_Right), 17, 18, "button");
  Ref<ICellContent> data = AddPart(Aligned(Alignment_Left), -1, 18, "data");
  // Where the cell sits in the control does not matter: parts lie in the cell's own space.
  Cell_->LayoutContent(CRectangle::Create(40, 60, 100, 18));
  EXPECT_EQ(image->get_Bounds(), CRectangle::Create(0, 0, 16, 18));
  EXPECT_EQ(button->get_Bounds(), CRectangle::Create(83, 0, 17, 18));
  EXPECT_EQ(data->get_Bounds(), CRectangle::Create(16, 0, 67, 18));
  EXPECT_TRUE(Cell_->get_LayoutComplete());
}

// The cell and the part treat centring differently here. FixedPart moves to the right for
// Alignment_Right alone, so the centred part lies at 10, where the space left by the first part
// starts. The cell counts it as a right-hand part and ends the remaining space at its left edge,
// so the last part gets 10 to 10, a width of 0.
TEST_F(TreeCellTest, APartWithoutStyleIsPlacedFromTheLeft) {
  Ref<ICellContent> first = AddPart(nullptr, 10, 18);
  Ref<ICellContent> centred = AddPart(Aligned(4), 20, 18);  // centre counts as "not left"
  Ref<ICellContent> rest = AddPart(nullptr, -1, 18);
  Cell_->LayoutContent(CRectangle::Create(0, 0, 100, 18));
  EXPECT_EQ(first->get_Bounds(), CRectangle::Create(0, 0, 10, 18));
  EXPECT_EQ(centred->get_Bounds(), CRectangle::Create(10, 0, 20, 18));
  EXPECT_EQ(rest->get_Bounds(), CRectangle::Create(10, 0, 0, 18));
}

// The second call passes a width of 50 and changes nothing: the bounds stay at 100 and the log
// holds one layout. Whoever changes the width must clear LayoutComplete first, as the third call
// shows.
TEST_F(TreeCellTest, LayoutRunsOnceUntilLayoutCompleteIsCleared) {
  Ref<ICellContent> data = AddPart(nullptr, -1, 18, "data");
  Cell_->LayoutContent(CRectangle::Create(0, 0, 100, 18));
  Cell_->LayoutContent(CRectangle::Create(0, 0, 50, 18));
  EXPECT_EQ(data->get_Bounds().Width(), 100);
  EXPECT_EQ(Log_, (std::vector<std::string>{"layout data"}));
  Cell_->set_LayoutComplete(false);
  Cell_->LayoutContent(CRectangle::Create(0, 0, 50, 18));
  EXPECT_EQ(data->get_Bounds().Width(), 50);
}

// Each row sets a width or height of -1 to have that side measured. With a fixed width of 80 the
// height is the tallest part, 15, plus 6 of spacing, so 21; a MinHeight of 25 raises that to 25.
// Without parts the spacing alone remains, 4 by 6.
TEST_F(TreeCellTest, MeasureTakesFixedSidesAndMeasuresTheOthers) {
  const struct {
    const char* name;
    int32_t width, height, minHeight, maxWidth;
    std::vector<CSize> parts;
    CSize expected;
  } cases[] = {
      // Vertical spacing: padding 2 + 2 and borders 1 + 1.
      {"fixed width", 80, -1, -1, -1, {CSize::Create(30, 12), CSize::Create(30, 15)}, CSize::Create(80, 21)},
      {"at least MinHeight", 80, -1, 25, -1, {CSize::Create(30, 12), CSize::Create(30, 15)}, CSize::Create(80, 25)},
      // Horizontal spacing: padding 2 + 2, no side borders: 4 + 40 + 30 capped at 50.
      {"capped width", -1, -1, -1, 50, {CSize::Create(40, 10), CSize::Create(30, 10)}, CSize::Create(50, 16)},
      {"measured width", -1, 30, -1, -1, {CSize::Create(40, 10), CSize::Create(30, 10)}, CSize::Create(74, 30)},
      {"no parts", -1, -1, -1, -1, {}, CSize::Create(4, 6)},
  };
  for (const auto& c : cases) {
    // A new cell for each case, so that parts from the case before do not add to the size.
    Ref<TTreeCell> cell = MakeRef<TTreeCell>(Row_.get(), Column_.get(), 0);
    Ref<IStyle> style = MakeRef<CStyle>(nullptr);
    style->set_Width(c.width);
    style->set_Height(c.height);
    style->set_MinHeight(c.minHeight);
    style->set_MaxWidth(c.maxWidth);
    Ref<IBox> padding = style->get_Padding();
    padding->set_Left(2);
    padding->set_Top(2);
    padding->set_Right(2);
    padding->set_Bottom(2);
    // Top and bottom borders alone are given a width, so the two directions have different
    // spacing, 4 across and 6 down, and a mix-up of the two would show.
    style->get_Border()->get_Top()->set_Width(1);
    style->get_Border()->get_Bottom()->set_Width(1);
    cell->set_Style(style);
    for (const CSize& size : c.parts)
      cell->get_Content()->Add(CObject(Ref<ICellContent>(MakeRef<FixedPart>(nullptr, size, nullptr, ""))));
    EXPECT_EQ(cell->Measure(), c.expected) << c.name;
  }
}

// The height is fixed at 18, so the width alone is measured. The first part's 60 already passes
// the maximum of 50, and the result is capped there.
TEST_F(TreeCellTest, MeasureStopsOnceEveryMeasuredSideReachedItsLimit) {
  Ref<IStyle> style = MakeRef<CStyle>(nullptr);
  style->set_Height(18);
  style->set_MaxWidth(50);
  Cell_->set_Style(style);
  AddPart(nullptr, 60, 10, "wide");
  // Never measured: the first part already fills the limit.
  struct Unmeasurable : FixedPart {
    using FixedPart::FixedPart;
    // Throwing makes a needless measurement fail the test, where a returned size would be hidden
    // by the cap.
    CSize Measure() override { throw Exception(CString(u"measured")); }
  };
  Cell_->get_Content()->Add(CObject(Ref<ICellContent>(MakeRef<Unmeasurable>(nullptr, CSize(), nullptr, ""))));
  EXPECT_EQ(Cell_->Measure(), CSize::Create(50, 18));
}

// The parts cover 0 to 16, 16 to 46 and 46 to 100 across, so x = 20 falls in the second. The other
// point has y = 30, below the height of 18, and reaches no part.
TEST_F(TreeCellTest, TheMouseGoesToTheFirstPartUnderIt) {
  AddPart(nullptr, 16, 18, "image");
  AddPart(nullptr, 30, 18, "text");
  AddPart(nullptr, -1, 18, "rest");
  Cell_->LayoutContent(CRectangle::Create(0, 0, 100, 18));
  // Drops the three layout entries, leaving the log to the mouse calls.
  Log_.clear();
  CellMouseEventArgs over(MouseButtons::None, 0, 20, 5);
  Cell_->OnMouseMove(&over);
  CellMouseEventArgs outside(MouseButtons::None, 0, 20, 30);
  Cell_->OnMouseMove(&outside);
  EXPECT_EQ(Log_, (std::vector<std::string>{"move text"}));
}

// No LayoutContent call comes first: Paint has to do the layout itself, and both parts are laid
// out before the first is painted.
TEST_F(TreeCellTest, PaintLaysOutThenPaintsThePartsInOrder) {
  AddPart(nullptr, 16, 18, "image");
  AddPart(nullptr, -1, 18, "data");
  QImage image(100, 18, QImage::Format_ARGB32);
  // Declared after the image it draws on, so it is destroyed first; a QPainter must not outlive
  // its paint device.
  QPainter painter(&image);
  std::unique_ptr<CGraphics> graphics = CGraphics::FromHdc(&painter);
  Cell_->Paint(*graphics, CRectangle::Create(0, 0, 100, 18));
  EXPECT_EQ(Log_, (std::vector<std::string>{"layout image", "layout data", "paint image", "paint data"}));
}

TEST_F(TreeCellTest, TheValueIsTheRowLists) {
  Owner_->CellValue = CObject(int32_t{7});
  EXPECT_EQ(Cell_->get_Data().ToInteger(), 7);
  // The cast gives the ITreeRow pointer that the row list was asked with, so this checks identity
  // and not equality by item.
  EXPECT_EQ(Owner_->AskedRow, static_cast<ITreeRow*>(Row_.get()));
  EXPECT_EQ(Owner_->AskedCell, static_cast<ITreeCell*>(Cell_.get()));
  Cell_->set_Data(CObject(CString(u"new")));
  EXPECT_EQ(Owner_->Written.ToString(), CString(u"new"));
  CObject result;
  // Starts as false, so the true expected below has to come from the row list.
  bool applied = false;
  Cell_->GetFormattedData(nullptr, CObject(CString(u"x")), result, applied);
  EXPECT_EQ(result.ToString(), CString(u"formatted x"));
  EXPECT_TRUE(applied);
  EXPECT_EQ(Cell_->get_Column(), static_cast<ITreeColumn*>(Column_.get()));
  EXPECT_EQ(Cell_->get_Index(), 2);
}

TEST(TreeCellCreationTest, ACellWithoutAColumnFailsAnAssertion) {
  try {
    (void)MakeRef<TTreeCell>(nullptr, nullptr, 0);
    FAIL() << "a cell without a column was made";
  } catch (const EAssertionFailed& e) {
    // rfind from position 0 can match at the start alone, which makes this a test of the message's
    // prefix.
    EXPECT_EQ(std::string(e.what()).rfind("Assertion failure", 0), 0u) << e.what();
  }
}

// The write is ignored on both sides: the cell still shows the caption and the column still has
// it. The cell has no row, so get_Row gives an empty reference.
TEST(HeaderCellTest, TheValueIsTheColumnsCaptionAndCannotBeWritten) {
  Ref<TTreeColumn> column = MakeRef<TTreeColumn>();
  column->set_Caption(u"Start");
  Ref<THeaderCell> cell = MakeRef<THeaderCell>(column.get(), 0);
  EXPECT_EQ(cell->get_Data().ToString(), CString(u"Start"));
  cell->set_Data(CObject(CString(u"Other")));
  EXPECT_EQ(cell->get_Data().ToString(), CString(u"Start"));
  EXPECT_EQ(column->get_Caption(), CString(u"Start"));
  EXPECT_FALSE(cell->get_Row());
  CObject result;
  // Tried with true and then false, because a method that set the flag to a fixed value would pass
  // one of the two.
  bool applied = true;
  cell->GetFormattedData(nullptr, CObject(CString(u"Start")), result, applied);
  EXPECT_EQ(result.ToString(), CString(u"Start"));
  EXPECT_TRUE(applied);
  applied = false;
  cell->GetFormattedData(nullptr, CObject(CString(u"Start")), result, applied);
  EXPECT_FALSE(applied);
}

}  // namespace
}  // namespace zelqo
