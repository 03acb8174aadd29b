/*
 * Exercises a dataset whose records are rows of its own data model, driving it from both sides:
 * some tests call the dataset and look at the model, others call the model and look at the
 * dataset. The fixture creates three persistent fields, answers values through GetFieldValue and
 * adds the rows A, B and C while the dataset is still closed, so a test that needs records opens
 * it itself. Layout shows the model's row order as text, and Values stands in for the store behind
 * the rows. Record numbers count from 1, while Rows, record indexes and the currency manager count
 * from 0, so Rows[1] is record 2.
 */
#include "data/TVirtualDatasetDataModel.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/DataModelColumn.h"
#include "data/TDataModelView.h"
#include "data/testing/SmallTree.h"
#include "framework/componentmodel/NotifyCollectionChangedEventArgs.h"
#include "framework/reflection/PropertyInfo.h"
#include "platform/TFiler.h"
#include "data/testing/ErrorMessage.h"

namespace zelqo {
namespace {

using testing::MessageOf;

using testing::Text;

// Counts the CollectionChanged events of a column collection.
struct CollectionChanges {
  int Count = 0;
  void On(TObject*, NotifyCollectionChangedEventArgs*) { ++Count; }
};

// A dataset "ds" with the persistent fields ID, Description and Calendar over the rows A, B,
// C; the field values come from a table keyed by row data and column name.
class DatasetDataModelTest : public ::testing::Test {
 protected:
  // The rows go straight into the model before anything is opened. No Calendar value is put into
  // Values, so that column reads as null unless a test writes to it.
  void SetUp() override {
    Ds = std::make_unique<TVirtualDatasetDataModel>(nullptr);
    Ds->SetName(u"ds");
    Id = AddField(u"ID", ftInteger);
    Description = AddField(u"Description", ftWideString);
    Calendar = AddField(u"Calendar", ftString);
    // Leaves value as it came when the row has no data or the table has no entry. A freshly
    // inserted row has no data, so it stays null here instead of failing on the key lookup.
    Ds->GetFieldValue = [this](TCustomVirtualDatasetDataModel*, IDataModelColumn* column, IDataRow* row, CObject& value) {
      if (row->get_Data().IsNull()) return;
      auto found = Values.find({row->get_Data().ToString().ToNativeString(), column->get_Name().ToNativeString()});
      if (found != Values.end()) value = found->second;
    };
    for (const char16_t* name : {u"A", u"B", u"C"}) {
      Rows.push_back(Ds->DataModel()->Add(Text(name), CObject(), 2));
      // The ID is the character code of the row's name: 65 for A, 66 for B, 67 for C.
      Values[{name, u"ID"}] = CObject(static_cast<int32_t>(name[0]));
      Values[{name, u"Description"}] = CObject(CString(std::u16string(u"about ") + name));
    }
  }

  TField* AddField(const char16_t* name, TFieldType type) {
    auto* field = new TField(nullptr, type);
    field->SetFieldName(CString(name));
    field->SetDataSet(Ds.get());
    return field;
  }

  // Asks the collection anew on every call, so comparing the pointers of two calls shows whether a
  // column object was kept or replaced.
  Ref<IDataModelColumn> Column(const char16_t* name) { return Ds->DataModel()->get_Columns()->FindColumn(CString(name)); }

  // The data texts of the model's rows ("-" for a row without data).
  std::string Layout() {
    std::string out;
    Ref<IRowList> rows = Ds->DataModel()->get_Rows();
    for (int32_t i = 0; i < rows->Count(); ++i) {
      CObject data = rows->get_Row(i)->get_Data();
      out += (out.empty() ? "" : " ") + (data.IsNull() ? std::string("-") : data.ToString().ToUtf8());
    }
    return out;
  }

