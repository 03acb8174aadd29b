#include "data/TListDataset.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/dataset/TDataSource.h"
#include "framework/collections/CArrayList.h"
#include "framework/componentmodel/ObservableCollection.h"
#include "framework/reflection/ClassRegistration.h"
#include "data/testing/ErrorMessage.h"

namespace zelqo {
namespace {

using testing::MessageOf;

class TPerson : public TBaseInterfacedObject {
 public:
  TPerson() = default;
  TPerson(const char16_t* name, int32_t age, int32_t id = 0) : Name(name), Age(age), Id(id) {}
  CString Name;
  int32_t Age = 0;
  int32_t Id = 0;
  int32_t get_Id() const { return Id; }
};

// Published: an event, a Type property (no field type) and an integer, in name order.
class TEventful : public TBaseInterfacedObject {
 public:
  Type Alpha = Type(System_Int32);
  int32_t Beta = 7;
};

class TBare : public TBaseInterfacedObject {};

CObject Item(const Ref<TBaseInterfacedObject>& object) { return CObject(Ref<IBaseInterface>(object)); }

// Supplies new people and counts the calls.
struct PersonFactory {
  int Calls = 0;
  Ref<TPerson> Last;
  void AddingNew(TObject*, AddingNewEventArgs* e) {
    ++Calls;
    Last = MakeRef<TPerson>();
    e->SetNewObject(Item(Last));
  }
};

// A list dataset "lds" over an observable list of three people.
class ListDatasetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterClass<TPerson, TObject>()
        .Property(u"Name", &TPerson::Name, &TPerson::Name)
        .Property(u"Age", &TPerson::Age, &TPerson::Age)
        .Property(u"Id", &TPerson::get_Id);
    RegisterClass<TEventful, TObject>()
        .Event(u"OnChange")
        .Property(u"Alpha", &TEventful::Alpha, &TEventful::Alpha)
        .Property(u"Beta", &TEventful::Beta, &TEventful::Beta);
    RegisterClass<TBare, TObject>();
    for (auto [name, age, id] : {std::tuple{u"Ann", 30, 1}, {u"Ann", 40, 2}, {u"Bob", 40, 3}})
      People->Add(Item(MakeRef<TPerson>(name, age, id)));
    Ds = std::make_unique<TListDataset>(nullptr);
    Ds->SetName(u"lds");
    Ds->SetDataList(People);
  }
  void TearDown() override {
    Ds.reset();
    UnregisterClass<TBare>();
    UnregisterClass<TEventful>();
    UnregisterClass<TPerson>();
  }

  TPerson* Person(int32_t i) { return dynamic_cast<TPerson*>(People->get_Item(i).ToInterface()->GetObject()); }
  TField* Field(const char16_t* name) { return Ds->FieldByName(CString(name)); }

  Ref<ObservableCollection> People = MakeRef<ObservableCollection>();
  std::unique_ptr<TListDataset> Ds;
};

TEST_F(ListDatasetTest, FieldsComeFromTheFirstItemsPublishedProperties) {
  Ds->Open();
  ASSERT_EQ(Ds->FieldCount(), 3);
  struct Expected {
    const char16_t* Name;
    TFieldType Type;
    int32_t Size;
  };
  const Expected expected[] = {{u"Age", ftInteger, 0}, {u"Id", ftInteger, 0}, {u"Name", ftWideString, 2500}};
  for (int32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(Ds->Fields(i)->FieldName(), CString(expected[i].Name));
    EXPECT_EQ(Ds->Fields(i)->DataType(), expected[i].Type) << i;
    EXPECT_EQ(Ds->Fields(i)->Size(), expected[i].Size) << i;
  }
  std::vector<std::u16string> names;
  for (Ds->First(); !Ds->Eof(); Ds->Next()) names.push_back(Field(u"Name")->AsString().ToNativeString());
  EXPECT_EQ(names, (std::vector<std::u16string>{u"Ann", u"Ann", u"Bob"}));
  Ds->Close();
  EXPECT_EQ(Ds->FieldCount(), 0);  // made for the open, gone with it
}

