// Master data the service has not stored, against the local service with another client of
// the same space: a change that got no answer or that the service refused stays pending (but
// a refused deletion), goes once when the service answers again, is asked about at the end,
// and goes on top of the other's newer version when that is pushed, the planner told where
// both changed a value; the other's deletion of it is announced. A unit the unit editor commits
// from a copy made before the other's version came in takes the other's values it left.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/modules/TdmMaster.h"
#include "app/testing/FakeShell.h"
#include "app/testing/OtherClient.h"
#include "app/testing/SentUpdates.h"
#include "app/testing/SpaceFixture.h"
#include "framework/collections/ICloneable.h"
#include "projectmodel/Factory.h"
#include "remote/extenders/ExtenderInterfaces.h"
#include "service/testing/SeedAccounts.h"

namespace zelqo {
namespace {

namespace appseed = testing::appseed;
using Lines = std::vector<std::string>;

constexpr int64_t Millimetre = 10, Welder = 30;

class MasterPending : public testing::SpaceFixture {
 protected:
  void SetUp() override {
    SpaceFixture::SetUp();
    Master->LoadData();
    Other = std::make_unique<testing::OtherClient>(
        Service->Url(),
        testing::StoredLogin{CString(service::testing::OwnerEmail), CString(service::testing::OwnerDigest)},
        appseed::WorksSpaceId);
    ASSERT_TRUE(Other->LoggedIn);
  }
  void TearDown() override {
    Other.reset();
    SpaceFixture::TearDown();
  }

 public:
  Ref<IS95Application> App() { return Master->Application(); }
  Ref<IResource> Resource() { return App()->get_Resources()->Lookup(CObject(appseed::Welder1)); }
  Ref<ICalendar> Calendar() { return App()->get_Calendars()->Lookup(CObject(appseed::ChildCalendarId)); }
  Ref<IS95ResourceClass> Class() { return App()->get_ResourceClasses()->FindByID(CObject(Welder)); }
  Ref<IUnitOfMeasure> Unit() { return App()->get_UnitOfMeasures()->FindByID(CObject(Millimetre)); }
  // Handles pushed events until done() holds.
  void ProcessPushesUntil(const std::function<bool()>& done) {
    while (!done()) Dispatcher->WaitAndProcess();
  }
  // The program's lines of what waits.
  Lines Pending() {
    Lines lines;
    for (const CString& line : Master->PendingMasterData()) lines.push_back(line.ToUtf8());
    return lines;
  }
  static int64_t VersionOf(const Ref<IInterface>& object) {
    return object ? Query<IVersionedObject>(object)->GetVersion() : 0;
  }

