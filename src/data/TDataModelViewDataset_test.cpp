/*
 * Exercises the dataset against a model and view built from a small tree, through its own calls
 * and the view's events. The fixture leaves the dataset closed with its view set, and the tests
 * open it once their own preparation is done. Edits are checked on both sides, in the dataset's
 * fields and in the model's stored values, and counting BeforeRefresh shows whether an echo got
 * through. The last two tests leave the fixture aside and use a component that owns its view.
 */
#include "data/TDataModelViewDataset.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/TDataModelView.h"
#include "data/TDataModelViewComponent.h"
#include "data/testing/SmallTree.h"
#include "framework/system/CException.h"
#include "data/testing/ErrorMessage.h"

namespace zelqo {
namespace {

using testing::MessageOf;

using testing::Text;

// The map model with writes too (SetFieldValue of a property column stores into the map);
// a row without data keeps its values under the empty text.
class WritableMapModel : public testing::MapModel {
 public:
  CObject GetPropertyValue(const CString& propertyName, IDataRow* row) override {
    auto found = Values.find(Key(propertyName, row));
    return found == Values.end() ? CObject() : found->second;
  }
  void SetPropertyValue(const CString& propertyName, IDataRow* row, const CObject& data) override {
    Values[Key(propertyName, row)] = data;
  }

 private:
  // Rows are told apart by the text of their data, so two rows without data would share one entry
  // per property. A test can therefore follow the values of only one new row at a time.
  static std::pair<std::u16string, std::u16string> Key(const CString& propertyName, IDataRow* row) {
    const CObject data = row->get_Data();
    return {data.IsNull() ? std::u16string() : data.ToString().ToNativeString(), propertyName.ToNativeString()};
  }
};

// A dataset "vds" over the default view of the tree A(A1, A2), B with the property columns
// Name and Start; A is collapsed.
class DataModelViewDatasetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Model = Tree.Model;
    Model->AddPropertyColumn(u"Name");
    Model->AddPropertyColumn(u"Start");
    for (const char16_t* name : {u"A", u"A1", u"A2", u"B"}) {
      Model->Set(name, u"Name", Text(name));
      // The second character of a one-letter name is the terminator, 0, so A gets 65, A1 gets 65 +
      // 49 = 114, A2 gets 115 and B gets 66.
      Model->Set(name, u"Start", CObject(static_cast<int32_t>(name[0] + name[1])));
    }
    View = Model->get_DefaultView();
    Ds = std::make_unique<TDataModelViewDataset>(nullptr);
    Ds->SetName(u"vds");
    Ds->SetDataModelView(View);
  }

  // "data:level ..." of the model's rows, "-" for a row without data.
  std::string Layout() {
    // Walks the model, not the view, so A1 and A2 appear although A is collapsed.
    std::string out;
    Ref<IRowList> rows = Model->get_Rows();
    for (int32_t i = 0; i < rows->Count(); ++i) {
      Ref<IDataRow> row = rows->get_Row(i);
      const CObject data = row->get_Data();
      out += (out.empty() ? "" : " ") + (data.IsNull() ? std::string("-") : data.ToString().ToUtf8()) + ":" +
             std::to_string(row->get_Level());
    }
    return out;
  }

  // Members are destroyed from the last to the first, so the dataset unhooks itself while the view
  // and the model are still there.
  testing::SmallTree<WritableMapModel> Tree;
  Ref<WritableMapModel> Model;
  Ref<IDataModelView> View;
  std::unique_ptr<TDataModelViewDataset> Ds;
};

TEST_F(DataModelViewDatasetTest, WithoutPersistentFieldsOpensWithOneVariantFieldPerColumn) {
  Ds->Open();
  ASSERT_EQ(Ds->FieldCount(), 2);
  EXPECT_EQ(Ds->Fields(0)->FieldName(), CString(u"Name"));
  EXPECT_EQ(Ds->Fields(1)->FieldName(), CString(u"Start"));
  EXPECT_EQ(Ds->Fields(0)->DataType(), ftVariant);
  EXPECT_EQ(Ds->RecordCount(), 2);  // A collapsed
  std::vector<std::u16string> names;
  for (Ds->First(); !Ds->Eof(); Ds->Next()) names.push_back(Ds->Fields(0)->AsString().ToNativeString());
  EXPECT_EQ(names, (std::vector<std::u16string>{u"A", u"B"}));
  Ds->Close();
  EXPECT_EQ(Ds->FieldCount(), 0);  // made for the open, gone with it
}