TEST_F(ListDatasetTest, AnEmptyListTakesItsFieldsFromAPrototype) {
  auto empty = MakeRef<ObservableCollection>();
  Ds->SetDataList(empty);
  Ds->TakeFieldsFrom(Item(MakeRef<TPerson>()));
  Ds->Open();
  EXPECT_EQ(Ds->FieldCount(), 3);
  EXPECT_NE(Field(u"Name"), nullptr);
  EXPECT_TRUE(Ds->IsEmpty());
  Ds->Close();
  // Taken once: a later prototype of another type changes nothing.
  Ds->TakeFieldsFrom(Item(MakeRef<TEventful>()));
  Ds->SetDataList(People);
  Ds->Open();
  EXPECT_EQ(Field(u"Name")->AsString(), CString(u"Ann"));
}

TEST_F(ListDatasetTest, AReadOnlyPropertyGivesAReadOnlyFieldThatStillShowsItsValue) {
  Ds->Open();
  TField* id = Field(u"Id");
  EXPECT_TRUE(id->ReadOnly());
  EXPECT_FALSE(Field(u"Age")->ReadOnly());
  Ds->SetRecNo(2);
  EXPECT_EQ(id->AsInteger(), 2);
  Ds->Edit();
  EXPECT_EQ(MessageOf([&] { id->SetAsInteger(9); }), u"lds: Field 'Id' cannot be modified");
  Ds->Cancel();
}

TEST_F(ListDatasetTest, EditingWritesTheChangedFieldsIntoTheItem) {
  Ds->Open();
  Ds->SetRecNo(3);
  Ds->Edit();
  Field(u"Age")->SetAsInteger(41);
  Ds->Post();
  EXPECT_EQ(Person(2)->Age, 41);
  EXPECT_EQ(Person(2)->Name, CString(u"Bob"));
}

TEST_F(ListDatasetTest, AppendingCallsAddingNewOnceAndAddsTheItemLast) {
  PersonFactory factory;
  Ds->AddingNew = AddingNewEventHandler::Of<&PersonFactory::AddingNew>(&factory);
  Ds->Open();
  Ds->Append();
  Field(u"Name")->SetAsString(u"Cy");
  Field(u"Age")->SetAsInteger(5);
  Ds->Post();
  EXPECT_EQ(factory.Calls, 1);
  ASSERT_EQ(People->Count(), 4);
  EXPECT_EQ(Person(3), factory.Last.get());
  EXPECT_EQ(factory.Last->Name, CString(u"Cy"));
  EXPECT_EQ(factory.Last->Age, 5);
  EXPECT_EQ(Ds->RecNo(), 4);
}

TEST_F(ListDatasetTest, InsertingPutsTheItemBeforeTheCurrentOne) {
  PersonFactory factory;
  Ds->AddingNew = AddingNewEventHandler::Of<&PersonFactory::AddingNew>(&factory);
  Ds->Open();
  Ds->SetRecNo(2);
  Ds->Insert();
  Field(u"Name")->SetAsString(u"Di");
  Ds->Post();
  EXPECT_EQ(Person(1), factory.Last.get());
  EXPECT_EQ(Ds->RecNo(), 2);
  EXPECT_EQ(Field(u"Name")->AsString(), CString(u"Di"));
}

TEST_F(ListDatasetTest, InsertingWithoutAddingNewIsSilentlyCancelled) {
  Ds->Open();
  EXPECT_THROW(Ds->Append(), EAbort);
  EXPECT_EQ(Ds->State(), dsBrowse);
  EXPECT_EQ(People->Count(), 3);
}

