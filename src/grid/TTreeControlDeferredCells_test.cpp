// Rows placed before their cells: a jump down a long list places every row on the way but
// makes the cells of the rows it shows only; a row's height and the scroll range hold
// without the cells, and a row whose cells need more than its kind gets its height when it
// is shown, the rows below following.
#include <gtest/gtest.h>

#include <QScrollBar>

#include "framework/collections/ICloneable.h"
#include "grid/row/TTreeRow.h"
#include "grid/testing/ShownGridTest.h"

namespace zelqo {
namespace {

// 100 rows of 18 px under a 20-px header, 10 rows in view; the cell of TallRow_ is 40 px tall.
class DeferredCellsTest : public testing::ShownGridTest {
 protected:
  static constexpr int32_t kHeader = 20;
  static constexpr int32_t kRow = 18;

  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(Show(300, 200));
    AddColumns(2);
  }
  bool CellsMade(int32_t row) {
    auto* placed = dynamic_cast<TTreeRow*>(Tree_->get_View()->get_Row(row).get());
    return placed && placed->CellsMade();
  }
  int32_t Top(int32_t row) { return Tree_->get_View()->get_Row(row)->get_Top(); }
  int32_t Height(int32_t row) { return Tree_->get_View()->get_Row(row)->get_Height(); }
  void MakeRowTall(int32_t row) {
    TallRow_ = row;
    Tree_->set_CellLoaded(CellLoadedEvent::Of<&DeferredCellsTest::Heighten>(this));
  }

  int32_t TallRow_ = -1;

 private:
  void Heighten(ITreeControl*, CellLoadedEventArgs* e) {
    Ref<ITreeCell> cell = e->get_Cell();
    if (cell->get_Row()->get_Index() != TallRow_ || cell->get_Index() != 0) return;
    Ref<IStyle> tall = Query<IStyle>(Query<ICloneable>(cell->get_Style())->Clone().ToInterface());
    tall->set_Height(40);
    cell->set_Style(tall);
  }
};

TEST_F(DeferredCellsTest, ControlEndMakesTheCellsOfTheLastPageOnlyAndEveryRowKeepsItsPlace) {
  Bind(100);
  Tree_->RecordCellLoaded();
  Key(Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(Tree_->get_Current(), 99);
  EXPECT_EQ(Tree_->get_TopRow(), 90);
  for (int32_t row : {20, 50, 89}) EXPECT_FALSE(CellsMade(row)) << "row " << row;
  for (int32_t row = 90; row < 100; ++row) EXPECT_TRUE(CellsMade(row)) << "row " << row;
  EXPECT_EQ(Tree_->Count("CellLoaded"), 10 * 2);
  // Rows without cells are as tall as their kind: every row lies where the one above ends.
  for (int32_t row : {0, 20, 50, 89, 90, 99}) {
    EXPECT_EQ(Height(row), kRow) << "row " << row;
    EXPECT_EQ(Top(row), kHeader + row * kRow) << "row " << row;
  }
  QScrollBar* bar = Tree_->verticalScrollBar();
  Tree_->Initialize();
  EXPECT_EQ(bar->maximum(), 90);
  EXPECT_EQ(bar->pageStep(), 10);
  EXPECT_EQ(bar->value(), 90);
  EXPECT_EQ(Tree_->RowsFittingUp(99), 10);
}

TEST_F(DeferredCellsTest, ARowIsMadeWhenScrolledIntoViewAndNotBefore) {
  Bind(100);
  Key(Qt::Key_End, Qt::ControlModifier);
  ASSERT_FALSE(CellsMade(45));
  Tree_->set_TopRow(40);
  Tree_->repaint();
  for (int32_t row = 40; row < 50; ++row) EXPECT_TRUE(CellsMade(row)) << "row " << row;
  EXPECT_FALSE(CellsMade(60));
  // A cell asked for makes its row's cells too.
  EXPECT_EQ(Tree_->get_View()->get_Row(70)->get_Cells()->Count(), 2);
  EXPECT_TRUE(CellsMade(70));
  EXPECT_FALSE(CellsMade(69));
}

TEST_F(DeferredCellsTest, ATallerRowGetsItsHeightWhenShownAndTheRowsBelowFollow) {
  Bind(100);
  MakeRowTall(50);
  Key(Qt::Key_End, Qt::ControlModifier);
  ASSERT_FALSE(CellsMade(50));
  EXPECT_EQ(Height(50), kRow);
  EXPECT_EQ(Top(99), kHeader + 99 * kRow);
  Tree_->set_TopRow(45);
  Tree_->repaint();
  EXPECT_EQ(Height(50), 40);
  EXPECT_EQ(Top(51), Top(50) + 40);
  EXPECT_EQ(Top(99), kHeader + 99 * kRow + 40 - kRow);
  // Rows below keep the height of their kind: the tall row does not make its kind taller.
  EXPECT_EQ(Height(52), kRow);
  // The current row at the bottom of the view fits with the tall row above it.
  Tree_->SelectCell(55, 0, false);
  EXPECT_EQ(Tree_->RowsFittingUp(55), 8);
  EXPECT_EQ(Tree_->get_TopRow(), 48);
}

}  // namespace
}  // namespace zelqo
