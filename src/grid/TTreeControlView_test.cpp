// The tree control bound to a data-model view: its row list, default columns, hierarchy
// indents and the expand image.
#include <gtest/gtest.h>

#include <memory>

#include "css/CStyle.h"
#include "css/TStylesheet.h"
#include "grid/TTreeControl.h"
#include "grid/TTreeDataModelViewRowList.h"
#include "grid/cell/TCellData.h"
#include "grid/column/TTreeColumn.h"
#include "grid/testing/FiveRowTree.h"
#include "grid/testing/RecordingTreeControl.h"

namespace zelqo {
namespace {

using testing::FiveRowTree;
using testing::RecordingTreeControl;
using testing::Text;

// Every test gets a fresh control of 300 by 200. The members are destroyed in reverse order, so
// the control goes first, then the sheet whose parser it was given, then the data; keep Tree_
// declared last.
class TreeControlViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Tree_ = std::make_unique<RecordingTreeControl>();
    Tree_->resize(300, 200);
  }

  // The fixture keeps the sheet, since the control is handed the parser that belongs to it. The
  // tests call this before Bind, so that the first cells are already made under the sheet.
  void UseSheet(const char16_t* css) {
    Sheet_ = std::make_unique<TStylesheet>(nullptr);
    Sheet_->set_CssString(CString(css));
    Tree_->set_StyleSheet(Sheet_->get_CssParser());
  }
  // Setting the view leaves the work pending; Initialize carries it out at once, so a test gets
  // its rows and columns without a paint.
  void Bind(const Ref<IDataModelView>& view) {
    Tree_->set_DataModelView(view);
    Tree_->Initialize();
  }
  // Asking for a row makes it, together with the rows above it that do not exist yet.
  Ref<ITreeRow> Row(int32_t index) { return Tree_->get_View()->get_Row(index); }
  Ref<ITreeCell> FirstCell(int32_t index) { return Row(index)->get_Cells()->get_Item_cell(0); }
  std::vector<std::u16string> ColumnNames() { return Tree_->ColumnNames(); }

  FiveRowTree Data_;
  std::unique_ptr<TStylesheet> Sheet_;
  std::unique_ptr<RecordingTreeControl> Tree_;
};

TEST_F(TreeControlViewTest, AViewGetsAViewRowListThatAlsoAnswersTheCellProperties) {
  Tree_->set_Data(Query<IBaseInterface>(Data_.View));
  EXPECT_EQ(Tree_->get_DataModelView(), Data_.View);
  EXPECT_EQ(Tree_->get_DataList(), nullptr);
  ASSERT_EQ(Tree_->Events.size(), 1u);
  EXPECT_EQ(Tree_->Events[0].Name, "DataSourceChanged");
  Tree_->Initialize();
  // The two getters answer different interfaces, so both results are cast to the concrete class
  // before they are compared: one object has to stand behind both.
  auto* rows = dynamic_cast<TTreeDataModelViewRowList*>(Tree_->get_View().get());
  ASSERT_NE(rows, nullptr);
  EXPECT_EQ(dynamic_cast<TTreeDataModelViewRowList*>(Tree_->get_CellPropertiesProvider().get()), rows);
  EXPECT_EQ(Tree_->get_View()->Count(), 5);
  ASSERT_EQ(Tree_->Events.size(), 2u);
  EXPECT_EQ(Tree_->Events[1].Name, "CellChanged");
  EXPECT_EQ(Tree_->Events[1].OldCell, nullptr);
  ASSERT_TRUE(Tree_->Events[1].NewCell);
  EXPECT_EQ(Tree_->Events[1].NewCell->get_Row()->get_Index(), 0);
  EXPECT_EQ(Tree_->Events[1].NewCell->get_Index(), 0);
}