  // Held by pointer so that a test can destroy the dataset before the fixture ends and go on using
  // its model.
  std::unique_ptr<TVirtualDatasetDataModel> Ds;
  TField* Id = nullptr;
  TField* Description = nullptr;
  TField* Calendar = nullptr;
  // In the order of adding. The positions here stay A = 0, B = 1, C = 2 even after a test moves or
  // removes rows in the model.
  std::vector<Ref<IDataRow>> Rows;
  std::map<std::pair<std::u16string, std::u16string>, CObject> Values;
};

TEST_F(DatasetDataModelTest, OpensWithOneTypedColumnPerField) {
  Ds->Open();
  Ref<IDataModelColumnCollection> columns = Ds->DataModel()->get_Columns();
  ASSERT_EQ(columns->Count(), 3);
  struct Expected {
    const char16_t* Name;
    TTypes Type;
  };
  // Both text field types, wide and plain, map to the same column type String.
  const Expected expected[] = {{u"ID", System_Int32}, {u"Description", System_String}, {u"Calendar", System_String}};
  for (int32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(columns->get_Column(i)->get_Name(), CString(expected[i].Name));
    EXPECT_EQ(columns->get_Column(i)->get_DataType(), Type(expected[i].Type)) << i;
  }
}

TEST_F(DatasetDataModelTest, OpeningAgainDoesNotRebuildTheColumns) {
  Ds->Open();
  Ref<IDataModelColumn> first = Column(u"ID");
  CollectionChanges changes;
  Ref<INotifyCollectionChanged> notify = Query<INotifyCollectionChanged>(Ds->DataModel()->get_Columns());
  ASSERT_TRUE(notify);
  // Subscribed after the first opening, so the building of the columns is not counted; only what
  // Close and the second Open do to the collection is.
  notify->get_CollectionChanged()->Add(NotifyCollectionChangedEventHandlerProc::Of<&CollectionChanges::On>(&changes));
  Ds->Close();
  Ds->Open();
  EXPECT_EQ(changes.Count, 0);
  EXPECT_EQ(Column(u"ID").get(), first.get());
  // The handler points to a local that dies before the fixture's dataset does, so it has to be
  // taken off here.
  notify->get_CollectionChanged()->Remove(NotifyCollectionChangedEventHandlerProc::Of<&CollectionChanges::On>(&changes));
}

TEST_F(DatasetDataModelTest, ColumnsFollowReorderedFieldsAndKeepTheirType) {
  Ds->DataModel()->get_Columns();  // built on the first request
  // Int64 is not what an ftString field gives a new column (that is String), so finding it again
  // after the update shows that the type was carried over and not derived from the field.
  Column(u"Calendar")->set_DataType(Type(System_Int64));
  // Moves the field from position 2 to 0, which pushes ID to 1. The columns have to follow,
  // because a column finds its field by position.
  Calendar->SetIndex(0);
  Ds->UpdateColumns();
  Ref<IDataModelColumnCollection> columns = Ds->DataModel()->get_Columns();
  EXPECT_EQ(columns->get_Column(0)->get_Name(), CString(u"Calendar"));
  EXPECT_EQ(columns->get_Column(0)->get_DataType(), Type(System_Int64));
  EXPECT_EQ(columns->get_Column(1)->get_Name(), CString(u"ID"));
}

TEST_F(DatasetDataModelTest, RecordsAreTheRowsOfTheDefaultView) {
  Ds->Open();
  EXPECT_EQ(Ds->RecordCount(), 3);
  std::vector<std::u16string> seen;
  for (Ds->First(); !Ds->Eof(); Ds->Next()) seen.push_back(Description->AsString().ToNativeString());
  EXPECT_EQ(seen, (std::vector<std::u16string>{u"about A", u"about B", u"about C"}));
  // Takes a model row and moves the cursor to its record: row B is index 1, record number 2.
  Ds->SetRow(Rows[1]);
  EXPECT_EQ(Ds->RecNo(), 2);
  EXPECT_EQ(Ds->Row().get(), Rows[1].get());
}

TEST_F(DatasetDataModelTest, InsertingAddsTheModelRowBeforeTheCurrentOne) {
  std::vector<Ref<IDataRow>> posted;
  // The event hands over a plain pointer; Retain takes a counted reference so that the row can be
  // compared after the call.
  Ds->OnPostData = [&](TCustomVirtualDatasetDataModel*, IDataRow* row) { posted.push_back(Ref<IDataRow>::Retain(row)); };
  Ds->Open();
  Ds->SetRecNo(2);
  // The exception does not undo the insert: a caller has to expect it and finds the dataset in
  // insert state afterwards.
  EXPECT_THROW(Ds->Insert(), EAbort);  // the silent abort, after the model row went in
  EXPECT_EQ(Layout(), "A - B C");
  EXPECT_EQ(Ds->State(), dsInsert);
  // The new row takes index 1 from B, so the record number is still 2 although the current row is
  // another one.
  EXPECT_EQ(Ds->RecNo(), 2);
  Ref<IDataRow> added = Ds->Row();
  ASSERT_TRUE(added);
  EXPECT_TRUE(added->get_Data().IsNull());
  // The model marks the row as new for as long as the insert is pending; posting clears the flags
  // and keeps the same row object, as the checks after Post show.
  EXPECT_TRUE(Ds->DataModel()->EditFlags(added.get()).Contains(EditStateFlag_IsNew));
  Description->SetAsString(u"new");
  Ds->Post();
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].get(), added.get());
  EXPECT_TRUE(Ds->DataModel()->EditFlags(added.get()).IsEmpty());
  EXPECT_EQ(Ds->State(), dsBrowse);
}

