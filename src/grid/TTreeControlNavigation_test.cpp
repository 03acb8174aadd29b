#include <gtest/gtest.h>

#include <string>

#include <QScrollBar>
#include <utility>
#include <vector>

#include "framework/system/CException.h"
#include "grid/ScrollInfo.h"
#include "grid/testing/ShownGridTest.h"

namespace zelqo {
namespace {

using Cell = std::pair<int32_t, int32_t>;

// Four rows of three selectable columns; row 2 holds one cell spanning columns 0 and 1.
class TreeMovingTest : public testing::ShownGridTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(Show(300, 200));
    SpanFirstCellOfRow(2);
    AddColumns(3);
    Bind(4);
  }
  void Start(Cell cell) {
    Tree_->SelectCell(cell.first, cell.second, false);
    Tree_->Events.clear();
    Tree_->Calls.clear();
    Tree_->CellChangings = 0;
  }
};

TEST_F(TreeMovingTest, TheGridHasTheSpanItIsBuiltWith) {
  EXPECT_TRUE(Tree_->get_View()->get_Row(2)->get_Cells()->get_Item(1).IsNull());
  EXPECT_FALSE(Tree_->IsCellSelectable(2, 1));
  EXPECT_TRUE(Tree_->IsCellSelectable(2, 0));
}

