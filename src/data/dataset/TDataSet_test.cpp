/*
 * Checks navigation, editing, events, field lookup and field texts of a dataset whose records
 * exist only as answers from handlers. The fixture builds a dataset with one field, a data source
 * on it, and a recording link that stays detached until a test connects it. Changes in the dataset
 * travel through the source to the link, which logs them as words to compare with an expected
 * list. The dataset starts closed, so a test can set handlers and the record count before opening
 * it.
 */
#include "data/dataset/TDataSet.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/TVirtualDataset.h"
#include "data/dataset/TDataSource.h"

namespace zelqo {
namespace {

// A link that records what it hears and can ask for a window of several records.
class RecordingLink : public TDataLink {
 public:
  std::vector<std::string> Heard;

 protected:
  // The link stores its new flag before it calls this, so Active() already gives the state after
  // the change.
  void ActiveChanged() override { Heard.push_back(Active() ? "active" : "inactive"); }
  void EditingChanged() override { Heard.push_back(Editing() ? "editing" : "browsing"); }
  void RecordChanged(TField* field) override { Heard.push_back(field ? "field" : "record"); }
  void DataSetScrolled(int32_t) override { Heard.push_back("scrolled"); }
  void UpdateData() override { Heard.push_back("update"); }
};

// A dataset of count records whose single integer field "N" is the record index * 10.
class DataSetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Ds = std::make_unique<TVirtualDataset>(nullptr);
    Ds->SetName(u"ds");
    N = new TField(nullptr, ftInteger);
    N->SetFieldName(u"N");
    // From here the dataset owns N and frees it, unless a test deletes the field first.
    N->SetDataSet(Ds.get());
    // Count is read when the dataset asks, not copied here, so a test can change it before Open.
    Ds->OnGetRecordCount = [this](TCustomVirtualDataset*, int32_t& c) { c = Count; };
    Ds->OnGetFieldValue = [this](TCustomVirtualDataset*, TField*, int32_t index, CObject& v) {
      ++Fetches;
      v = CObject(index * 10);
    };
    Source = std::make_unique<TDataSource>(nullptr);
    Source->SetDataSet(Ds.get());
  }
  void TearDown() override {
    // Teardown goes from the link back to the dataset: the source's destructor still calls into
    // its dataset, so the dataset must be freed last.
    Link.SetDataSource(nullptr);
    Source.reset();
    Ds.reset();
  }

  int32_t Count = 10;
  int Fetches = 0;
  std::unique_ptr<TVirtualDataset> Ds;
  std::unique_ptr<TDataSource> Source;
  RecordingLink Link;
  TField* N = nullptr;
};

TEST_F(DataSetTest, BufferWindowScrollsBothWays) {
  Link.SetBufferCount(3);
  Link.SetDataSource(Source.get());
  Ds->Open();
  EXPECT_EQ(Ds->BufferCount(), 3);
  std::vector<int32_t> forward, backward;
  for (Ds->First(); !Ds->Eof(); Ds->Next()) forward.push_back(N->AsInteger());
  // In these loops Eof and Bof turn true only when a move finds no further record, so the last
  // values, 90 and 0, are visited too.
  for (Ds->Last(); !Ds->Bof(); Ds->Prior()) backward.push_back(N->AsInteger());
  EXPECT_EQ(forward, (std::vector<int32_t>{0, 10, 20, 30, 40, 50, 60, 70, 80, 90}));
  EXPECT_EQ(backward, (std::vector<int32_t>{90, 80, 70, 60, 50, 40, 30, 20, 10, 0}));
  Ds->First();
  EXPECT_EQ(Ds->MoveBy(4), 4);
  EXPECT_EQ(N->AsInteger(), 40);
  EXPECT_EQ(Ds->RecNo(), 5);
  // From index 4 only four records lie above, so a move of -10 stops at the first record and
  // returns the distance really covered, -4.
  EXPECT_EQ(Ds->MoveBy(-10), -4);
  EXPECT_TRUE(Ds->Bof());
  EXPECT_EQ(N->AsInteger(), 0);
}