TEST_F(DatasetDataModelTest, CancellingAnInsertTakesTheRowOutOnce) {
  int deletes = 0;
  Ds->OnDeleteRecord = [&](TCustomVirtualDataset*, int32_t) { ++deletes; };
  Ds->Open();
  // The cursor is on A after opening, so the pending row goes in at the very top.
  EXPECT_THROW(Ds->Insert(), EAbort);
  Ds->Cancel();
  EXPECT_EQ(Layout(), "A B C");
  EXPECT_EQ(Ds->RecordCount(), 3);
  // Cancelling takes the row out of the model without raising the delete event, since the record
  // was never posted. Removing a posted row does raise it, see
  // RemovingThroughTheModelDeletesTheRecord.
  EXPECT_EQ(deletes, 0);
  EXPECT_EQ(Ds->State(), dsBrowse);
}

TEST_F(DatasetDataModelTest, ModelEditPutsTheDatasetInEditStateOnThatRow) {
  Ds->Open();
  // The dataset is on record 1 at this point. The call first has to bring it to row B and then
  // start the edit there.
  Ds->DataModel()->BeginEdit(Rows[1].get());
  EXPECT_EQ(Ds->State(), dsEdit);
  EXPECT_EQ(Ds->RecNo(), 2);
  Ds->DataModel()->BeginEdit(Rows[1].get());  // the same row: nothing happens
  EXPECT_EQ(MessageOf([&] { Ds->DataModel()->BeginEdit(Rows[2].get()); }),
            u"Dataset still in edit mode, cannot begin editing on another record");
  // The refused request must leave the cursor on the record being edited.
  EXPECT_EQ(Ds->RecNo(), 2);
}

TEST_F(DatasetDataModelTest, ModelReadsThePendingValueOfTheEditedRecord) {
  Ds->Open();
  Ref<IDataModelColumn> description = Column(u"Description");
  Ds->DataModel()->BeginEdit(Rows[1].get());
  // Writes only to the pending record of the dataset. The text "typed" never reaches Values, which
  // is why "about B" is back after the cancel.
  Ds->DataModel()->SetFieldValue(description.get(), Rows[1].get(), Text(u"typed"));
  EXPECT_EQ(Ds->DataModel()->GetFieldValue(description.get(), Rows[1].get()).ToString(), CString(u"typed"));
  // Row A is not being edited, so its value still comes from the table.
  EXPECT_EQ(Ds->DataModel()->GetFieldValue(description.get(), Rows[0].get()).ToString(), CString(u"about A"));
  Ds->DataModel()->CancelEdit(Rows[1].get());
  EXPECT_EQ(Ds->State(), dsBrowse);
  EXPECT_EQ(Description->AsString(), CString(u"about B"));
}

TEST_F(DatasetDataModelTest, ModelReadsOtherBufferedRecordsFromTheirBuffers) {
  TDataSource source(nullptr);
  source.SetDataSet(Ds.get());
  TDataLink link;
  // Three buffers hold A, B and C at the same time, so the model can be asked for a buffered
  // record other than the active one.
  link.SetBufferCount(3);
  link.SetDataSource(&source);
  Ds->Open();
  Ds->SetRecNo(2);
  Ds->Edit();
  Description->SetAsString(u"pending");
  Ref<IDataModelColumn> description = Column(u"Description");
  // Reads row C while B is being edited. The pending text must neither show up for C nor be lost
  // for B.
  EXPECT_EQ(Ds->DataModel()->GetFieldValue(description.get(), Rows[2].get()).ToString(), CString(u"about C"));
  EXPECT_EQ(Ds->DataModel()->GetFieldValue(description.get(), Rows[1].get()).ToString(), CString(u"pending"));
  EXPECT_EQ(Description->AsString(), CString(u"pending"));  // the active record came back
  Ds->Cancel();
  link.SetDataSource(nullptr);
}