TEST_F(TreeMovingTest, KeysMoveTheCurrentCell) {
  const struct {
    Cell StartAt;
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
    Cell Expected;
  } cases[] = {
      {{1, 1}, Qt::Key_Down, Qt::NoModifier, {2, 0}},  // into a span: the cell that starts it
      {{2, 0}, Qt::Key_Right, Qt::NoModifier, {2, 2}},  // past the span
      {{2, 2}, Qt::Key_Left, Qt::NoModifier, {2, 0}},
      {{1, 0}, Qt::Key_Left, Qt::NoModifier, {0, 2}},   // the previous row's last
      {{1, 2}, Qt::Key_Right, Qt::NoModifier, {2, 0}},  // the next row's first
      {{1, 2}, Qt::Key_Home, Qt::NoModifier, {1, 0}},
      {{1, 0}, Qt::Key_End, Qt::NoModifier, {1, 2}},
      {{2, 2}, Qt::Key_Up, Qt::NoModifier, {1, 2}},
      {{2, 2}, Qt::Key_Home, Qt::ControlModifier, {0, 0}},
      {{1, 0}, Qt::Key_End, Qt::ControlModifier, {3, 2}},
      {{1, 2}, Qt::Key_Left, Qt::ControlModifier, {1, 0}},
      {{1, 0}, Qt::Key_Right, Qt::ControlModifier, {1, 2}},
      {{3, 1}, Qt::Key_Up, Qt::ControlModifier, {0, 1}},
      {{0, 1}, Qt::Key_Down, Qt::ControlModifier, {3, 1}},
      // Nothing moves at the grid's ends.
      {{0, 0}, Qt::Key_Left, Qt::NoModifier, {0, 0}},
      {{0, 1}, Qt::Key_Up, Qt::NoModifier, {0, 1}},
      {{3, 2}, Qt::Key_Right, Qt::NoModifier, {3, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "from (" << c.StartAt.first << ", " << c.StartAt.second << ") key "
                                      << c.Key << " modifiers " << c.Modifiers.toInt());
    Start(c.StartAt);
    Key(c.Key, c.Modifiers);
    EXPECT_EQ(CurrentCell(), c.Expected);
  }
}

TEST_F(TreeMovingTest, AVerticalMoveReturnsToTheRememberedColumnAfterASpan) {
  Start({1, 1});
  const std::vector<std::pair<Qt::Key, Cell>> steps{
      {Qt::Key_Down, {2, 0}}, {Qt::Key_Down, {3, 1}}, {Qt::Key_Up, {2, 0}}, {Qt::Key_Up, {1, 1}}};
  for (const auto& [key, expected] : steps) {
    Key(key);
    EXPECT_EQ(CurrentCell(), expected);
  }
}

TEST_F(TreeMovingTest, HomeSkipsAnUnselectableIndicatorColumn) {
  Tree_->get_Columns()->Clear();
  AddColumn()->set_Selectable(false);
  AddColumns(2);
  Bind(4);
  Start({1, 2});
  Key(Qt::Key_Home);
  EXPECT_EQ(CurrentCell(), (Cell{1, 1}));
  // Left from the first selectable cell goes on to the previous row's last.
  Key(Qt::Key_Left);
  EXPECT_EQ(CurrentCell(), (Cell{0, 2}));
}

TEST_F(TreeMovingTest, SelectCellWithoutSearchRefusesACellOutsideTheGrid) {
  Start({1, 1});
  for (const Cell& outside : {Cell{-1, 0}, Cell{4, 0}, Cell{0, -1}, Cell{0, 3}}) {
    SCOPED_TRACE(::testing::Message() << outside.first << ", " << outside.second);
    EXPECT_THROW(Tree_->SelectCell(outside.first, outside.second, false), ArgumentException);
    EXPECT_EQ(CurrentCell(), (Cell{1, 1}));
  }
  EXPECT_THROW(Tree_->set_Current(7), ArgumentException);
}

TEST_F(TreeMovingTest, SelectCellWithSearchIgnoresACellOutsideTheGrid) {
  Start({0, 0});
  Tree_->SelectCell(-1, 0, true);
  EXPECT_EQ(CurrentCell(), (Cell{0, 0}));
  Tree_->SelectCell(0, -1, true);
  EXPECT_EQ(CurrentCell(), (Cell{0, 0}));
  EXPECT_TRUE(Tree_->Events.empty());
}

TEST_F(TreeMovingTest, SelectCellInsideASpanSelectsTheCellThatStartsIt) {
  Start({0, 1});
  Tree_->SelectCell(2, 1, false);
  EXPECT_EQ(CurrentCell(), (Cell{2, 0}));
}

TEST_F(TreeMovingTest, AnUnselectableColumnChangesNothing) {
  Tree_->get_Columns()->Clear();
  AddColumn()->set_Selectable(false);
  AddColumns(2);
  Bind(4);
  Start({1, 1});
  Tree_->SelectCell(2, 0, false);
  Tree_->set_Column(0);
  EXPECT_EQ(CurrentCell(), (Cell{1, 1}));
  EXPECT_TRUE(Tree_->Events.empty());
  EXPECT_EQ(Tree_->CellChangings, 0);
}

TEST_F(TreeMovingTest, ACellChangingHandlerThatCancelsKeepsTheCellAndRaisesNoCellChanged) {
  Start({1, 1});
  Tree_->RefuseMoves = true;
  Tree_->SelectCell(3, 2, false);
  Tree_->set_Column(2);
  Key(Qt::Key_Down);
  EXPECT_EQ(CurrentCell(), (Cell{1, 1}));
  EXPECT_EQ(Tree_->CellChangings, 3);
  EXPECT_EQ(Tree_->Count("CellChanged"), 0);
  EXPECT_TRUE(Tree_->Calls.empty());
}

TEST_F(TreeMovingTest, ARowChangeRaisesCellChangedOnceWithTheOldAndTheNewCell) {
  Start({1, 1});
  Tree_->SelectCell(3, 2, false);
  ASSERT_EQ(Tree_->Count("CellChanged"), 1);
  EXPECT_EQ(Tree_->Events[0].OldCell, CellAt(1, 1));
  EXPECT_EQ(Tree_->Events[0].NewCell, CellAt(3, 2));
  EXPECT_EQ(Tree_->CellChangings, 1);
  // The row edit of the row left is ended.
  EXPECT_EQ(Tree_->Calls, std::vector<std::string>{"EndEdit"});
}

TEST_F(TreeMovingTest, ARowChangeEndsAnOpenEditorAndFocusesTheGrid) {
  Start({1, 1});
  Ref<testing::FakeCellEditor> editor = MakeRef<testing::FakeCellEditor>();
  Tree_->set_Editor(editor);
  Tree_->SelectCell(2, 0, false);
  EXPECT_EQ(editor->Ends, 1);
  EXPECT_TRUE(Tree_->hasFocus());
  Tree_->set_Editor(nullptr);
}

// A 200-px view: a 20-px header and 18-px rows, so that 10 rows fit.
class TreeScrollingTest : public testing::ShownGridTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(Show(300, 200));
    AddColumns(3);
  }
  void Wheel(int delta) {
    Tree_->SendMessage(WM_MOUSEWHEEL, static_cast<uint64_t>(static_cast<uint16_t>(delta)) << 16, 0);
  }
};

