/*
 * Drives a virtual dataset purely through its events, with a plain vector of rows as the store
 * behind it. The handlers installed by the fixture read that vector at the time of each call, so a
 * test changes the records by changing Rows, and each value request is tallied in Asked to tell a
 * buffered value from a fetched one. The dataset starts closed; tests replace handlers or add
 * fields first and then open it. Record numbers count from 1 and indexes from 0. A derived fixture
 * at the end adds a calculated field and a posting handler that stores the ID.
 */
#include "data/TVirtualDataset.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "data/DataModelColumn.h"
#include "data/dataset/TDataSource.h"
#include "framework/reflection/ClassRegistration.h"
#include "framework/reflection/PropertyInfo.h"
#include "framework/system/Type.h"
#include "data/testing/ErrorMessage.h"

namespace zelqo {
namespace {

using testing::MessageOf;

// A virtual dataset named "vd" over rows of (ID, Name), counting every value request.
class VirtualDatasetTest : public ::testing::Test {
 protected:
  struct Row {
    int32_t Id;
    std::u16string Name;
  };

  void SetUp() override {
    Ds = std::make_unique<TVirtualDataset>(nullptr);
    Ds->SetName(u"vd");
    Id = new TField(nullptr, ftInteger);
    Id->SetFieldName(u"ID");
    Id->SetDataSet(Ds.get());
    Name = new TField(nullptr, ftWideString);
    Name->SetFieldName(u"Name");
    Name->SetDataSet(Ds.get());
    Ds->OnGetRecordCount = [this](TCustomVirtualDataset*, int32_t& count) { count = static_cast<int32_t>(Rows.size()); };
    Ds->OnGetFieldValue = [this](TCustomVirtualDataset*, TField* f, int32_t index, CObject& value) {
      // Counted before the range check, so a request for an index without a row shows up in the
      // tally too.
      ++Asked[{f->FieldName().ToNativeString(), index}];
      if (index < 0 || index >= static_cast<int32_t>(Rows.size())) return;
      const Row& r = Rows[static_cast<size_t>(index)];
      // Any field not called ID gets the Name text, whatever its name. Tests that add further
      // fields, such as the blob one, rely on this.
      if (f->FieldName().ToNativeString() == u"ID")
        value = CObject(r.Id);
      else
        value = CObject(CString(r.Name));
    };
  }

  // Looking up a pair that was never asked for adds it with 0, so a check that Asked is empty has
  // to come before any call of this.
  int AskedFor(const std::u16string& field, int32_t index) { return Asked[{field, index}]; }