TEST_F(DatasetDataModelTest, WritingFromTheModelNeedsTheCurrentRowInEditState) {
  Ds->Open();
  Ref<IDataModelColumn> id = Column(u"ID");
  // Opening leaves the dataset in browse state, where a write is refused even for the current row.
  EXPECT_EQ(MessageOf([&] { Ds->DataModel()->SetFieldValue(id.get(), Rows[0].get(), CObject(1)); }),
            u"ds: Dataset not in edit or insert mode");
  Ds->Edit();
  // The edit is on row A; a write aimed at any other row is treated as a programming error and
  // fails an assertion.
  EXPECT_THROW(Ds->DataModel()->SetFieldValue(id.get(), Rows[1].get(), CObject(1)), EAssertionFailed);
  // Text is converted to the type of the field, so "12" is stored as the integer 12.
  Ds->DataModel()->SetFieldValue(id.get(), Rows[0].get(), Text(u"12"));
  EXPECT_EQ(Id->AsInteger(), 12);
  // Empty text clears an integer field to null instead of failing the conversion.
  Ds->DataModel()->SetFieldValue(id.get(), Rows[0].get(), Text(u""));
  EXPECT_TRUE(Id->IsNull());
  // This is the dataset's event, not the model method of the same name called below. With handled
  // set to true the value 5 does not reach the field, which stays null from the previous step.
  Ds->SetFieldValue = [](TCustomVirtualDatasetDataModel*, IDataModelColumn*, IDataRow*, const CObject&, bool& handled) {
    handled = true;
  };
  Ds->DataModel()->SetFieldValue(id.get(), Rows[0].get(), CObject(5));
  EXPECT_TRUE(Id->IsNull());
  Ds->Cancel();
}

TEST_F(DatasetDataModelTest, RemovingThroughTheModelDeletesTheRecord) {
  std::vector<int32_t> deleted;
  Ds->OnDeleteRecord = [&](TCustomVirtualDataset*, int32_t index) { deleted.push_back(index); };
  Ds->Open();
  Ds->DataModel()->Remove(Rows[1].get());
  EXPECT_EQ(Layout(), "A C");
  // The record is reported once, with the index it had before the removal: B was 1.
  EXPECT_EQ(deleted, (std::vector<int32_t>{1}));
  EXPECT_EQ(Ds->RecordCount(), 2);
}

TEST_F(DatasetDataModelTest, CurrentRowOfTheModelMovesTheDataset) {
  Ds->Open();
  // The currency manager counts from 0, so position 2 is record 3, the row C with the ID 67.
  Ds->DataModel()->get_DefaultCurrencyManager()->set_Current(2);
  EXPECT_EQ(Ds->RecNo(), 3);
  EXPECT_EQ(Id->AsInteger(), static_cast<int32_t>(u'C'));
}

TEST_F(DatasetDataModelTest, MovingARowThroughTheModelReReadsTheRecords) {
  Ds->Open();
  // Puts C before A. The values are keyed by row data, so they travel with the row, and the first
  // record now has to read as "about C".
  Ds->DataModel()->MoveRow(Rows[2].get(), Rows[0].get(), InsertPosition(1));
  EXPECT_EQ(Layout(), "C A B");
  Ds->First();
  EXPECT_EQ(Description->AsString(), CString(u"about C"));
}

TEST_F(DatasetDataModelTest, DisplayFormatAndFieldPropertiesComeFromTheFields) {
  Id->SetDisplayFormat(CString(u"0000"));
  // Only the numeric column passes on the format of its field; for the text column the model
  // answers null, and the field properties give an empty format.
  Description->SetDisplayFormat(CString(u"ignored for text"));
  Ds->Open();
  IDataModel* model = Ds->DataModel().get();
  EXPECT_EQ(model->DisplayFormat(Column(u"ID").get(), Rows[0].get()), CString(u"0000"));
  EXPECT_TRUE(model->DisplayFormat(Column(u"Description").get(), Rows[0].get()).IsNull());
  Ref<IFieldProperties> properties = model->GetFieldProperties(Column(u"Description").get(), Rows[0].get());
  EXPECT_EQ(properties->get_Format(), CString::Empty());
  EXPECT_FALSE(properties->get_MultiLine());
  EXPECT_FALSE(properties->get_HasPickList());
  EXPECT_EQ(model->PickList(Column(u"Description").get(), Rows[0].get()), nullptr);
}