TEST_F(TreeScrollingTest, TenRowsFitAndTheyAreCountedBothWays) {
  Bind(100);
  EXPECT_EQ(Tree_->RowsFittingDown(0), 10);
  EXPECT_EQ(Tree_->RowsFittingDown(95), 5);
  EXPECT_EQ(Tree_->RowsFittingUp(99), 10);
  EXPECT_EQ(Tree_->RowsFittingUp(3), 4);
}

TEST_F(TreeScrollingTest, PageDownMovesTopRowAndTheCurrentRowTogetherWithoutCellChanged) {
  Bind(100);
  Key(Qt::Key_PageDown);
  EXPECT_EQ(Tree_->get_TopRow(), 10);
  EXPECT_EQ(CurrentCell(), (Cell{10, 0}));
  EXPECT_EQ(Tree_->Count("CellChanged"), 0);
  Key(Qt::Key_PageUp);
  EXPECT_EQ(Tree_->get_TopRow(), 0);
  EXPECT_EQ(CurrentCell(), (Cell{0, 0}));
}

TEST_F(TreeScrollingTest, PagingStopsAtTheLastFullPageAndTheCurrentRowAtTheEnds) {
  const struct {
    int32_t Rows;
    Qt::Key Key;
    int32_t TopRow, Current;
  } steps[] = {
      // Rows that all fit: the view stays, the current row goes to the end.
      {5, Qt::Key_PageDown, 0, 4},
      {5, Qt::Key_PageUp, 0, 0},
      // Fifteen rows: a page down stops at the last full page (rows 5 to 14), a second one
      // takes the current row to the last.
      {15, Qt::Key_PageDown, 5, 10},
      {15, Qt::Key_PageDown, 5, 14},
      {15, Qt::Key_PageUp, 0, 4},
      {15, Qt::Key_PageUp, 0, 0},
  };
  int32_t bound = 0;
  for (const auto& step : steps) {
    SCOPED_TRACE(std::to_string(step.Rows) + (step.Key == Qt::Key_PageDown ? " down" : " up"));
    if (bound != step.Rows) Bind(bound = step.Rows);
    Key(step.Key);
    EXPECT_EQ(Tree_->get_TopRow(), step.TopRow);
    EXPECT_EQ(Tree_->get_Current(), step.Current);
  }
}

TEST_F(TreeScrollingTest, ControlEndShowsTheLastFullPageAndControlHomeTheFirst) {
  Bind(100);
  Key(Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(Tree_->get_Current(), 99);
  EXPECT_EQ(Tree_->get_TopRow(), 90);
  Key(Qt::Key_Home, Qt::ControlModifier);
  EXPECT_EQ(CurrentCell(), (Cell{0, 0}));
  EXPECT_EQ(Tree_->get_TopRow(), 0);
}

TEST_F(TreeScrollingTest, DownFromTheLastFullyVisibleRowScrollsOneRow) {
  Bind(100);
  Tree_->set_Current(9);
  EXPECT_EQ(Tree_->get_TopRow(), 0);
  Key(Qt::Key_Down);
  EXPECT_EQ(Tree_->get_Current(), 10);
  EXPECT_EQ(Tree_->get_TopRow(), 1);
}

TEST_F(TreeScrollingTest, AfterAViewChangeTheCurrentCellIsScrolledIntoViewWithoutCellChanged) {
  Bind(100);
  Tree_->get_View()->set_Current(50);
  Tree_->RefreshControl(TreeStates{TreeState_ViewChanged});
  Tree_->Initialize();
  EXPECT_EQ(Tree_->get_TopRow(), 41);
  EXPECT_EQ(CurrentCell(), (Cell{50, 0}));
  EXPECT_EQ(Tree_->Count("CellChanged"), 0);
}

TEST_F(TreeScrollingTest, TheWheelScrollsByWholeNotchesAndLeavesTheCurrentCell) {
  Bind(100);
  Tree_->SelectCell(4, 1, false);
  const struct {
    int Delta;
    int32_t TopRow;
  } steps[] = {{-120, 1}, {-120, 2}, {120, 1}, {60, 1}, {-60, 1}, {-360, 4}, {1200, 0}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.Delta);
    Wheel(step.Delta);
    EXPECT_EQ(Tree_->get_TopRow(), step.TopRow);
    EXPECT_EQ(CurrentCell(), (Cell{4, 1}));
  }
}

