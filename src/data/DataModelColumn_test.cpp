/*
 * Tests a column's maps, storage and cloning, then the collection that numbers columns and finds
 * them by name, and last the creator hook that models ask for their collection. Storage tests pass
 * through RoundTrip, which turns the written lines into the input of a second column, so one test
 * can check both the stored text and what is read from it. Tests that register a class or install
 * a creator undo it themselves, because that state is shared by the whole process.
 */
#include "data/DataModelColumn.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "data/ColumnCollectionCreator.h"
#include "data/DataModelColumnCollection.h"
#include "data/TDataModel.h"
#include "framework/componentmodel/testing/ChangeRecorder.h"
#include "framework/componentmodel/testing/FakeSerializationInfo.h"
#include "framework/reflection/Assembly.h"
#include "framework/reflection/ClassRegistration.h"
#include "framework/system/CException.h"
#include "platform/TFiler.h"

namespace zelqo {
namespace {

// A null argument leaves that text unset, so a test can build a map with either text, both or
// neither.
Ref<IColumnMap> Map(const char16_t* propertyName, const char16_t* expression) {
  return MakeRef<TColumnMap>(propertyName ? CString(propertyName) : CString(),
                             expression ? CString(expression) : CString());
}

// Writes column, then reads the written values into a new column.
Ref<DataModelColumn> RoundTrip(DataModelColumn& column, std::vector<std::string>* written = nullptr) {
  auto out = MakeRef<FakeSerializationInfo>();
  column.GetObjectData(*out, nullptr);
  auto in = MakeRef<FakeSerializationInfo>();
  for (const std::string& line : out->Written) {
    // Splits at the first equals sign only: Map1==min(childs(Start)) gives the key Map1 and the
    // value =min(childs(Start)), which keeps the mark of an expression.
    const size_t eq = line.find('=');
    in->Stored[line.substr(0, eq)] = line.substr(eq + 1);
  }
  if (written) *written = out->Written;
  auto back = MakeRef<DataModelColumn>();
  back->SetObjectData(*in, nullptr);
  return back;
}

TEST(DataModelColumnMaps, SettingAMapPadsTheListAndNotifiesOnce) {
  auto column = MakeRef<DataModelColumn>();
  EXPECT_EQ(column->MapCount(), 0);
  EXPECT_EQ(column->get_ColumnMap(0), nullptr);
  ChangeRecorder recorder;
  recorder.ListenToProperties(column.get());
  // Level 3 on an empty list adds four slots, of which 0 to 2 stay empty, hence the map count of 4
  // below.
  column->set_ColumnMap(3, Map(u"Start", nullptr));
  column->set_ColumnMap(3, Map(u"Start", nullptr));  // equal: nothing
  column->set_ColumnMap(7, nullptr);                 // nil beyond the list: nothing
  EXPECT_EQ(column->MapCount(), 4);
  EXPECT_EQ(column->get_ColumnMap(1), nullptr);
  // The row type overload only casts to a level, so both calls must reach the same map object.
  EXPECT_EQ(column->get_ColumnMap(RowType_Child).get(), column->get_ColumnMap(3).get());
  column->set_Name(CString(u"Start"));
  column->set_Name(CString(u"Start"));
  // Five calls were made since the recorder began to listen, but only the first map and the first
  // name changed anything.
  EXPECT_EQ(recorder.Log(), (std::vector<std::string>{"ColumnMap", "Name"}));
  recorder.Stop();
}

TEST(DataModelColumnStorage, MapsAreWrittenAndReadBack) {
  auto column = MakeRef<DataModelColumn>();
  column->set_Name(CString(u"Start"));
  column->set_DataType(Type(System_Double));
  column->set_ColumnMap(0, Map(u"Start", nullptr));
  column->set_ColumnMap(1, Map(nullptr, u"min(childs(Start))"));
  std::vector<std::string> written;
  Ref<DataModelColumn> back = RoundTrip(*column, &written);
  // In the last line the first equals sign ends the key and the second marks the value as an
  // expression.
  EXPECT_EQ(written, (std::vector<std::string>{"Name=Start", "DataType=Double", "MapCount=2", "Map0=Start",
                                               "Map1==min(childs(Start))"}));
  EXPECT_EQ(back->get_Name(), CString(u"Start"));
  EXPECT_TRUE(back->get_DataType() == Type(System_Double));
  ASSERT_EQ(back->MapCount(), 2);
  EXPECT_EQ(back->get_ColumnMap(0)->get_PropertyName(), CString(u"Start"));
  EXPECT_EQ(back->get_ColumnMap(1)->get_Expression(), CString(u"min(childs(Start))"));
}

TEST(DataModelColumnStorage, EdgeFormsOfMaps) {
  auto column = MakeRef<DataModelColumn>();
  column->set_Name(CString(u"X"));
  std::vector<std::string> written;
  RoundTrip(*column, &written);
  // A column without maps writes no map count at all, and reading such a store must still succeed.
  EXPECT_EQ(written, (std::vector<std::string>{"Name=X", "DataType=Unknown"}));

  column->set_ColumnMap(0, Map(u"P", u"1 + 1"));  // both set: stored as a property map
  column->set_ColumnMap(2, Map(nullptr, nullptr));  // neither: no key
  Ref<DataModelColumn> back = RoundTrip(*column, &written);
  // The count covers slots, not stored maps: slot 1 is padding and slot 2 holds a map without
  // text, so of the three only Map0 gets a key.
  EXPECT_EQ(written, (std::vector<std::string>{"Name=X", "DataType=Unknown", "MapCount=3", "Map0=P"}));
  EXPECT_EQ(back->get_ColumnMap(0)->get_PropertyName(), CString(u"P"));
  // The expression was dropped on writing, because a property name takes its place in the single
  // stored value.
  EXPECT_TRUE(CString::IsNullOrEmpty(back->get_ColumnMap(0)->get_Expression()));
  // A map with no text comes back as no map, so the round trip does not keep the difference
  // between the two.
  EXPECT_EQ(back->get_ColumnMap(2), nullptr);
}

TEST(DataModelColumnStorage, ACountBeyondTheStoredValuesIsAReadError) {
  // The store holds three values, so 4 is the smallest count that must be refused. The huge count
  // shows that the check comes before the loop, and -1 covers the lower bound.
  for (const char* count : {"2000000000", "-1", "4"}) {
    SCOPED_TRACE(count);
    auto in = MakeRef<FakeSerializationInfo>();
    in->Stored = {{"Name", "X"}, {"DataType", "Int32"}, {"MapCount", count}};
    auto column = MakeRef<DataModelColumn>();
    try {
      column->SetObjectData(*in, nullptr);
      ADD_FAILURE() << "read";
    } catch (const platform::EReadError& e) {
      EXPECT_STREQ(e.what(), "Stream read error");
    }
  }
}

class TStoredKind : public TSerializableObject {};

TEST(DataModelColumnStorage, DataTypeOfARegisteredClassIsReadBackByItsName) {
  // The stored form is only the class name, so the class has to be registered before the column is
  // read back.
  RegisterClass<TStoredKind, TSerializableObject>();
  Assembly::RegisterClass<TStoredKind>();
  auto column = MakeRef<DataModelColumn>();
  column->set_Name(CString(u"Owner"));
  column->set_DataType(Type::FromClass<TStoredKind>());
  Ref<DataModelColumn> back = RoundTrip(*column);
  EXPECT_TRUE(back->get_DataType() == Type::FromClass<TStoredKind>());
  // Undone in reverse order, so that no later test finds the class.
  Assembly::UnRegisterClass<TStoredKind>();
  UnregisterClass<TStoredKind>();

  auto unknown = MakeRef<FakeSerializationInfo>();
  unknown->Stored["Name"] = "Y";
  unknown->Stored["DataType"] = "NoSuchType";
  // A type name that cannot be resolved raises an exception out of SetObjectData instead of
  // leaving the column with an unknown type.
  EXPECT_THROW(MakeRef<DataModelColumn>()->SetObjectData(*unknown, nullptr), ArgumentOutOfRangeException);
}

TEST(DataModelColumnStorage, CloneCopiesMapsButNotThePlace) {
  auto column = MakeRef<DataModelColumn>();
  column->set_Name(CString(u"Start"));
  // Set to something other than the default, so that the 0 expected of the copy proves the index
  // was not carried over.
  column->set_Index(4);
  column->set_ColumnMap(2, Map(nullptr, u"1"));
  Ref<IDataModelColumn> copy = Query<IDataModelColumn>(column->Clone().ToInterface());
  EXPECT_EQ(copy->get_Name(), CString(u"Start"));
  EXPECT_EQ(copy->get_Index(), 0);
  ASSERT_TRUE(copy->get_ColumnMap(2));
  // The copy must own a separate map object with the same text, or editing one column's map would
  // change the other's.
  EXPECT_NE(copy->get_ColumnMap(2).get(), column->get_ColumnMap(2).get());
  EXPECT_EQ(copy->get_ColumnMap(2)->get_Expression(), CString(u"1"));
}

TEST(DataModelColumnStorage, ColumnClassIsRegisteredWhileTheUnitRuns) {
  // Two starts and one stop leave the class registered; only the second stop, which brings the
  // count to zero, removes it.
  StartDataModelUnit();
  StartDataModelUnit();
  StopDataModelUnit();
  Ref<TBaseInterfacedObject> made = Assembly::CreateInstance(CString(u"DataModelColumn"));
  EXPECT_NE(dynamic_cast<DataModelColumn*>(made.get()), nullptr);
  StopDataModelUnit();
  EXPECT_FALSE(Assembly::CreateInstance(CString(u"DataModelColumn")));
}

TEST(DataModelColumnCollection, NumbersColumnsAfterEveryChange) {
  auto model = MakeRef<TDataModel>();
  Ref<IDataModelColumnCollection> columns = model->get_Columns();
  auto add = [](const char16_t* name) {
    auto column = MakeRef<DataModelColumn>();
    column->set_Name(CString(name));
    return CObject(Ref<IDataModelColumn>(column));
  };
  columns->Add(add(u"B"));
  // Inserting in front moves B from 0 to 1, so the test fails if only the new column is numbered.
  columns->Insert(0, add(u"A"));
  EXPECT_EQ(columns->get_Column(0)->get_Index(), 0);
  EXPECT_EQ(columns->get_Column(1)->get_Index(), 1);
  EXPECT_EQ(columns->get_Column(1)->get_DataModel(), static_cast<IDataModel*>(model.get()));
  EXPECT_EQ(columns->FindColumn(CString(u"B")).get(), columns->get_Column(1).get());
  // Names are matched by case: b does not find B.
  EXPECT_EQ(columns->FindColumn(CString(u"b")), nullptr);

  auto other = MakeRef<TDataModel>();
  TDataModel::CopyColumns(model.get(), other.get());
  ASSERT_EQ(other->get_Columns()->Count(), 2);
  EXPECT_EQ(other->get_Columns()->get_Column(1)->get_Name(), CString(u"B"));
  // The copied column must belong to the second model, not to the one it was copied from.
  EXPECT_EQ(other->get_Columns()->get_Column(1)->get_DataModel(), static_cast<IDataModel*>(other.get()));
}

// FindColumn answers from a name index; whatever changes the columns or their names, it
// answers what a walk over the columns answers: the first column of that name.
TEST(DataModelColumnCollection, FindColumnFindsTheFirstColumnOfANameAfterEveryChange) {
  auto model = MakeRef<TDataModel>();
  Ref<IDataModelColumnCollection> columns = model->get_Columns();
  std::vector<Ref<DataModelColumn>> made;
  auto add = [&](const char16_t* name) {
    auto column = MakeRef<DataModelColumn>();
    column->set_Name(CString(name));
    // Keeps the column objects at hand, so that later steps can rename one directly, without the
    // collection being told.
    made.push_back(column);
    columns->Add(CObject(Ref<IDataModelColumn>(column)));
  };
  // The expected answer, worked out afresh without any index.
  auto walk = [&](const char16_t* name) -> IDataModelColumn* {
    for (int32_t i = 0; i < columns->Count(); ++i)
      if (columns->get_Column(i)->get_Name() == CString(name)) return columns->get_Column(i).get();
    return nullptr;
  };
  // The steps build on each other, so their order matters. The names in the collection go from A,
  // B, C to A, Start, C, then C, Start, C, then Start, C, then Start, Start, C, then A, Start, C,
  // and end with none.
  const struct {
    const char* Step;
    std::function<void()> Change;
  } steps[] = {
      {"three columns", [&] {
         add(u"A");
         add(u"B");
         add(u"C");
       }},
      {"a rename", [&] { made[1]->set_Name(CString(u"Start")); }},
      {"a rename to a name further on", [&] { made[0]->set_Name(CString(u"C")); }},
      {"the first of two of a name removed", [&] { columns->RemoveAt(0); }},
      {"a column of a known name inserted first", [&] {
         auto column = MakeRef<DataModelColumn>();
         column->set_Name(CString(u"Start"));
         made.push_back(column);
         columns->Insert(0, CObject(Ref<IDataModelColumn>(column)));
       }},
      {"renamed back", [&] { made.back()->set_Name(CString(u"A")); }},
      {"cleared", [&] { columns->Clear(); }},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.Step);
    step.Change();
    // All names are looked up after each step, including ones no longer present, so an index entry
    // left over from an earlier step would show. The lower-case start checks that case still
    // counts.
    for (const char16_t* name : {u"A", u"B", u"C", u"Start", u"start", u""})
      EXPECT_EQ(columns->FindColumn(CString(name)).get(), walk(name)) << CString(name).ToUtf8();
  }
}

// Returns the same kind of collection as the default path, so only the call count tells which path
// a model took.
class CountingCreator : public ColumnCollectionCreator {
 public:
  int Calls = 0;
  Ref<IDataModelColumnCollection> CreateDataModelColumnCollection(const Ref<IDataModel>& dataModel) override {
    ++Calls;
    return MakeRef<DataModelColumnCollection>(dataModel.get());
  }
};

// At namespace scope because the source is a plain function pointer and cannot carry an object
// local to a test.
CountingCreator TheCreator;
ColumnCollectionCreator* CreatorSource() { return &TheCreator; }

TEST(DataModelColumnCollection, AnInstalledCreatorMakesEveryModelsColumns) {
  SetColumnCollectionCreatorSource(&CreatorSource);
  auto model = MakeRef<TDataModel>();
  // Removed as soon as the model exists: the creator is asked only during construction, and other
  // tests must not find it installed.
  SetColumnCollectionCreatorSource(nullptr);
  EXPECT_EQ(TheCreator.Calls, 1);
  EXPECT_EQ(model->get_Columns()->get_DataModel(), static_cast<IDataModel*>(model.get()));
  auto plain = MakeRef<TDataModel>();
  // Still 1, so the second model got its collection without the creator.
  EXPECT_EQ(TheCreator.Calls, 1);
  EXPECT_NE(dynamic_cast<DataModelColumnCollection*>(plain->get_Columns().get()), nullptr);
}

}  // namespace
}  // namespace zelqo
