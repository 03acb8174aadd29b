#include <gtest/gtest.h>

#include <QTest>
#include <algorithm>
#include <string>
#include <vector>

#include "grid/testing/FiveRowTree.h"
#include "grid/testing/ShownGridTest.h"

namespace zelqo {
namespace {

using Cell = std::pair<int32_t, int32_t>;
using Calls = std::vector<std::string>;

class TreeMouseTest : public testing::ShownGridTest {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(Show(300, 200, ExpandImageCss)); }
  void Click(const QPoint& point) { QTest::mouseClick(Tree_->viewport(), Qt::LeftButton, Qt::NoModifier, point); }
  void Move(const QPoint& point) { QTest::mouseMove(Tree_->viewport(), point); }
  bool Invalidated(const CRectangle& rect) {
    const auto& all = Tree_->InvalidatedRectangles;
    return std::find(all.begin(), all.end(), rect) != all.end();
  }

  // An expand image in the cells of column 0, with a look for the mouse over it.
  static constexpr const char16_t* ExpandImageCss =
      u" td.tree { hierarchy-layout: indented; }"
      u" .expandimage { image: res('ApplicationResources.expand'); }"
      u" .expandimage:hover { background-color: red; }";
  int Leaves_ = 0;

 public:
  void CountLeave(TObject*, EventArgs*) { ++Leaves_; }
};

TEST_F(TreeMouseTest, TheFirstClickIntoAnUnfocusedGridOnlySelectsAndTheNextOneEdits) {
  AddColumns(3);
  Bind(4);
  Tree_->clearFocus();
  ASSERT_FALSE(Tree_->hasFocus());
  Click(CentreOf(CellAt(2, 1)));
  EXPECT_TRUE(Tree_->hasFocus());
  EXPECT_EQ(CurrentCell(), (Cell{2, 1}));
  // The row change ends the row edit of the row left; nothing opens an editor.
  EXPECT_EQ(Tree_->Calls, Calls{"EndEdit"});
  ASSERT_EQ(Tree_->Count("CellChanged"), 1);

  Tree_->Calls.clear();
  Click(CentreOf(CellAt(2, 1)));
  EXPECT_EQ(Tree_->Calls, Calls{"EditActiveCell"});
  EXPECT_EQ(CurrentCell(), (Cell{2, 1}));
}

TEST_F(TreeMouseTest, AClickOnAnotherCellOfAFocusedGridSelectsIt) {
  AddColumns(3);
  Bind(4);
  Click(CentreOf(CellAt(3, 2)));
  EXPECT_EQ(CurrentCell(), (Cell{3, 2}));
  EXPECT_EQ(Tree_->Calls, Calls{"EndEdit"});
}

TEST_F(TreeMouseTest, AClickThatOpensAnEditorRaisesNoMouseDown) {
  struct Counter {
    void OnMouseDown(TObject*, MouseEventArgs*) { ++Downs; }
    int Downs = 0;
  } counter;
  AddColumns(3);
  Bind(4);
  Tree_->set_MouseDown(MouseEventHandler::Of<&Counter::OnMouseDown>(&counter));
  Click(CentreOf(CellAt(1, 1)));
  EXPECT_EQ(counter.Downs, 1);
  Tree_->OpenedEditor = MakeRef<testing::FakeCellEditor>();
  Click(CentreOf(CellAt(1, 1)));
  EXPECT_EQ(counter.Downs, 1);
  Tree_->set_Editor(nullptr);
}

TEST_F(TreeMouseTest, AClickIntoTheSpannedPartOfACellSelectsTheCellThatStartsIt) {
  SpanFirstCellOfRow(1);
  AddColumns(3);
  Bind(4);
  // The middle of column 1 in row 1, inside the cell that starts at column 0.
  const CRectangle column1 = Tree_->GetCellRectangle(CellAt(0, 1));
  const CRectangle row1 = Tree_->GetCellRectangle(CellAt(1, 0));
  Click(QPoint(column1.X() + column1.Width() / 2, row1.Y() + row1.Height() / 2));
  EXPECT_EQ(CurrentCell(), (Cell{1, 0}));
}

TEST_F(TreeMouseTest, HitTestingFindsRowsColumnsAndNothingOutside) {
  AddColumns(3);
  Bind(4);
  const CRectangle r = Tree_->GetCellRectangle(CellAt(1, 2));
  EXPECT_EQ(Tree_->RowAtY(r.Y())->get_Index(), 1);
  EXPECT_EQ(Tree_->RowAtY(r.Bottom() - 1)->get_Index(), 1);
  EXPECT_EQ(Tree_->ColumnAtX(r.X()), 2);
  EXPECT_EQ(Tree_->ColumnAtX(-5), 0);  // left of the first column: the first column
  EXPECT_EQ(Tree_->ColumnAtX(3 * 60), -1);
  EXPECT_EQ(Tree_->RowAtY(199), nullptr);  // below the last row
  EXPECT_EQ(Tree_->CellAtX(Tree_->RowAtY(r.Y()), r.X() + 1), CellAt(1, 2));
}

class TreeExpandImageTest : public TreeMouseTest {
 protected:
  void SetUp() override {
    TreeMouseTest::SetUp();
    Ref<TTreeColumn> tree = AddColumn();
    tree->get_Css()->set_CssClass(CString(u"tree"));
    tree->get_ExpandImage()->set_CssClass(CString(u"expandimage"));
    AddColumns(2);
    Bind(4);
    Tree_->set_MouseLeave(EventHandlerProc::Of<&TreeExpandImageTest::CountLeave>(this));
    Tree_->SelectCell(0, 1, false);
    Cell_ = CellAt(2, 0);
    Rectangle_ = Tree_->GetCellRectangle(Cell_);
    // Content parts are placed when their cell is painted; the paint also applies the
    // pending refresh work, while which nothing is tracked.
    Tree_->grab();
    Image_ = Cell_->get_Content()->get_Item_content(0);
    const CRectangle bounds = Image_->get_Bounds();
    ASSERT_FALSE(bounds.IsEmpty());
    OverImage_ = QPoint(Rectangle_.X() + bounds.X() + bounds.Width() / 2, Rectangle_.Y() + bounds.Y() + bounds.Height() / 2);
    Tree_->Events.clear();
  }