TEST_F(DataModelViewDatasetTest, FailsToOpenWithoutAView) {
  Ds->SetDataModelView(nullptr);
  EXPECT_THROW(Ds->Open(), ArgumentException);
  EXPECT_FALSE(Ds->Active());
}

TEST_F(DataModelViewDatasetTest, FailsToOpenWithAViewWithoutAModel) {
  Ds->SetDataModelView(MakeRef<TDataModelView>(nullptr));
  EXPECT_THROW(Ds->Open(), ArgumentException);
  EXPECT_FALSE(Ds->Active());
}

TEST_F(DataModelViewDatasetTest, AFieldWithoutAColumnFailsToOpen) {
  auto* field = new TField(nullptr, ftVariant);
  field->SetFieldName(CString(u"Nope"));
  field->SetDataSet(Ds.get());
  // Finding the text at position 0 means that the message starts with it; the model's own text
  // that follows is left open.
  EXPECT_EQ(MessageOf([&] { Ds->Open(); }).rfind(u"Column 'Nope' does not exist in '", 0), 0u);
  EXPECT_FALSE(Ds->Active());
}

// Shout is no data field, so VerifyFields leaves it at -1 and its value comes from OnCalcFields
// through the base class. Name reads A on the first record, which makes A!.
TEST_F(DataModelViewDatasetTest, CalculatedFieldTakesItsValueFromTheCalculation) {
  auto* name = new TField(nullptr, ftVariant);
  name->SetFieldName(CString(u"Name"));
  name->SetDataSet(Ds.get());
  auto* shout = new TField(nullptr, ftWideString);
  shout->SetFieldName(CString(u"Shout"));
  shout->SetFieldKind(fkCalculated);
  shout->SetDataSet(Ds.get());
  Ds->OnCalcFields = [&](TDataSet*) { shout->SetAsString(name->AsString() + CString(u"!")); };
  Ds->Open();
  EXPECT_EQ(shout->AsString(), CString(u"A!"));
}

// A1 lies under the collapsed A and has no view row. B has view index 1 and so becomes record 2.
TEST_F(DataModelViewDatasetTest, SettingARowThatIsNotVisibleRaises) {
  Ds->Open();
  EXPECT_EQ(MessageOf([&] { Ds->SetRow(Tree.A1); }), u"Row not visible");
  Ds->SetRow(Tree.B);
  EXPECT_EQ(Ds->RecNo(), 2);
  EXPECT_EQ(Ds->Row().get(), Tree.B.get());
}

TEST_F(DataModelViewDatasetTest, RowSelectedThroughTheCurrencyManagerMovesRecNo) {
  View->SetRowProperties(Tree.A.get(), MakeRef<TRowProperties>(RowFlags{RowFlag_Expanded}));
  Ds->Open();
  View->get_CurrencyManager()->set_Current(2);
  EXPECT_EQ(Ds->RecNo(), 3);
  EXPECT_EQ(Ds->Fields(0)->AsString(), CString(u"A2"));
}

// The row is chosen while the dataset is closed, when CurrentRowChanged ignores it, so this covers
// the fetch in DoAfterOpen.
TEST_F(DataModelViewDatasetTest, OpensOnTheCurrencyManagersRow) {
  View->get_CurrencyManager()->set_Current(1);
  Ds->Open();
  EXPECT_EQ(Ds->RecNo(), 2);
}

TEST_F(DataModelViewDatasetTest, TopRowOfTheViewMovesTheFirstBufferedRecord) {
  View->SetRowProperties(Tree.A.get(), MakeRef<TRowProperties>(RowFlags{RowFlag_Expanded}));
  TDataSource source(nullptr);
  source.SetDataSet(Ds.get());
  TDataLink link;
  // Two buffers for four records leave room to scroll: from top index 2 they hold A2 and B.
  link.SetBufferCount(2);
  link.SetDataSource(&source);
  Ds->Open();
  View->get_CurrencyManager()->set_TopRow(2);
  EXPECT_EQ(Ds->TopIndex(), 2);
  link.SetDataSource(nullptr);
}