  testing::FakeShellScope Shell;
  std::unique_ptr<testing::OtherClient> Other;
};

// One kind of master data: how the planner changes it here (collected as a change), how the
// other changes it at the wire, the program's object, and what the service holds of it.
struct Kind {
  const char* name;
  std::function<void(MasterPending&, const char16_t*)> rename;
  std::function<void(MasterPending&)> otherValue;  // a value the other does not change
  std::function<void(TdmMaster&)> save;
  std::function<bool(testing::OtherClient&, const char16_t*)> otherRename;
  std::function<Ref<IInterface>(MasterPending&)> programs;
  std::function<std::string(testing::OtherClient&)> stored;
  const char* line;  // the pending object's line, renamed "Mine"
  const char* bothStored;  // what the service holds after the other's rename and otherValue
};

std::string Text(const CString& text) { return text.IsNull() ? std::string() : text.ToUtf8(); }

const Kind Kinds[] = {
    {"Resource", [](MasterPending& t, const char16_t* name) { t.Resource()->set_Description(CString(name)); },
     [](MasterPending& t) { t.Resource()->set_AllowMultiTasking(true); }, [](TdmMaster& m) { m.SaveResourceUpdates(); },
     [](testing::OtherClient& o, const char16_t* name) {
       return o.Save(o.Resource(appseed::Welder1), contract::UpdateState_Modified,
                     [name](contract::Resource& r) { r.set_Description(CString(name)); });
     },
     [](MasterPending& t) -> Ref<IInterface> { return t.Resource(); },
     [](testing::OtherClient& o) {
       Ref<contract::Resource> r = o.Resource(appseed::Welder1);
       return Text(r->get_Description()) + (r->get_AllowMultiTasking() ? "|multitasking" : "|one task");
     },
     "Resource 'Mine'", "Theirs|multitasking"},
    {"Calendar", [](MasterPending& t, const char16_t* name) { t.Calendar()->set_Description(CString(name)); },
     [](MasterPending& t) { t.Calendar()->set_Parent(nullptr); }, [](TdmMaster& m) { m.SaveCalendarUpdates(); },
     [](testing::OtherClient& o, const char16_t* name) {
       return o.Save(o.Calendar(appseed::ChildCalendarId), contract::UpdateState_Modified,
                     [name](contract::Calendar& c) { c.set_Description(CString(name)); });
     },
     [](MasterPending& t) -> Ref<IInterface> { return t.Calendar(); },
     [](testing::OtherClient& o) {
       Ref<contract::Calendar> c = o.Calendar(appseed::ChildCalendarId);
       return Text(c->get_Description()) + (c->get_ParentID() > 0 ? "|under Standard" : "|on top");
     },
     "Calendar 'Mine'", "Theirs|on top"},
    {"ResourceClass", [](MasterPending& t, const char16_t* name) { t.Class()->set_Description(CString(name)); },
     [](MasterPending& t) {
       Ref<IS95PropertyClass> property = Factory::Instance()->CreateS95PropertyClass(t.Class(), CObject(int64_t{-7}));
       property->set_Description(CString(u"Size"));
       t.Class()->get_PropertyClasses()->Add(CObject(property));
     },
     [](TdmMaster& m) { m.SaveResourceClassUpdates(); },
     [](testing::OtherClient& o, const char16_t* name) {
       return o.Save(o.ResourceClass(Welder), contract::UpdateState_Modified,
                     [name](contract::ResourceClass& c) { c.set_Description(CString(name)); });
     },
     [](MasterPending& t) -> Ref<IInterface> { return t.Class(); },
     [](testing::OtherClient& o) {
       Ref<contract::ResourceClass> c = o.ResourceClass(Welder);
       return Text(c->get_Description()) + "|" + std::to_string(c->get_Properties()->get_Count()) + " properties";
     },
     "Resource class 'Mine'", "Theirs|1 properties"},
    {"UnitOfMeasure",
     [](MasterPending& t, const char16_t* name) {
       t.Unit()->set_Description(CString(name));
       t.App()->get_UnitOfMeasures()->set_Item(0, CObject(t.Unit()));  // the unit editor's notice
     },
     [](MasterPending& t) {
       Query<IExtendedUnitOfMeasure>(t.Unit())->set_PickList(CString(u"0.5"));
       t.App()->get_UnitOfMeasures()->set_Item(0, CObject(t.Unit()));
     },
     [](TdmMaster&) {},  // units go at once
     [](testing::OtherClient& o, const char16_t* name) {
       return o.Save(o.UnitOfMeasure(Millimetre), contract::UpdateState_Modified,
                     [name](contract::UOM& u) { u.set_Description(CString(name)); });
     },
     [](MasterPending& t) -> Ref<IInterface> { return t.Unit(); },
     [](testing::OtherClient& o) {
       Ref<contract::UOM> u = o.UnitOfMeasure(Millimetre);
       return Text(u->get_Description()) + "|" + Text(u->get_PickList());
     },
     "Unit of measure 'Mine'", "Theirs|0.5"},
};

class MasterPendingKind : public MasterPending, public ::testing::WithParamInterface<Kind> {};

TEST_P(MasterPendingKind, AChangeThatGotNoAnswerGoesOnceWhenTheServiceAnswersAgain) {
  const Kind& k = GetParam();
  StopEventPolls();  // the polls would take the failures
  Service->FailNext(2, service::FailMode::Unavailable);  // the request and the client's one repeat
  k.rename(*this, u"Mine");
  k.save(*Master);
  EXPECT_EQ(Pending(), Lines{k.line});
  Master->ServiceAnswersAgain();
  EXPECT_FALSE(Master->HasPendingMasterData());
  Master->ServiceAnswersAgain();  // nothing waits any more: nothing goes twice
  EXPECT_EQ(testing::SentUpdates(*Service).size(), 1u);
  EXPECT_EQ(k.stored(*Other).substr(0, 4), "Mine");
}

TEST_P(MasterPendingKind, ARefusedChangeWaitsForTheOthersVersionAndGoesOnTopOfIt) {
  const Kind& k = GetParam();
  const int64_t version = VersionOf(k.programs(*this));
  // The other saves first; its push waits in the dispatcher while the planner's change goes.
  ASSERT_TRUE(k.otherRename(*Other, u"Theirs"));
  k.otherValue(*this);
  k.save(*Master);
  ASSERT_EQ(Shell.Shell->UpdateErrors.size(), 1u) << "the service did not refuse the older version";
  EXPECT_TRUE(Master->HasPendingMasterData());
  ProcessPushesUntil([&] { return VersionOf(k.programs(*this)) > version + 1; });
  EXPECT_FALSE(Master->HasPendingMasterData());
  EXPECT_TRUE(Shell.Shell->Announcements.empty()) << Shell.Shell->Announcements.front();
  EXPECT_EQ(k.stored(*Other), k.bothStored);
}

TEST_P(MasterPendingKind, WhereBothChangedOneValueThePlannersStaysAndThePlannerIsTold) {
  const Kind& k = GetParam();
  const int64_t version = VersionOf(k.programs(*this));
  ASSERT_TRUE(k.otherRename(*Other, u"Theirs"));
  k.rename(*this, u"Mine");
  k.save(*Master);
  ProcessPushesUntil([&] { return VersionOf(k.programs(*this)) > version + 1; });
  EXPECT_FALSE(Master->HasPendingMasterData());
  EXPECT_EQ(Shell.Shell->Announcements,
            Lines{"Changed by another user|Another user saved other values while you edited. Yours are kept and "
                  "replace them:\n" +
                  std::string(k.line) + ": Description"});
  EXPECT_EQ(k.stored(*Other).substr(0, 4), "Mine");
}

TEST_P(MasterPendingKind, TheOthersDeletionOfAPendingObjectIsAnnouncedAndNothingIsSentForIt) {
  const Kind& k = GetParam();
  StopEventPolls();
  Service->FailNext(2, service::FailMode::Unavailable);
  k.rename(*this, u"Mine");
  k.save(*Master);
  ASSERT_TRUE(Master->HasPendingMasterData());
  // The other's deletion, as its push brings it.
  Ref<contract::UpdateableObject> deletion;
  if (std::string(k.name) == "Resource") deletion = Other->Resource(appseed::Welder1);
  if (std::string(k.name) == "Calendar") deletion = Other->Calendar(appseed::ChildCalendarId);
  if (std::string(k.name) == "ResourceClass") deletion = Other->ResourceClass(Welder);
  if (std::string(k.name) == "UnitOfMeasure") deletion = Other->UnitOfMeasure(Millimetre);
  ASSERT_TRUE(deletion);
  deletion->set_State(contract::UpdateState_Deleted);
  Ref<contract::UpdateableObjectArray> push = MakeRef<contract::UpdateableObjectArray>();
  push->Add(deletion);
  Master->ServerUpdates(push);
  EXPECT_FALSE(Master->HasPendingMasterData());
  EXPECT_EQ(Shell.Shell->Announcements,
            Lines{"Deleted by another user|Another user deleted what you changed and have not saved. Your changes of "
                  "it are discarded:\n" +
                  std::string(k.line)});
}

INSTANTIATE_TEST_SUITE_P(Kinds, MasterPendingKind, ::testing::ValuesIn(Kinds),
                         [](const ::testing::TestParamInfo<Kind>& info) { return std::string(info.param.name); });

TEST_F(MasterPending, ARefusedDeletionDoesNotWait) {
  ASSERT_TRUE(Other->Save(Other->Resource(appseed::Welder2), contract::UpdateState_Modified,
                          [](contract::Resource& r) { r.set_Description(CString(u"Theirs")); }));
  App()->get_Resources()->Remove(CObject(App()->get_Resources()->Lookup(CObject(appseed::Welder2))));
  Master->SaveResourceUpdates();
  EXPECT_EQ(Shell.Shell->UpdateErrors.size(), 1u);
  EXPECT_FALSE(Master->HasPendingMasterData());
}

// --- The end of the program ---

struct EndCase {
  const char* name;
  int32_t answer;
  bool ends, pendingAfter;
  size_t requests;
};

class MasterPendingAtTheEnd : public MasterPending, public ::testing::WithParamInterface<EndCase> {};

TEST_P(MasterPendingAtTheEnd, AsksAboutWhatIsNotStored) {
  StopEventPolls();
  EXPECT_TRUE(Master->MasterDataCloseQuery()) << "nothing pending, yet it asked no";
  EXPECT_TRUE(Shell.Shell->Messages.empty()) << "nothing pending, yet it asked";
  Service->FailNext(2, service::FailMode::Unavailable);
  Resource()->set_Description(CString(u"Mine"));
  Master->SaveResourceUpdates();
  Shell.Shell->BoxAnswer = GetParam().answer;
  EXPECT_EQ(Master->MasterDataCloseQuery(), GetParam().ends);
  EXPECT_EQ(Shell.Shell->Messages,
            Lines{"These changes of master data have not reached the service:\nResource 'Mine'\n\nSend them now?"});
  EXPECT_EQ(Master->HasPendingMasterData(), GetParam().pendingAfter);
  EXPECT_EQ(testing::SentUpdates(*Service).size(), GetParam().requests);
}

const EndCase EndCases[] = {
    {"YesSendsIt", PromptResult::Yes, true, false, 1},
    {"NoLetsItGo", PromptResult::No, true, false, 0},
    {"CancelStays", PromptResult::Cancel, false, true, 0},
};
INSTANTIATE_TEST_SUITE_P(Answers, MasterPendingAtTheEnd, ::testing::ValuesIn(EndCases),
                         [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

// --- The unit editor's copy ---

// The unit editor edits a row on a copy of the unit made before the other's newer version came
// in, and commits the copy in the unit's place: the copy takes the other's values it left, and
// its version, so the service stores both.
TEST_F(MasterPending, AUnitCopyCommittedOverANewerVersionKeepsTheOthersValues) {
  Ref<IUnitOfMeasure> unit = Unit();
  Ref<IUnitOfMeasure> copy = Query<IUnitOfMeasure>(Query<ICloneable>(unit)->Clone().ToInterface());
  ASSERT_TRUE(Other->Save(Other->UnitOfMeasure(Millimetre), contract::UpdateState_Modified,
                          [](contract::UOM& u) { u.set_PickList(CString(u"0.5")); }));
  ProcessPushesUntil([&] { return VersionOf(unit) == 2; });
  copy->set_Description(CString(u"mm"));
  Ref<IUnitOfMeasureList> units = App()->get_UnitOfMeasures();
  units->set_Item(units->IndexOf(CObject(unit)), CObject(copy));
  EXPECT_TRUE(Shell.Shell->UpdateErrors.empty());
  EXPECT_FALSE(Master->HasPendingMasterData());
  Ref<contract::UOM> stored = Other->UnitOfMeasure(Millimetre);
  EXPECT_EQ(Text(stored->get_Description()), "mm");
  EXPECT_EQ(Text(stored->get_PickList()), "0.5");
  EXPECT_TRUE(Shell.Shell->Announcements.empty());
}

}  // namespace
}  // namespace zelqo