// A lookup field CalendarName shows the Name of the calendar whose ID is in Calendar.
TEST_F(DatasetDataModelTest, ALookupFieldOffersTheLookupTextsAndTakesTheKeyOfAText) {
  struct Entry {
    const char16_t* Id;
    const char16_t* Name;
  };
  const std::vector<Entry> calendars{{u"c1", u"Standard"}, {u"c2", u"Night"}};
  TVirtualDataset lookup(nullptr);
  for (const char16_t* name : {u"ID", u"Name"}) {
    auto* field = new TField(nullptr, ftWideString);
    field->SetFieldName(CString(name));
    field->SetDataSet(&lookup);
  }
  lookup.OnGetRecordCount = [&](TCustomVirtualDataset*, int32_t& count) { count = static_cast<int32_t>(calendars.size()); };
  lookup.OnGetFieldValue = [&](TCustomVirtualDataset*, TField* field, int32_t index, CObject& value) {
    const Entry& e = calendars[static_cast<size_t>(index)];
    value = CObject(CString(field->FieldName() == CString(u"ID") ? e.Id : e.Name));
  };
  // Answers the reverse question only: given a Name it returns the matching ID. It ignores the
  // field names passed in, so a key such as "c1" matches nothing and leaves the value null.
  lookup.OnLookupValue = [&](TCustomVirtualDataset*, const CString&, const CObject& keys, const CString&, CObject& value) {
    for (const Entry& e : calendars)
      if (keys.ToString() == CString(e.Name)) value = CObject(CString(e.Id));
  };
  lookup.Open();
  auto* name = AddField(u"CalendarName", ftWideString);
  name->SetFieldKind(fkLookup);
  name->SetLookupDataSet(&lookup);
  name->SetKeyFields(CString(u"Calendar"));
  name->SetLookupKeyFields(CString(u"ID"));
  name->SetLookupResultField(CString(u"Name"));
  Ds->Open();
  IDataModel* model = Ds->DataModel().get();
  Ref<IDataModelColumn> column = Column(u"CalendarName");
  EXPECT_TRUE(model->GetFieldProperties(column.get(), Rows[0].get())->get_HasPickList());
  // The list holds the result field of each lookup record in record order, so item 1 is "Night".
  Ref<IList> texts = model->PickList(column.get(), Rows[0].get());
  ASSERT_TRUE(texts);
  ASSERT_EQ(texts->Count(), 2);
  EXPECT_EQ(texts->get_Item(1).ToString(), CString(u"Night"));
  Ds->Edit();
  // A text written to the lookup column is turned into its key, and the key goes to the key field:
  // "Night" gives "c2" in Calendar.
  model->SetFieldValue(column.get(), Rows[0].get(), Text(u"Night"));
  EXPECT_EQ(Calendar->AsString(), CString(u"c2"));
  Ds->Cancel();
}

struct ListChangedLog {
  std::vector<TObject*> Senders;
  void On(TObject* sender, ListChangedEventArgs*) { Senders.push_back(sender); }
};

TEST_F(DatasetDataModelTest, ListChangedIsCalledWithTheDatasetAsSenderUntilCleared) {
  ListChangedLog log;
  Ds->SetListChanged(ListChangedEventHandlerProc::Of<&ListChangedLog::On>(&log));
  // The dataset is not open here: row changes are forwarded in the closed state as well.
  Ds->DataModel()->Add(Text(u"D"), CObject(), 2);
  ASSERT_EQ(log.Senders.size(), 1u);
  // The sender is replaced on the way, so a listener sees the dataset and not the model or its
  // view.
  EXPECT_EQ(log.Senders[0], static_cast<TObject*>(Ds.get()));
  Ds->SetListChanged({});
  Ds->DataModel()->Add(Text(u"E"), CObject(), 2);
  EXPECT_EQ(log.Senders.size(), 1u);
}

TEST_F(DatasetDataModelTest, ModelAnswersTheDatasetsInterfaces) {
  Ref<IInterfaceComponentReference> reference = Query<IInterfaceComponentReference>(Ds->DataModel());
  ASSERT_TRUE(reference);
  EXPECT_EQ(reference->GetComponent(), static_cast<TObject*>(Ds.get()));
  Ref<IVirtualDatasetColumns> columns = Query<IVirtualDatasetColumns>(Ds->DataModel());
  ASSERT_TRUE(columns);
  // Reached through the model's interface but run by the dataset, which gives the model one column
  // for each of its three fields without being opened.
  columns->UpdateColumns();
  EXPECT_EQ(Ds->DataModel()->get_Columns()->Count(), 3);
}

