// Rows placed before their cells: a jump down a long list places every row on the way but
// makes the cells of the rows it shows only; a row's height and the scroll range hold
// without the cells, and a row whose cells need more than its kind gets its height when it
// is shown, the rows below following.
#include <gtest/gtest.h>

#include <QScrollBar>

#include <memory>
#include <string>

#include "css/TStylesheet.h"
#include "data/TDataModelView.h"
#include "data/testing/SmallTree.h"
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

// Four roots with three children each, all expanded (16 rows), the first column indented 15
// px a level; one grid places its rows before their cells, the other (whose LoadStyle
// handler answers nothing, so rows share no styles) makes every row whole.
class DeferredIndentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Model_->AddPropertyColumn(u"Name")->set_DataType(Type(System_String));
    for (char16_t root = u'0'; root < u'4'; ++root) {
      const std::u16string r = u"R" + std::u16string(1, root);
      Add(r, nullptr);
      for (char16_t child = u'0'; child < u'3'; ++child) Add(r + u"." + std::u16string(1, child), &r);
    }
    View_->set_DefaultRowProperties(MakeRef<TRowProperties>(RowFlags{RowFlag_Expanded}));
    View_->Fill();
    Sheet_.set_CssString(CString(u"td.tree { hierarchy-layout: indented; hierarchy-indent: 15px; }"));
    Whole_.set_LoadStyle(LoadStyleEvent::Of<&DeferredIndentTest::AnswerNothing>(this));
    for (TTreeControl* tree : {&Deferring_, &Whole_}) {
      tree->set_StyleSheet(Sheet_.get_CssParser());
      tree->resize(300, 400);
      Ref<TTreeColumn> column = MakeRef<TTreeColumn>();
      column->set_PropertyName(CString(u"Name"));
      column->get_Css()->set_CssClass(CString(u"tree"));
      tree->get_Columns()->Add(CObject(Ref<ITreeColumn>(column)));
      tree->set_DataModelView(View_);
      tree->Initialize();
    }
  }
  void Add(const std::u16string& name, const std::u16string* parent) {
    Model_->Add(CObject(CString(name.c_str())), parent ? CObject(CString(parent->c_str())) : CObject(), parent ? 3 : 2);
    Model_->Set(name.c_str(), u"Name", CObject(CString(name.c_str())));
  }
  static int32_t Indent(TTreeControl& tree, int32_t row) {
    return tree.get_View()->get_Row(row)->get_Cells()->get_Item_cell(0)->get_Indent();
  }
  void AnswerNothing(TObject*, LoadStyleEventArgs*) {}

  Ref<testing::MapModel> Model_ = MakeRef<testing::MapModel>();
  Ref<IDataModelView> View_ = Model_->get_DefaultView();
  TStylesheet Sheet_{nullptr};
  TTreeControl Deferring_;
  TTreeControl Whole_;
};

TEST_F(DeferredIndentTest, RowsShownFromTheBottomUpGetTheIndentsOfRowsMadeWhole) {
  const int32_t count = Deferring_.get_View()->Count();
  ASSERT_EQ(count, 16);
  Deferring_.get_View()->get_Row(count - 1);
  auto* waiting = dynamic_cast<TTreeRow*>(Deferring_.get_View()->get_Row(count - 2).get());
  ASSERT_TRUE(waiting && !waiting->CellsMade());
  // From the bottom up, each row's cells are made while the rows above still wait for theirs.
  for (int32_t row = count - 1; row >= 0; --row) EXPECT_EQ(Indent(Deferring_, row), Indent(Whole_, row)) << "row " << row;
  EXPECT_EQ(Indent(Deferring_, count - 1), 15);
}

}  // namespace
}  // namespace zelqo