TEST_F(DataSetTest, RecNoCentresTheWindow) {
  Link.SetBufferCount(5);
  Link.SetDataSource(Source.get());
  Ds->Open();
  // RecNo counts from 1, so 6 is index 5 with value 50; a window of five centred on it starts at 5
  // - 2 = 3.
  Ds->SetRecNo(6);
  EXPECT_EQ(N->AsInteger(), 50);
  EXPECT_EQ(Ds->TopIndex(), 3);  // two records above the current one
}

TEST_F(DataSetTest, LinksHearStateAndChanges) {
  Link.SetDataSource(Source.get());
  Ds->Open();
  Ds->Next();
  Ds->Edit();
  N->SetAsInteger(5);
  Ds->Post();
  Ds->Close();
  // Post yields "update" before "browsing": links deliver their pending values while the dataset
  // is still in its edit state.
  std::vector<std::string> expected{"active", "scrolled", "editing", "record", "field", "update", "browsing", "record", "inactive"};
  EXPECT_EQ(Link.Heard, expected);
  EXPECT_EQ(Source->State(), dsInactive);
}

TEST_F(DataSetTest, DisabledControlsHearOneChangeAfterwards) {
  Link.SetDataSource(Source.get());
  Ds->Open();
  Link.Heard.clear();
  Ds->DisableControls();
  Ds->Next();
  Ds->Next();
  EXPECT_TRUE(Link.Heard.empty());
  Ds->EnableControls();
  EXPECT_EQ(Link.Heard, (std::vector<std::string>{"record"}));
}

TEST_F(DataSetTest, EventsRunInOrder) {
  std::vector<std::string> order;
  auto note = [&](const char* name) { return [&order, name](TDataSet*) { order.emplace_back(name); }; };
  Ds->BeforeOpen = note("BeforeOpen");
  Ds->AfterOpen = note("AfterOpen");
  Ds->BeforeEdit = note("BeforeEdit");
  Ds->AfterEdit = note("AfterEdit");
  Ds->BeforePost = note("BeforePost");
  Ds->AfterPost = note("AfterPost");
  Ds->BeforeInsert = note("BeforeInsert");
  Ds->OnNewRecord = note("OnNewRecord");
  Ds->AfterInsert = note("AfterInsert");
  Ds->BeforeCancel = note("BeforeCancel");
  Ds->AfterCancel = note("AfterCancel");
  Ds->BeforeClose = note("BeforeClose");
  Ds->AfterClose = note("AfterClose");
  Ds->Open();
  Ds->Edit();
  N->SetAsInteger(1);
  Ds->Post();
  Ds->Insert();
  Ds->Cancel();
  Ds->Close();
  std::vector<std::string> expected{"BeforeOpen", "AfterOpen", "BeforeEdit", "AfterEdit", "BeforePost", "AfterPost",
                                    "BeforeInsert", "OnNewRecord", "AfterInsert", "BeforeCancel", "AfterCancel",
                                    "BeforeClose", "AfterClose"};
  EXPECT_EQ(order, expected);
}

TEST_F(DataSetTest, CheckBrowseModePostsModifiedAndCancelsUnmodified) {
  int posts = 0;
  Ds->OnPostData = [&](TCustomVirtualDataset*, int32_t) { ++posts; };
  Ds->Open();
  Ds->Edit();
  Ds->CheckBrowseMode();
  // Nothing was changed after Edit, so the edit was cancelled and the post handler never ran.
  EXPECT_EQ(posts, 0);
  EXPECT_EQ(Ds->State(), dsBrowse);
  Ds->Edit();
  N->SetAsInteger(3);
  Ds->Next();  // scrolling posts the pending edit
  EXPECT_EQ(posts, 1);
  EXPECT_EQ(Ds->State(), dsBrowse);
}