  Ref<ITreeCell> Cell_;
  CRectangle Rectangle_;
  Ref<ICellContent> Image_;
  QPoint OverImage_;
};

TEST_F(TreeExpandImageTest, TheMouseOverTheImageMakesItHoverUntilItLeaves) {
  Move(OverImage_);
  EXPECT_EQ(Image_->get_State(), ContentStateFlag::ContentState_Hover);
  EXPECT_TRUE(Invalidated(Rectangle_));

  Tree_->InvalidatedRectangles.clear();
  Move(QPoint(Rectangle_.Right() + 30, OverImage_.y()));
  EXPECT_EQ(Image_->get_State(), ContentStateFlag::ContentState_None);
  EXPECT_TRUE(Invalidated(Rectangle_));
}

TEST_F(TreeExpandImageTest, AClickOnTheImageKeepsTheCurrentCell) {
  Move(OverImage_);
  Click(OverImage_);
  EXPECT_EQ(CurrentCell(), (Cell{0, 1}));
  EXPECT_EQ(Tree_->Count("CellChanged"), 0);
}

TEST_F(TreeExpandImageTest, LeavingTheControlRaisesNothing) {
  Move(OverImage_);
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(Tree_.get(), &leave);
  EXPECT_EQ(Leaves_, 0);
}

TEST_F(TreeMouseTest, AClickOnAnExpandImageTogglesItsRowAndKeepsTheCurrentCell) {
  testing::FiveRowTree data;
  Ref<TTreeColumn> name = AddColumn(u"Name");
  name->get_Css()->set_CssClass(CString(u"tree"));
  name->get_ExpandImage()->set_CssClass(CString(u"expandimage"));
  AddColumn(u"Cost");
  Tree_->set_DataModelView(data.View);
  Tree_->Initialize();
  Tree_->SelectCell(0, 1, false);
  ASSERT_EQ(Tree_->get_View()->Count(), 5);
  Tree_->grab();
  Ref<ITreeCell> parent = CellAt(0, 0);
  const CRectangle r = Tree_->GetCellRectangle(parent);
  const CRectangle image = parent->get_Content()->get_Item_content(0)->get_Bounds();
  const QPoint point(r.X() + image.X() + image.Width() / 2, r.Y() + image.Y() + image.Height() / 2);
  Move(point);
  Click(point);
  // A collapsed: A, B, B1.
  EXPECT_EQ(Tree_->get_View()->Count(), 3);
  EXPECT_EQ(CurrentCell(), (Cell{0, 1}));
}

}  // namespace
}  // namespace zelqo