  // Each ID is ten times the record number, which lets a test derive the expected value from the
  // position.
  std::vector<Row> Rows{{10, u"a"}, {20, u"b"}, {30, u"c"}, {40, u"d"}};
  std::map<std::pair<std::u16string, int32_t>, int> Asked;
  std::unique_ptr<TVirtualDataset> Ds;
  TField* Id = nullptr;
  TField* Name = nullptr;
};

TEST_F(VirtualDatasetTest, WithoutRecordCountHandlerShowsNoRecords) {
  Ds->OnGetRecordCount = nullptr;
  Ds->Open();
  // With no handler the count stays at -1, not 0, yet the dataset opens and behaves as an empty
  // one that is at its start and its end at once.
  EXPECT_EQ(Ds->RecordCount(), -1);
  EXPECT_TRUE(Ds->IsEmpty());
  EXPECT_TRUE(Ds->Eof());
  EXPECT_TRUE(Ds->Bof());
  EXPECT_EQ(Ds->RecNo(), -1);
  EXPECT_EQ(Ds->Index(), -1);
  EXPECT_TRUE(Id->IsNull());
  // Reading a field without a current record must give null without a request to the handler.
  EXPECT_TRUE(Asked.empty());
}

TEST_F(VirtualDatasetTest, ValueIsAskedOncePerFetchAndAgainAfterRefetch) {
  Ds->Open();
  EXPECT_EQ(Id->AsInteger(), 10);
  EXPECT_EQ(Id->AsInteger(), 10);
  EXPECT_EQ(Name->AsString().ToNativeString(), u"a");
  // Two reads of ID made one request; the second was answered from the buffer.
  EXPECT_EQ(AskedFor(u"ID", 0), 1);
  EXPECT_EQ(AskedFor(u"Name", 0), 1);
  Ds->Next();
  EXPECT_EQ(Id->AsInteger(), 20);
  Ds->Prior();  // one buffer: record 0 is fetched again
  EXPECT_EQ(Id->AsInteger(), 10);
  EXPECT_EQ(AskedFor(u"ID", 0), 2);
}

TEST_F(VirtualDatasetTest, UnsetValueReadsAsNull) {
  // A handler that leaves the value alone means null, and null reads as 0 or as empty text through
  // the typed accessors.
  Ds->OnGetFieldValue = [](TCustomVirtualDataset*, TField*, int32_t, CObject&) {};
  Ds->Open();
  EXPECT_TRUE(Id->IsNull());
  EXPECT_EQ(Id->AsInteger(), 0);
  EXPECT_EQ(Name->AsString().ToNativeString(), u"");
}

TEST_F(VirtualDatasetTest, IteratesAllRecordsInOrder) {
  Ds->Open();
  std::vector<int32_t> seen;
  for (Ds->First(); !Ds->Eof(); Ds->Next()) seen.push_back(Id->AsInteger());
  EXPECT_EQ(seen, (std::vector<int32_t>{10, 20, 30, 40}));
  Ds->Last();
  EXPECT_EQ(Id->AsInteger(), 40);
  EXPECT_EQ(Ds->RecNo(), 4);
}

TEST_F(VirtualDatasetTest, PostReportsAppendedAsMinusOneAndEditedByIndex) {
  std::vector<int32_t> posted;
  // An appended record has no index yet and is reported as -1. This handler stores nothing, so
  // Rows still has four entries and record 3 is the row with index 2.
  Ds->OnPostData = [&](TCustomVirtualDataset*, int32_t index) { posted.push_back(index); };
  Ds->Open();
  Ds->Append();
  Id->SetAsInteger(50);
  Ds->Post();
  Ds->SetRecNo(3);
  Ds->Edit();
  Name->SetAsString(u"x");
  Ds->Post();
  EXPECT_EQ(posted, (std::vector<int32_t>{-1, 2}));
}

TEST_F(VirtualDatasetTest, NewRecordNeverAsksForValues) {
  Ds->Open();
  // Opening may already have fetched values, so the tally starts afresh before the new record is
  // made.
  Asked.clear();
  Ds->Append();
  EXPECT_TRUE(Id->IsNull());
  EXPECT_TRUE(Asked.empty());
  Ds->Cancel();
}

TEST_F(VirtualDatasetTest, EditedValueIsReadBackUntilPost) {
  // Posting is the moment to store the pending values: the field still reads "changed" inside the
  // handler, and the index is that of the edited row.
  Ds->OnPostData = [&](TCustomVirtualDataset*, int32_t index) { Rows[static_cast<size_t>(index)].Name = Name->AsString().ToNativeString(); };
  Ds->Open();
  Ds->Edit();
  Name->SetAsString(u"changed");
  EXPECT_EQ(Name->AsString().ToNativeString(), u"changed");
  EXPECT_TRUE(Ds->Modified());
  Ds->Post();
  EXPECT_EQ(Rows[0].Name, u"changed");
  EXPECT_EQ(Name->AsString().ToNativeString(), u"changed");
  EXPECT_EQ(Ds->State(), dsBrowse);
}

TEST_F(VirtualDatasetTest, RecNoClampsToFirstAndLast) {
  struct Case {
    int32_t Set;
    int32_t Expected;
  };
  for (Case c : {Case{0, 1}, Case{-5, 1}, Case{99, 4}, Case{2, 2}}) {
    Ds->Open();
    // Starts each case from record 3, so landing on 1, 2 or 4 shows that the cursor really moved.
    Ds->SetRecNo(3);
    // Out of range numbers are not an error here: 0 and -5 go to the first record, 99 goes to the
    // last, which is 4.
    Ds->SetRecNo(c.Set);
    EXPECT_EQ(Ds->RecNo(), c.Expected) << c.Set;
    EXPECT_EQ(Id->AsInteger(), c.Expected * 10) << c.Set;
    Ds->Close();
  }
}

TEST_F(VirtualDatasetTest, RefreshAfterTheRecordsShrankUnderTheCursorLandsOnTheLastRecord) {
  Ds->Open();
  Ds->Last();
  // The cursor is on index 3 while only the indexes 0 and 1 remain, so the refresh has to pull it
  // back to record 2.
  Rows.resize(2);
  Ds->Refresh();
  EXPECT_EQ(Ds->RecNo(), 2);
  EXPECT_EQ(Id->AsInteger(), 20);
}

TEST_F(VirtualDatasetTest, IndexOutsideRangeRaisesWithDatasetName) {
  Ds->Open();
  Ds->SetIndex(3);
  EXPECT_EQ(Id->AsInteger(), 40);
  EXPECT_EQ(Ds->Index(), 3);
  // Unlike the record number, an index is not clamped: with four rows 0 to 3 are valid, and 4 or
  // -1 raises an error that starts with the dataset's name.
  EXPECT_EQ(MessageOf([&] { Ds->SetIndex(4); }), u"vd: Index out of range");
  EXPECT_EQ(MessageOf([&] { Ds->SetIndex(-1); }), u"vd: Index out of range");
  EXPECT_THROW(Ds->SetIndex(4), EVirtualDatasetError);
}

TEST_F(VirtualDatasetTest, FieldChangedTwiceKeepsPreEditOldValue) {
  Ds->Open();
  Ds->SetRecNo(2);
  Ds->Edit();
  Name->SetAsString(u"first");
  Name->SetAsString(u"second");
  // The old value is the one from before the edit, "b", and not the intermediate "first".
  EXPECT_EQ(Name->OldValue().ToString().ToNativeString(), u"b");
  EXPECT_EQ(Name->AsString().ToNativeString(), u"second");
  // A field changed twice is listed once.
  ASSERT_EQ(Ds->ModifiedFields().size(), 1u);
  EXPECT_EQ(Ds->ModifiedFields()[0], Name);
  // An unchanged field's old value is its current one.
  EXPECT_EQ(Id->OldValue().ToInteger(), 20);
  Ds->Cancel();
  EXPECT_EQ(Name->AsString().ToNativeString(), u"b");
}

TEST_F(VirtualDatasetTest, OldValueOfNewRecordIsNull) {
  Ds->Open();
  Ds->Append();
  Name->SetAsString(u"n");
  // A record that was never stored has no earlier value to give back, even after a field of it was
  // set.
  EXPECT_TRUE(Name->OldValue().IsNull());
  Ds->Cancel();
}

TEST_F(VirtualDatasetTest, CompareBookmarksOrdersAbsentLast) {
  Ds->Open();
  TBookmark first = Ds->Bookmark();
  Ds->Next();
  TBookmark second = Ds->Bookmark();
  TBookmark none;
  // An absent bookmark sorts after every real one, and two absent ones are equal.
  EXPECT_EQ(Ds->CompareBookmarks(first, none), -1);
  EXPECT_EQ(Ds->CompareBookmarks(none, first), 1);
  EXPECT_EQ(Ds->CompareBookmarks(none, none), 0);
  EXPECT_EQ(Ds->CompareBookmarks(first, second), -1);
  EXPECT_EQ(Ds->CompareBookmarks(second, first), 1);
  EXPECT_EQ(Ds->CompareBookmarks(second, second), 0);
  EXPECT_TRUE(Ds->BookmarkValid(second));
  EXPECT_FALSE(Ds->BookmarkValid(none));
  // Validity is checked against the present record count: the second bookmark stands for index 1,
  // and only index 0 is left.
  Rows.resize(1);
  EXPECT_FALSE(Ds->BookmarkValid(second));
}

TEST_F(VirtualDatasetTest, GotoBookmarkReturnsToRecord) {
  Ds->Open();
  Ds->SetRecNo(3);
  TBookmark b = Ds->Bookmark();
  Ds->First();
  Ds->GotoBookmark(b);
  EXPECT_EQ(Id->AsInteger(), 30);
}

TEST_F(VirtualDatasetTest, LocateWithoutHandlerIsFalseAndStays) {
  Ds->Open();
  Ds->SetRecNo(2);
  // Without a handler a search finds nothing, even though a row with the ID 40 exists; the dataset
  // does not scan its records itself.
  EXPECT_FALSE(Ds->Locate(u"ID", CObject(40), 0));
  EXPECT_EQ(Ds->RecNo(), 2);
}

TEST_F(VirtualDatasetTest, LocateMovesToTheIndexTheHandlerGives) {
  int scrolls = 0;
  Ds->AfterScroll = [&](TDataSet*) { ++scrolls; };
  // The handler reports a hit by setting the index and a miss by leaving it alone; the dataset
  // does the moving.
  Ds->OnLocate = [this](TCustomVirtualDataset*, const CString& keys, const CObject& values, TLocateOptions,
                        int32_t& index) {
    EXPECT_EQ(keys.ToNativeString(), u"ID");
    for (size_t i = 0; i < Rows.size(); ++i)
      if (Rows[i].Id == values.ToInteger()) index = static_cast<int32_t>(i);
  };
  Ds->Open();
  // Opening may scroll as well, so the count starts after it.
  scrolls = 0;
  EXPECT_TRUE(Ds->Locate(u"ID", CObject(30), 0));
  EXPECT_EQ(Id->AsInteger(), 30);
  EXPECT_EQ(scrolls, 1);
  EXPECT_TRUE(Ds->Locate(u"ID", CObject(30), 0));  // already there: no scroll
  EXPECT_EQ(scrolls, 1);
  EXPECT_FALSE(Ds->Locate(u"ID", CObject(99), 0));
  // A failed search leaves the cursor on the record found before.
  EXPECT_EQ(Id->AsInteger(), 30);
}

TEST_F(VirtualDatasetTest, LookupAsksHandlerOrGivesNull) {
  Ds->Open();
  EXPECT_TRUE(Ds->Lookup(u"ID", CObject(20), u"Name").IsNull());
  Ds->OnLookupValue = [](TCustomVirtualDataset*, const CString&, const CObject& key, const CString& result, CObject& value) {
    EXPECT_EQ(result.ToNativeString(), u"Name");
    // For any other key the value stays untouched, which the caller sees as null.
    if (key.ToInteger() == 20) value = CObject(u"b");
  };
  EXPECT_EQ(Ds->Lookup(u"ID", CObject(20), u"Name").ToString().ToNativeString(), u"b");
  EXPECT_TRUE(Ds->Lookup(u"ID", CObject(21), u"Name").IsNull());
}

TEST_F(VirtualDatasetTest, ReorderingFieldsRereadsBuffers) {
  Ds->Open();
  EXPECT_EQ(Id->AsInteger(), 10);
  EXPECT_EQ(Name->AsString().ToNativeString(), u"a");
  // Changing the field order invalidates what the buffers hold, so the Name of record 0 has to be
  // requested a second time.
  Name->SetIndex(0);
  EXPECT_EQ(Name->AsString().ToNativeString(), u"a");
  EXPECT_EQ(Id->AsInteger(), 10);
  EXPECT_EQ(AskedFor(u"Name", 0), 2);
}

TEST_F(VirtualDatasetTest, DeleteReportsTheIndex) {
  std::vector<int32_t> deleted;
  // The dataset only reports the deletion; the handler has to remove the row from the store. The
  // row with the ID 30 then moves up to index 1 and becomes the current record.
  Ds->OnDeleteRecord = [&](TCustomVirtualDataset*, int32_t index) {
    deleted.push_back(index);
    Rows.erase(Rows.begin() + index);
  };
  Ds->Open();
  Ds->SetRecNo(2);
  Ds->Delete();
  EXPECT_EQ(deleted, (std::vector<int32_t>{1}));
  EXPECT_EQ(Id->AsInteger(), 30);
}

TEST_F(VirtualDatasetTest, Errors) {
  Ds->Open();
  EXPECT_EQ(MessageOf([&] { Id->SetAsInteger(1); }), u"vd: Dataset not in edit or insert mode");
  Name->SetReadOnly(true);
  // The error message names the field by its display label, not by its field name.
  Name->SetDisplayLabel(u"Full name");
  Ds->Edit();
  EXPECT_EQ(MessageOf([&] { Name->SetAsString(u"x"); }), u"vd: Field 'Full name' cannot be modified");
  Ds->Cancel();
  Ds->Close();

  TVirtualDataset bare(nullptr);
  // Opening without persistent fields fails and must leave the dataset closed.
  EXPECT_EQ(MessageOf([&] { bare.Open(); }), u"Virtual dataset can only be used with persistent fields.");
  EXPECT_FALSE(bare.Active());

  auto* cursor = new TField(nullptr, ftCursor);
  cursor->SetFieldName(u"C");
  cursor->SetDataSet(Ds.get());
  // A field of an unsupported type does not keep the dataset from opening; the error comes only
  // when its value is read.
  Ds->Open();
  EXPECT_EQ(MessageOf([&] { cursor->Value(); }), u"Unsupported field type (ftCursor) in field C.");
}

TEST_F(VirtualDatasetTest, ReadOnlyDatasetRefusesEditing) {
  Ds->SetReadOnly(true);
  Ds->Open();
  EXPECT_FALSE(Ds->CanModify());
  // A refused edit must not leave the dataset in a half-changed state, so it has to be in browse
  // state still.
  EXPECT_THROW(Ds->Edit(), EDatabaseError);
  EXPECT_EQ(Ds->State(), dsBrowse);
}

TEST_F(VirtualDatasetTest, ValuesAreConvertedToTheFieldType) {
  Rows[0].Name = u"12";
  auto* asNumber = new TField(nullptr, ftInteger);
  asNumber->SetFieldName(u"Name");  // the handler answers by name: the text "12"
  asNumber->SetDataSet(Ds.get());
  Ds->Open();
  EXPECT_EQ(asNumber->Value().GetKind(), System_Int32);
  EXPECT_EQ(asNumber->AsInteger(), 12);
  Ds->Edit();
  // The conversion happens on writing as well: the text "7" reads back as an Int32. The kind is
  // checked because AsInteger alone would not tell a stored number from stored text.
  Id->SetValue(CObject(u"7"));
  EXPECT_EQ(Id->Value().GetKind(), System_Int32);
  EXPECT_EQ(Id->AsInteger(), 7);
  Ds->Cancel();
}

TEST_F(VirtualDatasetTest, FilterSkipsRejectedRecords) {
  // The handler reads the fields of the record under test, so during the call they have to refer
  // to that record and not to the last accepted one. The IDs 20 and 30 are rejected, which leaves
  // 10 and 40.
  Ds->OnFilterRecord = [this](TDataSet*, bool& accept) { accept = Id->AsInteger() != 20 && Id->AsInteger() != 30; };
  Ds->SetFiltered(true);
  Ds->Open();
  std::vector<int32_t> seen;
  for (Ds->First(); !Ds->Eof(); Ds->Next()) seen.push_back(Id->AsInteger());
  EXPECT_EQ(seen, (std::vector<int32_t>{10, 40}));
}

TEST_F(VirtualDatasetTest, FilterExceptionGoesToHandlerAndFailsFetch) {
  std::vector<std::string> reported;
  // Collects what the filter throws: Open itself does not raise the error, it hands it over here
  // and ends up without records.
  SetDataSetExceptionHandler([&](const std::exception& e) { reported.emplace_back(e.what()); });
  Ds->OnFilterRecord = [](TDataSet*, bool&) { throw Exception(CString(u"bad filter")); };
  Ds->SetFiltered(true);
  Ds->Open();
  EXPECT_TRUE(Ds->IsEmpty());
  // The handler is not tied to this dataset and refers to a local vector, so it must be taken off
  // before the test ends.
  SetDataSetExceptionHandler(nullptr);
  ASSERT_FALSE(reported.empty());
  EXPECT_EQ(reported[0], "bad filter");
}

TEST_F(VirtualDatasetTest, CalculatedAndLookupFields) {
  TVirtualDataset names(nullptr);
  auto* key = new TField(nullptr, ftInteger);
  key->SetFieldName(u"K");
  key->SetDataSet(&names);
  names.OnGetRecordCount = [](TCustomVirtualDataset*, int32_t& c) { c = 1; };
  // Makes the text from the key alone and ignores the result field, so "Text" need not exist in
  // the lookup dataset. The key 20 gives "name20".
  names.OnLookupValue = [](TCustomVirtualDataset*, const CString&, const CObject& k, const CString&, CObject& v) {
    v = CObject(CString(u"name" + CObject(k).ToString().ToNativeString()));
  };
  names.Open();

  auto* twice = new TField(nullptr, ftInteger);
  twice->SetFieldName(u"Twice");
  twice->SetFieldKind(fkCalculated);
  twice->SetDataSet(Ds.get());
  auto* looked = new TField(nullptr, ftWideString);
  looked->SetFieldName(u"Looked");
  looked->SetFieldKind(fkLookup);
  looked->SetLookupDataSet(&names);
  looked->SetKeyFields(u"ID");
  looked->SetLookupKeyFields(u"K");
  looked->SetLookupResultField(u"Text");
  looked->SetDataSet(Ds.get());
  // Calculated fields may be written inside this event although the dataset is not being edited.
  // For record 2 the result is 20 * 2 = 40.
  Ds->OnCalcFields = [&](TDataSet*) { twice->SetAsInteger(Id->AsInteger() * 2); };
  Ds->Open();
  Ds->SetRecNo(2);
  EXPECT_EQ(twice->AsInteger(), 40);
  EXPECT_EQ(looked->AsString().ToNativeString(), u"name20");
  // A calculated field has no field number and answers 0; data fields are numbered from 1.
  EXPECT_EQ(twice->FieldNo(), 0);
  EXPECT_EQ(Id->FieldNo(), 1);
  // Closes the dataset while the lookup dataset, a local of this test, still exists.
  Ds->Close();
}

TEST_F(VirtualDatasetTest, FieldDefinitionsFollowPersistentFields) {
  // Size and the required flag are set before opening, because the definitions are filled from the
  // fields at that point and emptied again on closing.
  Name->SetSize(40);
  Name->SetRequired(true);
  Ds->Open();
  ASSERT_EQ(Ds->FieldDefs().size(), 2u);
  EXPECT_EQ(Ds->FieldDefs()[1].Name.ToNativeString(), u"Name");
  EXPECT_EQ(Ds->FieldDefs()[1].DataType, ftWideString);
  EXPECT_EQ(Ds->FieldDefs()[1].Size, 40);
  EXPECT_TRUE(Ds->FieldDefs()[1].Required);
  Ds->Close();
  EXPECT_TRUE(Ds->FieldDefs().empty());
  EXPECT_EQ(Ds->FieldCount(), 2);  // closing keeps the persistent fields
}

TEST_F(VirtualDatasetTest, MasterSourceRestartsDetailAndRefusesCycles) {
  TVirtualDataset master(nullptr);
  auto* mid = new TField(nullptr, ftInteger);
  mid->SetFieldName(u"M");
  mid->SetDataSet(&master);
  // Only the scrolling of the master matters here, so it needs a record count but no values.
  master.OnGetRecordCount = [](TCustomVirtualDataset*, int32_t& c) { c = 3; };
  TDataSource masterSource(nullptr);
  masterSource.SetDataSet(&master);
  TDataSource detailSource(nullptr);
  detailSource.SetDataSet(Ds.get());

  Ds->SetMasterSource(&masterSource);
  EXPECT_EQ(Ds->MasterSource(), &masterSource);
  master.Open();
  Ds->Open();
  Ds->SetRecNo(3);
  master.Next();  // any master scroll restarts the detail
  EXPECT_EQ(Ds->RecNo(), 1);
  // The detail already follows the master, so making the master follow the detail would close a
  // loop. The message has no prefix because this dataset has no name.
  EXPECT_EQ(MessageOf([&] { master.SetMasterSource(&detailSource); }), u"Circular datalinks are not allowed");
  // The shortest loop: the source shows the very dataset that would follow it.
  EXPECT_EQ(MessageOf([&] { Ds->SetMasterSource(&detailSource); }), u"vd: Circular datalinks are not allowed");
  // Unlinks the fixture's dataset before the local master source goes away.
  Ds->SetMasterSource(nullptr);
}

TEST_F(VirtualDatasetTest, TopIndexFollowsTheFirstBuffer) {
  Ds->Open();
  EXPECT_EQ(Ds->TopIndex(), 0);
  // With a single buffer the first buffered record is also the current one, so setting the top
  // index to 2 moves the cursor to the ID 30.
  Ds->SetTopIndex(2);
  EXPECT_EQ(Ds->TopIndex(), 2);
  EXPECT_EQ(Ds->TopRecNo(), 3);
  EXPECT_EQ(Id->AsInteger(), 30);
  Ds->Close();
  Ds->OnGetRecordCount = nullptr;
  Ds->Open();
  EXPECT_EQ(Ds->TopIndex(), -1);
}

TEST_F(VirtualDatasetTest, BlobStreamsReadAndStoreFieldValues) {
  auto* memo = new TField(nullptr, ftMemo);
  memo->SetFieldName(u"Name");
  memo->SetDataSet(Ds.get());
  auto* wide = new TField(nullptr, ftWideMemo);
  wide->SetFieldName(u"Name");
  wide->SetDataSet(Ds.get());
  auto* blob = new TField(nullptr, ftBlob);
  blob->SetFieldName(u"Blob");
  blob->SetDataSet(Ds.get());
  // Two characters, the second outside ASCII, so the three encodings can be told apart by size:
  // one plus two bytes in UTF-8, two times two in UTF-16.
  Rows[0].Name = u"h\u00e9";
  Ds->Open();

  auto read = Ds->CreateBlobStream(memo, bmRead);
  EXPECT_EQ(read->GetSize(), 3);  // UTF-8
  read.reset();
  EXPECT_EQ(Ds->CreateBlobStream(wide, bmRead)->GetSize(), 4);  // UTF-16
  EXPECT_EQ(Ds->CreateBlobStream(blob, bmRead)->GetSize(), 3);  // text given to a blob: 8-bit

  // A stream for writing needs an edit or insert state, and a stream of either kind needs a blob
  // field, which ID is not.
  EXPECT_THROW(Ds->CreateBlobStream(memo, bmWrite), EVirtualDatasetError);
  EXPECT_THROW(Ds->CreateBlobStream(Id, bmRead), EVirtualDatasetError);

  Ds->Edit();
  {
    // The inner block ends the life of the stream before the field is read; keep it that way, so
    // that the field is checked with the write complete.
    auto s = Ds->CreateBlobStream(blob, bmWrite);
    const uint8_t bytes[] = {1, 2, 255};
    s->Write(bytes, 3);
  }
  // The value of a blob field is an array with one element per byte, so the byte 255 comes back as
  // the number 255 and not as -1.
  ObjectArray stored = blob->Value().ToArray();
  ASSERT_EQ(stored.size(), 3u);
  EXPECT_EQ(stored[2].ToInteger(), 255);
  {
    // A stream for reading and writing starts with the bytes stored so far, in contrast to a
    // request for writing only.
    auto s = Ds->CreateBlobStream(blob, bmReadWrite);
    EXPECT_EQ(s->GetSize(), 3);
    uint8_t back[3] = {};
    EXPECT_EQ(s->Read(back, 3), 3);
    EXPECT_EQ(back[1], 2);
    // Truncating cuts at the current position: after the seek to 1 one of the three bytes remains.
    s->Seek(1, SeekOrigin::Begin);
    s->Truncate();
  }
  EXPECT_EQ(blob->Value().ToArray().size(), 1u);
  {
    auto s = Ds->CreateBlobStream(memo, bmWrite);
    const uint8_t text[] = {'o', 'k'};
    s->Write(text, 2);
  }
  // The bytes written to a memo are decoded to text again when the field is read.
  EXPECT_EQ(memo->AsString().ToNativeString(), u"ok");
  Ds->Cancel();

  blob->SetReadOnly(true);
  Ds->Edit();
  // A read-only field refuses a stream that could write even while the dataset is being edited,
  // but it can still be read.
  EXPECT_THROW(Ds->CreateBlobStream(blob, bmReadWrite), EVirtualDatasetError);
  EXPECT_NO_THROW(Ds->CreateBlobStream(blob, bmRead));
  Ds->Cancel();
}

TEST_F(VirtualDatasetTest, PublishesItsPropertiesAndEventsInNameOrder) {
  StartDataModelUnit();
  std::vector<std::u16string> names;
  // The published properties are known only after the unit has been started, which is why the test
  // begins with that call.
  for (const PropInfo* p : GetPropList(ClassTypeInfoOf<TVirtualDataset>())) names.push_back(p->Name.ToNativeString());
  const std::vector<std::u16string> expected{
      u"Active", u"AfterCancel", u"AfterClose", u"AfterDelete", u"AfterEdit", u"AfterInsert", u"AfterOpen",
      u"AfterPost", u"AfterRefresh", u"AfterScroll", u"BeforeCancel", u"BeforeClose", u"BeforeDelete",
      u"BeforeEdit", u"BeforeInsert", u"BeforeOpen", u"BeforePost", u"BeforeRefresh", u"BeforeScroll",
      u"Filtered", u"MasterSource", u"OnCalcFields", u"OnDeleteError", u"OnDeleteRecord", u"OnEditError",
      u"OnFilterRecord", u"OnGetFieldValue", u"OnGetRecordCount", u"OnLocate", u"OnLookupValue", u"OnNewRecord",
      u"OnPostData", u"OnPostError", u"ReadOnly"};
  EXPECT_EQ(names, expected);

  // The slots follow the same order; events carry no value, so theirs stay empty.
  const PropertyInfoArray slots = Type::FromObject(Ds.get()).GetProperties();
  ASSERT_EQ(slots.size(), expected.size());
  std::vector<std::u16string> valued;
  // An event leaves an empty slot, so each entry has to be checked before its name is read.
  for (const Ref<PropertyInfo_>& p : slots)
    if (p) valued.push_back(p->Name().ToNativeString());
  EXPECT_EQ(valued, (std::vector<std::u16string>{u"Active", u"Filtered", u"MasterSource", u"ReadOnly"}));
  EXPECT_FALSE(slots[1]);  // AfterCancel
  StopDataModelUnit();
}

TEST_F(VirtualDatasetTest, PublishedPropertiesReadAndWriteTheDataset) {
  StartDataModelUnit();
  const Type type = Type::FromObject(Ds.get());
  const CObject self = CObject::FromObject(Ds.get());

  type.GetProperty(CString(u"ReadOnly"))->SetValue(self, CObject::FromBoolean(true));
  EXPECT_TRUE(Ds->ReadOnly());
  EXPECT_FALSE(Ds->CanModify());
  // Writing the property opens the dataset, just as a call of Open would; the field can be read
  // right away.
  type.GetProperty(CString(u"Active"))->SetValue(self, CObject::FromBoolean(true));
  EXPECT_TRUE(Ds->Active());
  EXPECT_EQ(Id->AsInteger(), 10);
  // Booleans read as enumerations: by name.
  EXPECT_EQ(type.GetProperty(CString(u"Active"))->GetValue(self).ToString().ToNativeString(), u"True");
  EXPECT_EQ(type.GetProperty(CString(u"Filtered"))->GetValue(self).ToString().ToNativeString(), u"False");

  TVirtualDataset master(nullptr);
  TDataSource source(nullptr);
  source.SetDataSet(&master);
  type.GetProperty(CString(u"MasterSource"))->SetValue(self, CObject::FromObject(&source));
  EXPECT_EQ(Ds->MasterSource(), &source);
  EXPECT_EQ(type.GetProperty(CString(u"MasterSource"))->GetValue(self).ToObject(), static_cast<TObject*>(&source));
  // An empty object stands for no source and clears the link, which also has to happen before the
  // local source is destroyed.
  type.GetProperty(CString(u"MasterSource"))->SetValue(self, CObject());
  EXPECT_EQ(Ds->MasterSource(), nullptr);
  Ds->Close();
  StopDataModelUnit();
}

// A calculated Total over the Name length and the ID: recomputed as the ID changes in an
// edit or an insert, or only at the next fetch when automatic calculation is off.
class VirtualDatasetCalcTest : public VirtualDatasetTest {
 protected:
  void SetUp() override {
    // The base has to run first: it creates the dataset and the ID field that the rest refers to.
    VirtualDatasetTest::SetUp();
    Total = new TField(nullptr, ftInteger);
    Total->SetFieldName(u"Total");
    Total->SetFieldKind(fkCalculated);
    Total->SetDataSet(Ds.get());
    Ds->OnCalcFields = [this](TDataSet*) {
      ++Calculations;
      // The total is the ID plus 1, so record 1 starts with 10 + 1 = 11.
      Total->SetAsInteger(Id->AsInteger() + 1);
    };
    Ds->OnPostData = [this](TCustomVirtualDataset*, int32_t index) {
      // Only an edited record is stored; a new one is reported as -1 and has no row to write to.
      if (index >= 0) Rows[static_cast<size_t>(index)].Id = Id->AsInteger();
    };
  }
  TField* Total = nullptr;
  int Calculations = 0;
};

TEST_F(VirtualDatasetCalcTest, ChangingADataFieldRecomputesCalculatedFieldsWhileEditing) {
  Ds->Open();
  EXPECT_EQ(Total->AsInteger(), 11);
  Ds->Edit();
  Id->SetAsInteger(100);
  // The new total is there before posting: changing the ID ran the calculation at once, on the
  // pending value 100.
  EXPECT_EQ(Total->AsInteger(), 101);
  Id->SetAsInteger(200);
  EXPECT_EQ(Total->AsInteger(), 201);
  Ds->Post();
  EXPECT_EQ(Total->AsInteger(), 201);
  EXPECT_EQ(Rows[0].Id, 200);

  // The calculation has to work in insert state too, where the ID comes from the write alone: 5
  // gives 6.
  Ds->Insert();
  Id->SetAsInteger(5);
  EXPECT_EQ(Total->AsInteger(), 6);
  Ds->Cancel();
  Ds->Close();
}

TEST_F(VirtualDatasetCalcTest, WithoutAutoCalcTheCalculatedFieldWaitsForTheNextFetch) {
  Ds->SetAutoCalcFields(false);
  Ds->Open();
  Ds->Edit();
  // Opening has already run the calculation, so the test compares with the count at this point and
  // not with 0.
  const int before = Calculations;
  Id->SetAsInteger(100);
  EXPECT_EQ(Calculations, before);
  EXPECT_EQ(Total->AsInteger(), 11);
  Ds->Post();
  // Posting has put 100 into the row; the refresh fetches the record again, and that fetch brings
  // the total to 101.
  Ds->Refresh();
  EXPECT_EQ(Total->AsInteger(), 101);
  Ds->Close();
}

TEST_F(VirtualDatasetCalcTest, ControlsHearOfTheRecomputedCalculatedField) {
  TDataSource source(nullptr);
  source.SetDataSet(Ds.get());
  std::vector<std::u16string> changed;
  source.OnDataChange = [&](TDataSource*, TField* f) {
    // A null field announces a change of the whole record and is left out; only changes of single
    // fields are logged.
    if (f != nullptr) changed.push_back(f->FieldName().ToNativeString());
  };
  Ds->Open();
  Ds->Edit();
  // Drops what opening and starting the edit may have announced, so that the log holds the effect
  // of the one write: the changed field first, then the recomputed one.
  changed.clear();
  Id->SetAsInteger(100);
  EXPECT_EQ(changed, (std::vector<std::u16string>{u"ID", u"Total"}));
  Ds->Cancel();
  Ds->Close();
}

}  // namespace
}  // namespace zelqo