TEST_F(TreeScrollingTest, TheVerticalBarShowsTheRowsAndFollowsTopRow) {
  Bind(100);
  QScrollBar* bar = Tree_->verticalScrollBar();
  EXPECT_TRUE(bar->isVisible());
  EXPECT_TRUE(bar->isEnabled());
  EXPECT_EQ(bar->minimum(), 0);
  EXPECT_EQ(bar->maximum(), 90);
  EXPECT_EQ(bar->pageStep(), 10);
  EXPECT_EQ(bar->value(), 0);
  Key(Qt::Key_PageDown);
  Tree_->Initialize();
  EXPECT_EQ(bar->value(), 10);
}

TEST_F(TreeScrollingTest, WithRowsThatAllFitTheBarIsHiddenOrShownDisabled) {
  Bind(5);
  EXPECT_FALSE(Tree_->verticalScrollBar()->isVisible());
  Tree_->get_Scrollbars()->set_AlwaysVisible(ScrollStyleFlag::ScrollStyle_Vertical);
  Tree_->Initialize();
  EXPECT_TRUE(Tree_->verticalScrollBar()->isVisible());
  EXPECT_FALSE(Tree_->verticalScrollBar()->isEnabled());
}

TEST_F(TreeScrollingTest, ScrollBarActionsMoveTopRow) {
  Bind(100);
  const struct {
    const char* Name;
    int32_t From;
    int32_t Code;
    int32_t TopRow;
  } cases[] = {
      {"SmallDecrement", 5, SB_LINEUP, 4},
      {"SmallDecrement at the top", 0, SB_LINEUP, 0},
      {"SmallIncrement", 5, SB_LINEDOWN, 6},
      {"SmallIncrement at the last row", 99, SB_LINEDOWN, 99},
      {"LargeIncrement", 0, SB_PAGEDOWN, 10},
      {"LargeDecrement", 30, SB_PAGEUP, 20},
      {"First", 50, SB_TOP, 0},
      // The last full page, from wherever the view was.
      {"Last from the top", 0, SB_BOTTOM, 90},
      {"Last from the middle", 50, SB_BOTTOM, 90},
      {"Last from the end", 99, SB_BOTTOM, 90},
      {"EndScroll", 20, SB_ENDSCROLL, 20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Tree_->set_TopRow(c.From);
    Scroll(c.Code);
    EXPECT_EQ(Tree_->get_TopRow(), c.TopRow);
  }
}

TEST_F(TreeScrollingTest, DraggingTheThumbMovesTopRowToTheTrackPosition) {
  Bind(100);
  Tree_->verticalScrollBar()->setSliderPosition(37);
  EXPECT_EQ(Tree_->get_TopRow(), 37);
}

// Eight columns of 60 px in a 300-px view: five fit.
class TreeColumnScrollingTest : public testing::ShownGridTest {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(Show(300, 200)); }
};

TEST_F(TreeColumnScrollingTest, MovingRightPastTheEdgeScrollsWholeColumnsAndHomeBringsThemBack) {
  AddColumns(8);
  Bind(3);
  const int32_t firstColumns[] = {0, 0, 0, 0, 1, 2, 3};
  for (int32_t column = 1; column < 8; ++column) {
    Key(Qt::Key_Right);
    ASSERT_EQ(Tree_->get_Column(), column);
    EXPECT_EQ(Tree_->get_FirstColumn(), firstColumns[column - 1]) << column;
  }
  Key(Qt::Key_Home);
  EXPECT_EQ(Tree_->get_Column(), 0);
  EXPECT_EQ(Tree_->get_FirstColumn(), 0);
}