// The columns were not added by code, so the control may replace them: binding a second view
// leaves none of the first model's columns behind.
TEST_F(TreeControlViewTest, DefaultColumnsAreTheModelsAndAreMadeAgainForAnotherView) {
  Bind(Data_.View);
  EXPECT_EQ(ColumnNames(), (std::vector<std::u16string>{u"Name", u"Cost"}));
  EXPECT_TRUE(Tree_->get_DefaultColumns());
  // Cells take their type and format from the model.
  Ref<ICellContent> cost = Row(0)->get_Cells()->get_Item_cell(1)->get_Content()->get_Item_content(0);
  EXPECT_EQ(dynamic_cast<TCellData&>(*cost).get_DataType(), Type(System_Int32));
  EXPECT_EQ(dynamic_cast<TCellData&>(*cost).get_Format(), CString(u"0.00"));

  // No row is added to this model, so its column can come only from the model's columns, not from
  // data.
  Ref<testing::MapModel> other = MakeRef<testing::MapModel>();
  other->AddPropertyColumn(u"Start");
  Bind(other->get_DefaultView());
  EXPECT_EQ(ColumnNames(), std::vector<std::u16string>{u"Start"});
}

// With row 1 current the new row lands at index 2, and inserting makes it the current one. It
// counts as new but not as an edit of an existing row, and the control's data item is the list's
// edit item.
TEST_F(TreeControlViewTest, TheControlSeesTheNewRowUnderEdit) {
  Bind(Data_.View);
  Tree_->set_Current(1);
  ASSERT_TRUE(Tree_->get_View()->InsertRow(InsertPosition(2)));
  Tree_->Initialize();
  EXPECT_EQ(Tree_->get_Current(), 2);
  EXPECT_TRUE(Tree_->IsNew());
  EXPECT_FALSE(Tree_->IsEdit());
  EXPECT_EQ(Tree_->get_DataItem(), Tree_->get_View()->get_EditItem());
}

// A(0), A1(1), A11(2), all expanded.
struct ThreeLevels {
  // The initializers run in the order of declaration and build on each other: A1 names A as its
  // parent, and the view is taken from the finished model. Keep the order.
  Ref<testing::MapModel> Model = MakeRef<testing::MapModel>();
  Ref<IDataRow> A = Model->Add(Text(u"A"), CObject(), 2);
  Ref<IDataRow> A1 = Model->Add(Text(u"A1"), Text(u"A"), 3);
  Ref<IDataRow> A11 = Model->Add(Text(u"A11"), Text(u"A1"), 3);
  Ref<IDataModelView> View = Model->get_DefaultView();

  // Opening A and A1 is enough to show all three rows, as A11 has no children.
  ThreeLevels() {
    Model->AddPropertyColumn(u"Name");
    for (const Ref<IDataRow>& parent : {A, A1})
      View->SetRowProperties(parent.get(), MakeRef<TRowProperties>(RowFlags{RowFlag_Expanded}));
  }
};

// Each level above a row adds its 15 pixels: A has none above it and stays at 0, A1 gets 15 from
// A, and A11 gets 15 + 15 = 30 from A and A1.
TEST_F(TreeControlViewTest, ARowIsIndentedByTheIndentsOfTheRowsAboveItsLevel) {
  UseSheet(u"td { hierarchy-layout: indented; hierarchy-indent: 15px; }");
  ThreeLevels data;
  Bind(data.View);
  ASSERT_EQ(Tree_->get_View()->Count(), 3);
  EXPECT_EQ(FirstCell(0)->get_Indent(), 0);
  EXPECT_EQ(FirstCell(1)->get_Indent(), 15);
  EXPECT_EQ(FirstCell(2)->get_Indent(), 30);
}

// Drops every top-level row, so that the view starts at Level 1.
struct DropTopLevel {
  void Filter(TObject*, FilterEventArgs* e) { e->set_Accepted(e->get_Item()->get_Level() > 0); }
};