TEST_F(DataSetTest, ErrorEventDecidesBetweenFailAbortAndRetry) {
  int attempts = 0;
  Ds->OnPostData = [&](TCustomVirtualDataset*, int32_t) {
    // The first two attempts fail and the third gets through, so with daRetry a single Post call
    // ends with attempts at 3.
    if (++attempts < 3) DatabaseError(CString(u"busy"));
  };
  Ds->OnPostError = [](TDataSet*, EDatabaseError&, TDataAction& action) { action = daRetry; };
  Ds->Open();
  Ds->Edit();
  N->SetAsInteger(1);
  Ds->Post();
  EXPECT_EQ(attempts, 3);

  // Left at 3, the counter would let the next post succeed.
  attempts = 0;
  Ds->OnPostError = [](TDataSet*, EDatabaseError&, TDataAction& action) { action = daAbort; };
  Ds->Edit();
  N->SetAsInteger(2);
  EXPECT_THROW(Ds->Post(), EAbort);
  // An aborted post keeps the edit state, so the same edit can be posted again or cancelled.
  EXPECT_EQ(Ds->State(), dsEdit);
  Ds->OnPostError = nullptr;
  attempts = 0;
  EXPECT_THROW(Ds->Post(), EDatabaseError);
  Ds->Cancel();
}

TEST_F(DataSetTest, FieldByNameIgnoresCaseAndNamesUnknownField) {
  EXPECT_EQ(Ds->FieldByName(u"n"), N);
  EXPECT_EQ(Ds->FindField(u"x"), nullptr);
  try {
    Ds->FieldByName(u"x");
    FAIL();
  } catch (const EDatabaseError& e) {
    // The "ds: " prefix is the component name given in SetUp.
    EXPECT_EQ(e.GetMessage().ToNativeString(), u"ds: Field 'x' not found");
  }
}

TEST_F(DataSetTest, ClosedDatasetRefusesNavigation) {
  EXPECT_THROW(Ds->Next(), EDatabaseError);
  EXPECT_THROW(Ds->RecordCount(), EDatabaseError);
  EXPECT_TRUE(N->IsNull());
}

TEST_F(DataSetTest, FreeingAFieldTakesItOutOfTheDataset) {
  delete N;
  // Leaving the list also keeps the dataset from freeing the field a second time.
  EXPECT_EQ(Ds->FieldCount(), 0);
}

TEST_F(DataSetTest, DeleteOnEmptyDatasetFails) {
  Count = 0;
  Ds->Open();
  EXPECT_THROW(Ds->Delete(), EDatabaseError);
}

}  // namespace
}  // namespace zelqo

namespace zelqo {
namespace {

TEST_F(DataSetTest, FieldTextsGoThroughTheHandlersWhenSet) {
  Ds->Open();
  EXPECT_EQ(N->DisplayText().ToUtf8(), "0");  // no handler: the value's text
  bool shown = false;
  N->OnGetText = [&](TField* field, CString& text, bool displayText) {
    shown = displayText;
    // AsString reads the value itself; DisplayText here would call this handler again.
    text = CString(u"#") + field->AsString();
  };
  EXPECT_EQ(N->DisplayText().ToUtf8(), "#0");
  EXPECT_TRUE(shown);
  EXPECT_EQ(N->Text().ToUtf8(), "#0");
  EXPECT_FALSE(shown);

  CString typed;
  N->OnSetText = [&](TField*, const CString& text) { typed = text; };
  // No Edit comes first: the handler receives the text in place of the record.
  N->SetText(u"42");
  EXPECT_EQ(typed.ToUtf8(), "42");
}

TEST_F(DataSetTest, AFieldWithoutSetTextHandlerStoresTheText) {
  Ds->Open();
  Ds->Edit();
  N->SetText(u"7");
  EXPECT_EQ(N->AsInteger(), 7);
  Ds->Cancel();
}

}  // namespace
}  // namespace zelqo