TEST_F(ListDatasetTest, DeletingRemovesTheItem) {
  int deleteEvents = 0;
  Ds->OnDeleteRecord = [&](TCustomVirtualDataset*, int32_t) { ++deleteEvents; };
  Ds->Open();
  Ds->SetRecNo(2);
  Ds->Delete();
  ASSERT_EQ(People->Count(), 2);
  EXPECT_EQ(Person(1)->Name, CString(u"Bob"));
  EXPECT_EQ(deleteEvents, 0);
  EXPECT_EQ(Field(u"Name")->AsString(), CString(u"Bob"));
}

TEST_F(ListDatasetTest, LocateWithTwoKeysMatchesOnlyAnItemEqualOnBoth) {
  Ds->Open();
  struct Case {
    const char16_t* Name;
    int32_t Age;
    bool Found;
    int32_t RecNo;
  };
  for (Case c : {Case{u"Ann", 40, true, 2}, Case{u"Bob", 30, false, 2}, Case{u"Bob", 40, true, 3}}) {
    const CObject values = CObject::FromArray({CObject(CString(c.Name)), CObject(c.Age)});
    EXPECT_EQ(Ds->Locate(CString(u"Name;Age"), values, 0), c.Found) << c.Age;
    EXPECT_EQ(Ds->RecNo(), c.RecNo) << c.Age;
  }
  // Equality is by kind: a text never equals a number.
  EXPECT_FALSE(Ds->Locate(CString(u"Age"), CObject(CString(u"30")), 0));
  EXPECT_TRUE(Ds->Locate(CString(u"Age"), CObject(30), 0));
  EXPECT_EQ(Ds->RecNo(), 1);
  EXPECT_THROW(Ds->Locate(CString(u"Name;Nope"), CObject(), 0), FieldNotFoundException);
  EXPECT_EQ(MessageOf([&] { Ds->Locate(CString(u"Nope"), CObject(1), 0); }), u"Nope");
}

TEST_F(ListDatasetTest, LocateWorksBeforeAnyValueWasRead) {
  auto* name = new TField(nullptr, ftWideString);
  name->SetFieldName(CString(u"Name"));
  name->SetDataSet(Ds.get());
  Ds->Open();
  EXPECT_TRUE(Ds->Locate(CString(u"Name"), CObject(CString(u"Bob")), 0));
  EXPECT_EQ(Ds->RecNo(), 3);
}

TEST_F(ListDatasetTest, AnItemClassWithAPublishedEventBuildsItsFieldsInStep) {
  auto items = MakeRef<CArrayList>();
  items->Add(Item(MakeRef<TEventful>()));
  Ds->SetDataList(items);
  Ds->Open();
  ASSERT_EQ(Ds->FieldCount(), 1);  // the event and the Type property make none
  EXPECT_EQ(Ds->Fields(0)->FieldName(), CString(u"Beta"));
  EXPECT_EQ(Ds->Fields(0)->AsInteger(), 7);
}

TEST_F(ListDatasetTest, Errors) {
  Ds->SetDataList(nullptr);
  EXPECT_EQ(MessageOf([&] { Ds->Open(); }), u"lds: DataList property not set, cannot open Dataset.");
  EXPECT_FALSE(Ds->Active());

  auto bare = MakeRef<CArrayList>();
  bare->Add(Item(MakeRef<TBare>()));
  Ds->SetDataList(bare);
  EXPECT_EQ(MessageOf([&] { Ds->Open(); }), u"Type does not contain any properties");
  EXPECT_THROW(Ds->Open(), ArgumentException);
}

TEST_F(ListDatasetTest, APersistentFieldWithoutAPropertyFailsWithItsName) {
  auto* field = new TField(nullptr, ftInteger);
  field->SetFieldName(CString(u"Height"));
  field->SetDataSet(Ds.get());
  Ds->Open();
  EXPECT_THROW(field->AsInteger(), PropertyNotFoundException);
  EXPECT_EQ(MessageOf([&] { field->AsInteger(); }), u"Height");
}