// Row 3 is B, record 4. Neither scroll may change that, nor may the dataset write another current
// row back to the currency manager.
TEST_F(DataModelViewDatasetTest, TopRowOfTheViewKeepsTheCurrentRecord) {
  View->SetRowProperties(Tree.A.get(), MakeRef<TRowProperties>(RowFlags{RowFlag_Expanded}));
  Ds->Open();
  Ref<IDataModelCurrencyManager> currency = View->get_CurrencyManager();
  currency->set_Current(3);
  ASSERT_EQ(Ds->RecNo(), 4);
  // Scrolled up from below the current row and back down to it: the current record stays.
  currency->set_TopRow(3);
  currency->set_TopRow(1);
  EXPECT_EQ(Ds->RecNo(), 4);
  EXPECT_EQ(currency->get_Current(), 3);
}

// B is read at index 3 of A, A1, A2, B. After the collapse two rows are left, so index 3 is out of
// range and the field reads null. The record number stays until Refresh re-reads the view and
// lands on B, now record 2.
TEST_F(DataModelViewDatasetTest, ARecordTheViewNoLongerHasReadsAsNull) {
  View->SetRowProperties(Tree.A.get(), MakeRef<TRowProperties>(RowFlags{RowFlag_Expanded}));
  Ds->Open();
  Ds->Last();
  EXPECT_EQ(Ds->Fields(0)->AsString(), CString(u"B"));
  // Collapsing changes the view's rows without a ViewChanged: the buffer outlives its row.
  View->SetRowProperties(Tree.A.get(), MakeRef<TRowProperties>(RowFlags()));
  EXPECT_TRUE(Ds->Fields(1)->IsNull());
  EXPECT_EQ(Ds->RecNo(), 4);
  Ds->Refresh();
  EXPECT_EQ(Ds->RecNo(), 2);
  EXPECT_EQ(Ds->Fields(1)->AsInteger(), static_cast<int32_t>(u'B'));
}

// The value must be in the model before Post. OnPostData gets index 1 for record 2, and no refresh
// may come, since BeginEdit, SetFieldValue and EndEdit run with UpdateCount_ raised.
TEST_F(DataModelViewDatasetTest, EditingWritesIntoTheModelAndPostingDoesNotJump) {
  std::vector<int32_t> posted;
  int refreshes = 0;
  Ds->OnPostData = [&](TCustomVirtualDataset*, int32_t index) { posted.push_back(index); };
  Ds->BeforeRefresh = [&](TDataSet*) { ++refreshes; };
  Ds->Open();
  Ds->SetRecNo(2);
  Ds->Edit();
  EXPECT_EQ(Model->EditFlags(Tree.B.get()), RowEditFlags{EditStateFlag_IsEdit});
  Ds->Fields(1)->SetValue(CObject(77));
  EXPECT_EQ(Model->GetPropertyValue(CString(u"Start"), Tree.B.get()), CObject(77));
  Ds->Post();
  EXPECT_EQ(posted, (std::vector<int32_t>{1}));
  EXPECT_EQ(refreshes, 0);
  EXPECT_EQ(Ds->RecNo(), 2);
  EXPECT_TRUE(Model->EditFlags(Tree.B.get()).IsEmpty());
}

TEST_F(DataModelViewDatasetTest, AChangeOfTheModelElsewhereRefreshesTheDataset) {
  int refreshes = 0;
  Ds->BeforeRefresh = [&](TDataSet*) { ++refreshes; };
  Ds->Open();
  Model->Set(u"B", u"Name", Text(u"Bee"));
  Model->Fill();
  EXPECT_EQ(refreshes, 1);
  Ds->Last();
  EXPECT_EQ(Ds->Fields(0)->AsString(), CString(u"Bee"));
}