// The handler has to be added before Fill, which applies it. Of the five rows the two at the top
// level drop out and three at Level 1 remain; they keep an indent of 15 although no parent row is
// shown above them.
TEST_F(TreeControlViewTest, AViewStartingBelowTheTopLevelBuildsItsRowsWithTheirLevelsIndent) {
  UseSheet(u"td { hierarchy-layout: indented; hierarchy-indent: 15px; }");
  DropTopLevel filter;
  Data_.View->get_FilterRecord()->Add(FilterEventHandlerProc::Of<&DropTopLevel::Filter>(&filter));
  Data_.View->Fill();
  Bind(Data_.View);
  ASSERT_EQ(Tree_->get_View()->Count(), 3);
  for (int32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(Row(i)->Level(), 1) << i;
    EXPECT_EQ(FirstCell(i)->get_Indent(), 15) << i;
  }
  // The search for a Level-0 row runs upwards and finds none, which has to give null and not fail.
  EXPECT_EQ(Row(0)->AbsParent(), nullptr);
  // The filter is a local, while the view belongs to the fixture and lives on, so the handler must
  // be taken off before the test returns.
  Data_.View->get_FilterRecord()->Remove(FilterEventHandlerProc::Of<&DropTopLevel::Filter>(&filter));
}

TEST_F(TreeControlViewTest, AClickOnAnExpandImageTogglesTheRowAndIsHandled) {
  UseSheet(u"td { hierarchy-layout: indented; hierarchy-indent: 15px; }"
           u" .expandimage { image: res('ApplicationResources.expand'); }");
  Ref<TTreeColumn> column = MakeRef<TTreeColumn>();
  column->set_PropertyName(CString(u"Name"));
  column->get_ExpandImage()->set_CssClass(CString(u"expandimage"));
  // A column added by code takes the place of the default ones; the test needs its own so that the
  // expand image has the class the sheet gives a picture.
  Tree_->get_Columns()->Add(CObject(Ref<ITreeColumn>(column)));
  Bind(Data_.View);
  ASSERT_TRUE(Row(0)->get_IsExpanded());
  Ref<ICellContent> image = FirstCell(0)->get_Content()->get_Item_content(0);
  ASSERT_TRUE(image->get_OnClick());
  CellMouseEventArgs e(MouseButtons::Left, 1, 0, 0);
  // The handler is called directly, so the test depends on no mouse position or layout.
  image->get_OnClick()(image.get(), &e);
  EXPECT_TRUE(e.get_Handled());
  EXPECT_TRUE(Tree_->get_InternalState().Contains(TreeState_ViewChanged));
  // The count comes from the view and falls from 5 to 3 at once, while the control still has its
  // own update pending.
  EXPECT_EQ(Tree_->get_View()->Count(), 3);
  EXPECT_FALSE(Row(0)->get_IsExpanded());

  // The pending change is worked off first; the image is then fetched again, because the rows have
  // been made anew since the first click.
  Tree_->Initialize();
  image = FirstCell(0)->get_Content()->get_Item_content(0);
  image->get_OnClick()(image.get(), &e);
  EXPECT_TRUE(Row(0)->get_IsExpanded());
  EXPECT_EQ(Tree_->get_View()->Count(), 5);
}

// Its parent is made again with it: a parent shows values made of its children's.
TEST_F(TreeControlViewTest, AnEditedValueRemakesItsRowAndItsParentAndTheRowsBelowFollowItsNewHeight) {
  Bind(Data_.View);
  // All five rows are made beforehand, so that there are rows below the edited one whose tops have
  // to move.
  for (int32_t i = 0; i < 5; ++i) Row(i);
  const int32_t oneLine = Row(1)->get_Height();
  // Recording starts after the rows exist, so that the count below covers the remade cells and not
  // the first making.
  Tree_->RecordCellLoaded();
  Ref<ITreeRowList> rows = Tree_->get_View();
  rows->BeginRowEdit(Row(1)->get_DataItem());
  // The value goes straight to the model and not through SetCellData, so the row itself is remade
  // too, not just its parent.
  Data_.Model->Set(u"A1", u"Name", Text(u"two\nlines"));
  rows->EndRowEdit();
  // The row and its parent, of two cells each, made again, none other.
  EXPECT_EQ(Tree_->Count("CellLoaded"), 4);
  Ref<ICellContent> name = FirstCell(1)->get_Content()->get_Item_content(0);
  EXPECT_EQ(dynamic_cast<TCellData&>(*name).get_DisplayText(), CString(u"two\nlines"));
  EXPECT_GT(Row(1)->get_Height(), oneLine);
  // Each row must start where the one above ends, so a gap or an overlap left by the taller row 1
  // would show here.
  for (int32_t i = 1; i < 5; ++i) EXPECT_EQ(Row(i)->get_Top(), Row(i - 1)->get_Top() + Row(i - 1)->get_Height()) << i;
  // No view change may be pending: the rows were replaced in place, and the others were kept.
  EXPECT_FALSE(Tree_->get_InternalState().Contains(TreeState_ViewChanged));
}