TEST_F(ListDatasetTest, DataPropertyNameChangesOnlyWhileClosed) {
  Ds->Open();
  EXPECT_THROW(Ds->SetDataPropertyName(CString(u"Items")), EDatabaseError);
  Ds->Close();
  Ds->SetDataPropertyName(CString(u"Items"));
  EXPECT_EQ(Ds->DataPropertyName(), CString(u"Items"));
}

TEST_F(ListDatasetTest, AChangeOfTheObservableListReReadsTheIdleDataset) {
  Ds->Open();
  EXPECT_EQ(Field(u"Name")->AsString(), CString(u"Ann"));
  People->set_Item(0, Item(MakeRef<TPerson>(u"Eve", 20)));
  EXPECT_EQ(Field(u"Name")->AsString(), CString(u"Eve"));
}

TEST_F(ListDatasetTest, AListChangeWhileEditingKeepsThePendingValue) {
  Ds->Open();
  Ds->Edit();
  Field(u"Name")->SetAsString(u"Pending");
  People->Add(Item(MakeRef<TPerson>(u"Fay", 1)));
  EXPECT_EQ(Field(u"Name")->AsString(), CString(u"Pending"));
  Ds->Post();
  EXPECT_EQ(Person(0)->Name, CString(u"Pending"));
}

TEST_F(ListDatasetTest, ReplacingTheListMovesTheSubscription) {
  Ds->Open();
  auto others = MakeRef<ObservableCollection>();
  others->Add(Item(MakeRef<TPerson>(u"Gus", 2)));
  Ds->SetDataList(others);
  Ds->First();
  EXPECT_EQ(Field(u"Name")->AsString(), CString(u"Gus"));
  People->set_Item(0, Item(MakeRef<TPerson>(u"Hal", 3)));  // the old list no longer reaches it
  EXPECT_EQ(Field(u"Name")->AsString(), CString(u"Gus"));
  others->set_Item(0, Item(MakeRef<TPerson>(u"Ivy", 4)));
  EXPECT_EQ(Field(u"Name")->AsString(), CString(u"Ivy"));
}

// A master dataset whose records hold lists in the interface field "Items": the first an
// empty list, the second the people.
TEST_F(ListDatasetTest, AMasterThatLaterSuppliesItemsReopensTheDetailOnceWithFields) {
  std::vector<Ref<IList>> lists{MakeRef<CArrayList>(), People};
  TVirtualDataset master(nullptr);
  auto* items = new TField(nullptr, ftInterface);
  items->SetFieldName(CString(u"Items"));
  items->SetDataSet(&master);
  master.OnGetRecordCount = [&](TCustomVirtualDataset*, int32_t& count) { count = 2; };
  master.OnGetFieldValue = [&](TCustomVirtualDataset*, TField*, int32_t index, CObject& value) {
    value = CObject(Query<IBaseInterface>(lists[static_cast<size_t>(index)]));
  };
  TDataSource source(nullptr);
  source.SetDataSet(&master);
  master.Open();

  Ds->SetDataList(nullptr);
  Ds->SetMasterSource(&source);
  Ds->SetDataPropertyName(CString(u"Items"));
  int opens = 0;
  Ds->AfterOpen = [&](TDataSet*) { ++opens; };
  Ds->Open();
  EXPECT_EQ(Ds->FieldCount(), 0);
  EXPECT_EQ(Ds->RecordCount(), 0);
  master.Next();
  EXPECT_EQ(opens, 2);
  ASSERT_EQ(Ds->FieldCount(), 3);
  EXPECT_EQ(Ds->RecordCount(), 3);
  EXPECT_EQ(Field(u"Name")->AsString(), CString(u"Ann"));
  master.Prior();  // back to the empty list: no reopen, no records
  EXPECT_EQ(opens, 2);
  EXPECT_EQ(Ds->RecordCount(), 0);
  Ds->SetMasterSource(nullptr);
}

}  // namespace
}  // namespace zelqo