TEST_F(TreeColumnScrollingTest, FrozenColumnsStayInPlace) {
  AddColumn()->set_Frozen(true);
  AddColumns(7);
  Bind(3);
  Tree_->SelectCell(0, 7, false);
  Ref<ITreeLayout> layout = Tree_->get_Layout();
  EXPECT_EQ(layout->get_FirstColumn(), 4);
  EXPECT_EQ(layout->FlatToColumnIndex(0), 0);
  EXPECT_EQ(layout->FlatToColumnIndex(1), 4);
  Tree_->SelectCell(0, 2, false);
  EXPECT_EQ(layout->get_FirstColumn(), 2);
  Tree_->SelectCell(0, 0, false);
  EXPECT_EQ(layout->get_FirstColumn(), 2);
}

// A change of the rows (a row edit committed) builds the layout again: the columns scrolled out
// of view stay out and the current cell stays in view where it was.
TEST_F(TreeColumnScrollingTest, ARebuiltLayoutKeepsTheColumnsInViewWithTheCurrentCell) {
  AddColumns(8);
  Ref<ObservableCollection> items = testing::GridItems(3);
  Tree_->set_Data(items);
  Tree_->Initialize();
  Tree_->SelectCell(1, 7, false);
  ASSERT_EQ(Tree_->get_FirstColumn(), 3);
  items->Add(testing::GridItems(1)->get_Item(0));
  Tree_->Initialize();
  EXPECT_EQ(Tree_->get_Column(), 7);
  EXPECT_EQ(Tree_->get_FirstColumn(), 3);
  EXPECT_EQ(Tree_->horizontalScrollBar()->value(), 3);
}

// The bar's actions move the current cell, which scrolls the columns; the bar shows the first
// column shown, over a range of the scrolled columns whose page is those that fit at the end.
TEST_F(TreeColumnScrollingTest, HorizontalBarActionsMoveTheCurrentColumnAndTheBarFollows) {
  AddColumns(8);
  Bind(3);
  QScrollBar* bar = Tree_->horizontalScrollBar();
  ASSERT_GT(bar->maximum(), 1);
  ASSERT_EQ(bar->maximum() + bar->pageStep(), 8) << "the page is the columns that fit at the end";
  const struct {
    int32_t Code;
    int32_t Column;
  } steps[] = {{SB_LINEDOWN, 1}, {SB_PAGEDOWN, 3}, {SB_LINEUP, 2}, {SB_BOTTOM, 7}, {SB_PAGEUP, 5}, {SB_TOP, 0}};
  for (const auto& step : steps) {
    Tree_->SendMessage(WM_HSCROLL, static_cast<uint64_t>(step.Code), 0);
    EXPECT_EQ(Tree_->get_Column(), step.Column) << step.Code;
    EXPECT_EQ(bar->value(), Tree_->get_FirstColumn() - Tree_->get_Layout()->get_FrozenColumns()) << step.Code;
  }
  // The thumb dragged to the end scrolls the columns there, the current cell staying.
  bar->setSliderPosition(bar->maximum());
  EXPECT_EQ(Tree_->get_FirstColumn() - Tree_->get_Layout()->get_FrozenColumns(), bar->maximum());
  EXPECT_EQ(Tree_->get_Column(), 0);
  // At the end the last column shows whole.
  Tree_->SendMessage(WM_HSCROLL, static_cast<uint64_t>(SB_BOTTOM), 0);
  Ref<ITreeLayoutColumnList> flat = Tree_->get_Layout()->get_FlatColumns();
  Ref<ITreeLayoutColumn> last = flat->get_Item_layoutColumn(flat->Count() - 1);
  EXPECT_LE(last->get_Left() + last->get_Width(), Tree_->get_ContentBounds().Width());
}

}  // namespace
}  // namespace zelqo