TEST_F(DatasetDataModelTest, CopyStructureTakesLevelsAndColumnClones) {
  auto source = MakeRef<testing::MapModel>();
  source->AddPropertyColumn(u"Start");
  Ds->CopyStructure(source.get());
  EXPECT_EQ(Ds->LevelCount(), -1);
  // The copied column is the only one, although the dataset itself has three fields.
  ASSERT_EQ(Ds->DataModel()->get_Columns()->Count(), 1);
  EXPECT_EQ(Column(u"Start")->get_Name(), CString(u"Start"));
  // The column must be a separate object, so that changing it does not touch the source model.
  EXPECT_NE(Column(u"Start").get(), source->get_Columns()->get_Column(0).get());
}

TEST_F(DatasetDataModelTest, StoresTheModelColumnsWithTheComponentAndReadsThemBack) {
  StartDataModelUnit();  // stored columns are recreated by class name
  // Opening builds the columns, so there is something to store.
  Ds->Open();
  std::string form;
  platform::TWriter(form).WriteProperties(*Ds);
  platform::TReader reader(form);
  EXPECT_EQ(reader.ReadPropName(), u"DataModel");
  EXPECT_EQ(reader.ReadWideString(),
            u"<DataModel><Columns><Item type=\"DataModelColumn\"><Name>ID</Name><DataType>Int32</DataType></Item>"
            u"<Item><Name>Description</Name><DataType>String</DataType></Item>"
            u"<Item><Name>Calendar</Name><DataType>String</DataType></Item></Columns></DataModel>\r\n");

  // A form holding the same fields, Calendar now an integer: the stored column keeps its type.
  TVirtualDatasetDataModel copy(nullptr);
  for (auto [name, type] : {std::pair{u"ID", ftInteger}, {u"Description", ftWideString}, {u"Calendar", ftInteger}}) {
    auto* field = new TField(nullptr, type);
    field->SetFieldName(CString(name));
    field->SetDataSet(&copy);
  }
  // The stored columns are read before the first opening, so Open finds a column for every field
  // and has none to create.
  platform::TReader(form).ReadProperties(copy);
  Ref<IDataModelColumn> stored = copy.DataModel()->get_Columns()->FindColumn(CString(u"Calendar"));
  copy.Open();
  Ref<IDataModelColumnCollection> columns = copy.DataModel()->get_Columns();
  ASSERT_EQ(columns->Count(), 3);
  // The same object as before the opening: the column was matched to its field and kept. Rebuilt
  // from the integer field, its type would be Int32.
  EXPECT_EQ(columns->get_Column(2).get(), stored.get());
  EXPECT_EQ(columns->get_Column(2)->get_DataType(), Type(System_String));
  StopDataModelUnit();
}

TEST_F(DatasetDataModelTest, PublishesLevelCount) {
  StartDataModelUnit();
  Ref<PropertyInfo_> levelCount = Type::FromObject(Ds.get()).GetProperty(CString(u"LevelCount"));
  ASSERT_TRUE(levelCount);
  levelCount->SetValue(CObject::FromObject(Ds.get()), CObject(2));
  EXPECT_EQ(Ds->LevelCount(), 2);
  // The model follows the level count of its dataset: with 2 instead of the default -1 it is no
  // longer self-referencing.
  EXPECT_FALSE(Ds->DataModel()->get_IsSelfReferencing());
  StopDataModelUnit();
}

TEST_F(DatasetDataModelTest, ModelOutlivingItsDatasetActsOnItsOwn) {
  Ds->Open();
  // This reference keeps the model alive after the dataset is gone.
  Ref<IDataModel> model = Ds->DataModel();
  Ds.reset();
  EXPECT_EQ(model->get_Rows()->Count(), 0);  // closing cleared it
  Ref<IDataRow> row = model->AddNew(nullptr, 2);
  model->get_DefaultCurrencyManager()->set_Current(0);  // no handler of the dataset is left
  // Editing and removing were routed through the dataset before; now the model has to carry them
  // out alone.
  model->BeginEdit(row.get());
  model->EndEdit(row.get());
  model->Remove(row.get());
  EXPECT_EQ(model->get_Rows()->Count(), 0);
  // The interfaces belonged to the dataset, so the query comes back empty once it is destroyed.
  EXPECT_FALSE(Query<IInterfaceComponentReference>(model));
}

}  // namespace
}  // namespace zelqo