// Record 2 is B, so the new row goes between A's subtree and B, at level 0. In the view it has
// index 1, which is why posting leaves the dataset on record 2 of 3.
TEST_F(DataModelViewDatasetTest, InsertingAddsTheModelRowBeforeTheCurrentOne) {
  Ds->Open();
  Ds->SetRecNo(2);
  Ds->Insert();
  EXPECT_EQ(Layout(), "A:0 A1:1 A2:1 -:0 B:0");
  Ref<IDataRow> added = Ds->Row();
  ASSERT_TRUE(added);
  EXPECT_TRUE(added->get_Data().IsNull());
  Ds->Fields(1)->SetValue(CObject(5));
  EXPECT_EQ(Model->GetPropertyValue(CString(u"Start"), added.get()), CObject(5));
  Ds->Post();
  EXPECT_EQ(Ds->RecNo(), 2);
  EXPECT_EQ(Ds->Fields(1)->AsInteger(), 5);
  EXPECT_EQ(Ds->RecordCount(), 3);
}

// An append has no record to stand before, so InternalInsert passes a null location and the row
// lands behind B.
TEST_F(DataModelViewDatasetTest, AppendingAddsTheModelRowAtTheEnd) {
  Ds->Open();
  Ds->Append();
  Ds->Fields(1)->SetValue(CObject(9));
  Ds->Post();
  EXPECT_EQ(Layout(), "A:0 A1:1 A2:1 B:0 -:0");
  EXPECT_EQ(Ds->RecNo(), 3);
  EXPECT_EQ(Ds->Fields(1)->AsInteger(), 9);
}

TEST_F(DataModelViewDatasetTest, CancellingAnInsertTakesTheModelRowOut) {
  Ds->Open();
  Ds->Insert();
  Ds->Cancel();
  EXPECT_EQ(Layout(), "A:0 A1:1 A2:1 B:0");
  EXPECT_EQ(Ds->RecordCount(), 2);
  EXPECT_EQ(Ds->State(), dsBrowse);
}

// The dataset stays open, so the Active test would not stop a handler left behind: it would show
// up as a refresh or a moved record.
TEST_F(DataModelViewDatasetTest, DroppingTheViewLeavesNoHandlerWithIt) {
  int refreshes = 0;
  Ds->BeforeRefresh = [&](TDataSet*) { ++refreshes; };
  Ds->Open();
  Ds->SetDataModelView(nullptr);
  Model->Fill();
  View->get_CurrencyManager()->set_Current(1);
  View->get_CurrencyManager()->set_TopRow(1);
  EXPECT_EQ(refreshes, 0);
  EXPECT_EQ(Ds->RecNo(), 1);
  Ds->Close();
}

// A filter that rejects one row by its data.
struct Rejector {
  CObject Data;
  void On(TObject*, FilterEventArgs* e) {
    if (e->get_Item()->get_Data() == Data) e->set_Accepted(false);
  }
};

TEST(DataModelViewComponent, OwnsAViewOverItsModelWithAFilterThatCanBeTakenOff) {
  testing::SmallTree<> tree;
  TDataModelViewComponent component(nullptr);
  component.SetModel(tree.Model);
  Ref<IDataModelView> view = component.View();
  EXPECT_EQ(view->get_DataModel(), static_cast<IDataModel*>(tree.Model.get()));
  Ref<IInterfaceComponentReference> reference = Query<IInterfaceComponentReference>(view);
  ASSERT_TRUE(reference);
  EXPECT_EQ(reference->GetComponent(), static_cast<TObject*>(&component));

  // The handler points at rejector, which is destroyed before component, so it is taken off below
  // while rejector still lives.
  Rejector rejector{Text(u"B")};
  component.SetFilterRecord(FilterEventHandlerProc::Of<&Rejector::On>(&rejector));
  view->Fill();
  EXPECT_EQ(view->get_Rows()->Count(), 1);
  component.SetFilterRecord({});
  view->Fill();
  EXPECT_EQ(view->get_Rows()->Count(), 2);
}

TEST(DataModelViewComponent, RemovingTheComponentTakesItsViewFromADataset) {
  testing::SmallTree<> tree;
  auto component = std::make_unique<TDataModelViewComponent>(nullptr);
  component->SetModel(tree.Model);
  TDataModelViewDataset ds(nullptr);
  ds.SetDataModelView(component->View());
  // This second reference keeps the view alive after its component is gone, so the last check can
  // still ask it for its model.
  Ref<IDataModelView> view = component->View();
  component.reset();
  EXPECT_FALSE(ds.DataModelView());
  EXPECT_EQ(view->get_DataModel(), nullptr);
}

}  // namespace
}  // namespace zelqo