// Answers the cells of body row Marked with a style of its own and lets the sheet answer the
// rest (header cells have no row).
struct MarkOneRow {
  int32_t Marked = 3;
  Ref<IStyle> Mark = MakeRef<CStyle>(nullptr);
  void Load(TObject*, LoadStyleEventArgs* e) {
    Ref<ITreeCell> cell = e->get_Source().GetKind() == System_Interface
                              ? Query<ITreeCell>(e->get_Source().ToInterface())
                              : nullptr;
    Ref<ITreeRow> row = cell ? cell->get_Row() : nullptr;
    // Leaving the style unset is what hands the cell back to the sheet.
    if (row && row->get_Index() == Marked) e->set_Style(Mark);
  }
};

TEST_F(TreeControlViewTest, ALoadStyleHandlerIsAskedForTheCellsOfEveryRow) {
  MarkOneRow handler;
  // Set before the binding, so that the handler is there when the first cells ask for their style.
  Tree_->set_LoadStyle(LoadStyleEvent::Of<&MarkOneRow::Load>(&handler));
  Bind(Data_.View);
  for (int32_t i = 0; i < 5; ++i) {
    for (int32_t c = 0; c < 2; ++c) {
      const bool marked = Row(i)->get_Cells()->get_Item_cell(c)->get_Style() == handler.Mark;
      EXPECT_EQ(marked, i == handler.Marked) << i << "," << c;
    }
  }
}

TEST_F(TreeControlViewTest, AClassGivenToAColumnReachesTheRowsMadeAfterIt) {
  UseSheet(u"td.wide { padding-left: 20px; }");
  Bind(Data_.View);
  ASSERT_EQ(FirstCell(0)->get_Style()->get_Padding()->get_Left(), 0);
  Tree_->get_Columns()->get_Item_column(0)->get_Css()->set_CssClass(CString(u"wide"));
  // Cells that exist keep the style they were made with. Clearing the list drops the rows, and the
  // next access makes them under the new class.
  Tree_->get_View()->Clear();
  EXPECT_EQ(FirstCell(0)->get_Style()->get_Padding()->get_Left(), 20);
  // The second column was given no class, so its cells stay at 0.
  EXPECT_EQ(Row(1)->get_Cells()->get_Item_cell(1)->get_Style()->get_Padding()->get_Left(), 0);
}

TEST_F(TreeControlViewTest, AViewInTheCurrentRowsPropertyGetsAViewRowList) {
  testing::SmallTree<testing::MapModel> master;
  master.Model->Set(u"A", u"Items", CObject(Query<IBaseInterface>(Data_.View)));
  Ref<IDataModelView> view = master.Model->get_DefaultView();
  // The property is read from the master's current row, so row 0, which holds the view, has to be
  // current before the binding.
  view->get_CurrencyManager()->set_Current(0);
  Tree_->set_DataPropertyName(CString(u"Items"));
  Bind(view);
  ASSERT_TRUE(dynamic_cast<TTreeDataModelViewRowList*>(Tree_->get_View().get()));
  EXPECT_EQ(Tree_->get_View()->Count(), 5);
  EXPECT_EQ(ColumnNames(), (std::vector<std::u16string>{u"Name", u"Cost"}));
  // Unbinds while the local master is still there, as the control outlives it.
  Tree_->set_Data(nullptr);
}

}  // namespace
}  // namespace zelqo
