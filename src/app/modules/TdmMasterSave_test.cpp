// The master data module's saves against the local service: what the collectors gather,
// what each save sends (read from the service's decoded requests), a failed send kept for
// the next save, the answers merged back, and the editors through a fake editor.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/modules/TdmMaster.h"
#include "app/testing/FakeMasterDataEditor.h"
#include "app/testing/FakeShell.h"
#include "app/testing/SentUpdates.h"
#include "app/testing/SpaceFixture.h"
#include "projectmodel/AvailabilityInterfaces.h"
#include "projectmodel/Factory.h"

namespace zelqo {
namespace {

namespace appseed = testing::appseed;
using Lines = std::vector<std::string>;

// IDs in the seeded data. They are positive, so IsLocalID takes their objects as stored and a
// change to one goes out as Modified or Deleted, never as Inserted.
constexpr int64_t SeedUnit = 10;  // "Millimetre"
constexpr int64_t SeedClass = 30;

// The helpers are public because the lambdas in the case table reach them through a MasterSave&,
// and a derived test class may not use protected members that way.
class MasterSave : public testing::SpaceFixture {
 protected:
  void SetUp() override {
    SpaceFixture::SetUp();
    StopEventPolls();
    Master->LoadData();
  }

 public:
  Ref<IS95Application> App() { return Master->Application(); }
  Ref<ICalendar> Calendar(int64_t id) { return App()->get_Calendars()->Lookup(CObject(id)); }
  // Callers pass negative IDs, which IsLocalID reads as not yet stored. SaveKind then gives
  // ItemAdded while the master list still holds the calendar.
  Ref<ICalendar> NewCalendar(int64_t id, const Ref<ICalendar>& parent = nullptr) {
    Ref<ICalendar> calendar = Factory::Instance()->CreateCalendar(CObject(id));
    calendar->set_Description(CString(u"New"));
    if (parent) calendar->set_Parent(parent);
    return calendar;
  }
  // One inner list per request, one line per record: {{"a", "b"}} is a single request with two
  // records, {{"a"}, {"b"}} would be two requests.
  std::vector<Lines> Sent() const { return testing::SentUpdates(*Service); }

 protected:
  // A member of the fixture, so it outlives the TearDown and SetUp that the case table calls by
  // hand.
  testing::FakeShellScope Shell;
};

TEST_F(MasterSave, ApplyClientUpdatesWithNothingQueuedSendsNothingAndLeavesNothingWaiting) {
  // An empty queue counts as answered: the result is true without a request, and false is left to
  // mean that a send got no answer.
  EXPECT_TRUE(Master->ApplyClientUpdates());
  EXPECT_TRUE(Sent().empty());
}

TEST_F(MasterSave, ApplyClientUpdatesTellsWhenNoAnswerCame) {
  // Queued directly at the client, past the collectors and SaveSet, so only the result of
  // ApplyClientUpdates and the state of the queue are under test.
  Remote->AddCalendarUpdate(Calendar(appseed::ParentCalendarId), ListChangedType::ItemChanged);
  Service->FailNext(2, service::FailMode::Unavailable);  // the request and the client's one repeat
  EXPECT_FALSE(Master->ApplyClientUpdates());
  // A null answer returns before ClearUpdates, so the record stays queued. That is why BeginSend
  // empties the queue before the next save fills it again.
  EXPECT_TRUE(Remote->HasPendingUpdates());
  EXPECT_EQ(Master->UpdateCount(), 0);
}

// --- What the collectors gather and the saves send ---

TEST_F(MasterSave, EachSaveSendsWhatWasCollected) {
  // Each case runs change, then save, and compares the requests. The unit cases have an empty save
  // because the unit collector saves by itself as soon as it has gathered something.
  const struct {
    const char* name;
    std::function<void(MasterSave&)> change;
    std::function<void(TdmMaster&)> save;
    std::vector<Lines> sent;
  } cases[] = {
      {"a stored calendar changed twice: one Modified record",
       [](MasterSave& t) {
         // Both changes reach the collector as nested events naming the same calendar, and the set
         // holds it once, so the two edits end in one record.
         t.Calendar(appseed::ParentCalendarId)->set_Description(CString(u"Day"));
         t.Calendar(appseed::ParentCalendarId)->set_Description(CString(u"Day shift"));
       },
       [](TdmMaster& m) { m.SaveCalendarUpdates(); }, {{"Calendar Modified 20"}}},
      // -6 is a new child of the stored calendar 20: it keeps its place before the new parent.
      {"a new child before its new parent: the parent goes first",
       [](MasterSave& t) {
         // The collected order is -4, -6, -3. Only -4 has its parent in the set behind it, so it
         // alone moves: -6, -3, -4.
         Ref<ICalendar> parent = t.NewCalendar(-3);
         Ref<ICalendarList> calendars = t.App()->get_Calendars();
         calendars->Add(CObject(t.NewCalendar(-4, parent)));
         calendars->Add(CObject(t.NewCalendar(-6, t.Calendar(appseed::ParentCalendarId))));
         calendars->Add(CObject(parent));
       },
       [](TdmMaster& m) { m.SaveCalendarUpdates(); },
       {{"Calendar Inserted -6", "Calendar Inserted -3", "Calendar Inserted -4"}}},
      {"a removed calendar: Deleted",
       [](MasterSave& t) { t.App()->get_Calendars()->Remove(CObject(t.Calendar(appseed::ChildCalendarId))); },
       [](TdmMaster& m) { m.SaveCalendarUpdates(); }, {{"Calendar Deleted 21"}}},
      {"a Reset of the calendars collects nothing", [](MasterSave& t) { t.App()->get_Calendars()->Clear(); },
       [](TdmMaster& m) { m.SaveCalendarUpdates(); }, {}},
      {"a Reset of the resource classes collects nothing",
       [](MasterSave& t) { t.App()->get_ResourceClasses()->Clear(); },
       [](TdmMaster& m) { m.SaveResourceClassUpdates(); }, {}},
      {"a Reset of the resources collects nothing", [](MasterSave& t) { t.App()->get_Resources()->Clear(); },
       [](TdmMaster& m) { m.SaveResourceUpdates(); }, {}},
      {"a changed resource: Modified",
       [](MasterSave& t) {
         // ID 41 is positive and still in the list, so SaveKind gives ItemChanged.
         t.App()->get_Resources()->Lookup(CObject(appseed::Welder2))->set_Description(CString(u"Welder B"));
       },
       [](TdmMaster& m) { m.SaveResourceUpdates(); }, {{"Resource Modified 41"}}},
      {"what LoadData read is never collected", [](MasterSave&) {},
       [](TdmMaster& m) { m.SaveAllUpdates(); }, {}},
      {"units of measure go out at once: a null ID sends nothing",
       [](MasterSave& t) { t.App()->get_UnitOfMeasures()->Add(CObject(Factory::Instance()->CreateUnitOfMeasure(CObject()))); },
       [](TdmMaster&) {}, {}},
      {"a new unit on a Replace: Inserted",
       [](MasterSave& t) {
         // A Replace collects the new items only, so the displaced unit sends no Deleted record.
         // The new one is listed under a negative ID, hence Inserted.
         t.App()->get_UnitOfMeasures()->set_Item(0, CObject(Factory::Instance()->CreateUnitOfMeasure(CObject(int64_t{-8}))));
       },
       [](TdmMaster&) {}, {{"UOM Inserted -8"}}},
      {"a removed unit: Deleted",
       [](MasterSave& t) {
         // The save no longer finds ID 10 in the list and queues the removed unit as Deleted. With
         // a negative ID it would be skipped, since the service never stored it.
         Ref<IUnitOfMeasureList> units = t.App()->get_UnitOfMeasures();
         units->Remove(CObject(units->FindByID(CObject(SeedUnit))));
       },
       [](TdmMaster&) {}, {{"UOM Deleted 10"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The framework has already run SetUp once, so each case tears that down and builds anew.
    // Requests and collected sets of one case thus can't leak into the next, and the last SetUp is
    // left to the framework's own TearDown.
    TearDown();
    SetUp();
    c.change(*this);
    c.save(*Master);
    EXPECT_EQ(Sent(), c.sent);
    // A count left above 0 would silence the collectors and make every SaveSet return at once, so
    // later changes would be lost without an error.
    EXPECT_EQ(Master->UpdateCount(), 0);
  }
}

TEST_F(MasterSave, AResourceListResetDoesNotReopenTheResourceDataset) {
  int opens = 0;
  Master->vdResources->AfterOpen = [&](TDataSet*) { ++opens; };
  App()->get_Resources()->Lookup(CObject(appseed::Welder1))->set_Description(CString(u"Welder A"));
  EXPECT_EQ(opens, 1);  // a collected change reopens it, so that it follows the list
  // Clear raises a Reset, at which the handler returns before it closes and reopens the dataset.
  App()->get_Resources()->Clear();
  EXPECT_EQ(opens, 1);
}

TEST_F(MasterSave, SaveAllUpdatesSendsCalendarsClassesAndResourcesInOneRequest) {
  App()->get_Resources()->Lookup(CObject(appseed::Welder1))->set_Description(CString(u"Welder A"));
  App()->get_ResourceClasses()->FindByID(CObject(SeedClass))->set_Description(CString(u"Welding"));
  Calendar(appseed::ParentCalendarId)->set_Description(CString(u"Day shift"));
  Master->SaveAllUpdates();
  // The order is that of the saves inside SaveAllUpdates, not of the edits above. While updates
  // are delayed BeginSend leaves the queue alone, so each save adds to what the earlier ones
  // queued.
  EXPECT_EQ(Sent(), (std::vector<Lines>{{"Calendar Modified 20", "ResourceClass Modified 30", "Resource Modified 40"}}));
  Master->SaveAllUpdates();  // the sets were released
  EXPECT_EQ(Sent().size(), 1u);
}

TEST_F(MasterSave, AFailedSendKeepsTheChangesForTheNextSaveAndSendsThemOnce) {
  Calendar(appseed::ParentCalendarId)->set_Description(CString(u"Day shift"));
  // Two failures use up the request and its repeat, so the first save gets no answer and the
  // second one gets through.
  Service->FailNext(2, service::FailMode::Unavailable);
  Master->SaveCalendarUpdates();
  EXPECT_TRUE(Sent().empty());  // refused before it was read
  // The kept set is queued anew after BeginSend has dropped the client's old queue. Without that
  // the calendar would be in the request twice.
  Master->SaveCalendarUpdates();
  EXPECT_EQ(Sent(), (std::vector<Lines>{{"Calendar Modified 20"}}));
  Master->SaveCalendarUpdates();
  EXPECT_EQ(Sent().size(), 1u);
}

TEST_F(MasterSave, AFailedSendInsideSaveAllUpdatesKeepsEverySet) {
  Calendar(appseed::ParentCalendarId)->set_Description(CString(u"Day shift"));
  App()->get_Resources()->Lookup(CObject(appseed::Welder1))->set_Description(CString(u"Welder A"));
  Service->FailNext(2, service::FailMode::Unavailable);
  // Without an answer SaveAllUpdates returns before it releases any set, so the second call queues
  // both changes again.
  Master->SaveAllUpdates();
  Master->SaveAllUpdates();
  EXPECT_EQ(Sent(), (std::vector<Lines>{{"Calendar Modified 20", "Resource Modified 40"}}));
}

// --- Answers ---

TEST_F(MasterSave, AnAnsweredNewCalendarTakesTheServiceIDInItsPlace) {
  Ref<ICalendarList> calendars = App()->get_Calendars();
  Ref<ICalendar> calendar = NewCalendar(-3);
  calendars->Add(CObject(calendar));
  const int32_t count = calendars->Count();
  const int32_t index = calendars->IndexOf(CObject(calendar));
  Master->SaveCalendarUpdates();
  EXPECT_GT(calendar->get_ID().ToInt64(), 0);
  EXPECT_EQ(calendars->Count(), count);  // no second copy
  EXPECT_EQ(calendars->IndexOf(CObject(calendar)), index);
  // The old ID must be gone from the lookup as well: the same object is now found under its
  // service ID, and a later change to it goes out as Modified.
  EXPECT_EQ(calendars->Lookup(CObject(int64_t{-3})), nullptr);
  EXPECT_TRUE(Shell.Shell->UpdateErrors.empty());  // every record succeeded
  Master->SaveCalendarUpdates();                    // what the merge changed is not collected
  EXPECT_EQ(Sent().size(), 1u);
}

TEST_F(MasterSave, AnAnsweredNewResourceClassKeepsItsPropertyClasses) {
  Ref<IS95ResourceClassList> classes = App()->get_ResourceClasses();
  Ref<IS95ResourceClass> resourceClass = Factory::Instance()->CreateS95ResourceClass(CObject(int64_t{-5}));
  resourceClass->set_Description(CString(u"Crane"));
  // The property classes carry local IDs too, yet only the resource class is a record of its own
  // in the request.
  for (int64_t id : {-6, -7}) {
    Ref<IS95PropertyClass> property = Factory::Instance()->CreateS95PropertyClass(resourceClass, CObject(id));
    property->set_Description(CString(u"Load"));
    resourceClass->get_PropertyClasses()->Add(CObject(property));
  }
  classes->Add(CObject(resourceClass));
  const int32_t count = classes->Count();
  Master->SaveResourceClassUpdates();
  EXPECT_EQ(Sent(), (std::vector<Lines>{{"ResourceClass Inserted -5"}}));
  EXPECT_GT(resourceClass->get_ID().ToInt64(), 0);
  EXPECT_EQ(classes->Count(), count);
  EXPECT_EQ(classes->IndexOf(CObject(resourceClass)), count - 1);
  // A merge that added the answered property classes beside the local ones would leave 4 here.
  EXPECT_EQ(resourceClass->get_PropertyClasses()->Count(), 2);
}

// --- Editors ---

class MasterEdit : public MasterSave {
 protected:
  void SetUp() override {
    MasterSave::SetUp();
    Editor = MakeRef<testing::FakeMasterDataEditor>();
    // Set before any edit, because CreateEditor throws when the shell hands it no editor.
    Shell.Shell->Editor = Ref<IMasterDataEditor>(Editor);
  }
  Ref<testing::FakeMasterDataEditor> Editor;
};

TEST_F(MasterEdit, OKWithTwoChangesReplaysThemAndSendsOneRequest) {
  Editor->Edit = [](const Ref<IList>& copy) {
    Ref<ICalendar> added = Factory::Instance()->CreateCalendar(CObject(int64_t{-9}));
    added->set_Description(CString(u"Night"));
    copy->Add(CObject(added));
    Query<ICalendar>(copy->get_Item(0).ToInterface())->set_Description(CString(u"Day shift"));
    copy->set_Item(0, copy->get_Item(0));  // the editor's notice that the element changed
  };
  Ref<ICalendar> selected = Calendar(appseed::ChildCalendarId);
  Master->EditCalendars(selected);
  EXPECT_EQ(Editor->Selected, CObject(selected));
  EXPECT_EQ(Editor->Merges, 1);
  // The two seeded calendars and the added one: the changed calendar is replayed in its place, not
  // appended.
  EXPECT_EQ(App()->get_Calendars()->Count(), 3);
  EXPECT_EQ(Sent(), (std::vector<Lines>{{"Calendar Inserted -9", "Calendar Modified 20"}}));
}

TEST_F(MasterEdit, OKWithoutChangesAndCancelLeaveTheMasterListAndSendNothing) {
  // Confirmed, but with no recorded updates, so RunEditor returns false and nothing is replayed.
  Master->EditResourceClasses(nullptr);
  Editor->Confirm = false;
  // Removes from the copy only. After the cancel the master list must still hold its one class.
  Editor->Edit = [](const Ref<IList>& copy) { copy->RemoveAt(0); };
  Master->EditResourceClasses(nullptr);
  EXPECT_EQ(Editor->Merges, 0);
  EXPECT_EQ(App()->get_ResourceClasses()->Count(), 1);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(MasterEdit, TheResourceEditorWorksOnACopyBesideTheMasterClasses) {
  Editor->Edit = [](const Ref<IList>& copy) { copy->RemoveAt(1); };
  Master->EditResources(nullptr);
  EXPECT_EQ(Editor->ResourceClasses.get(), App()->get_ResourceClasses().get());
  // Compared as IList pointers, since the editor knows its list by that interface only.
  EXPECT_NE(Editor->List.get(), static_cast<IList*>(App()->get_Resources().get()));
  EXPECT_EQ(App()->get_Resources()->Count(), 1);
  EXPECT_EQ(Sent(), (std::vector<Lines>{{"Resource Deleted 41"}}));
}

TEST_F(MasterEdit, EditingCalendarsClearsEveryAvailabilityProfile) {
  Ref<IResource> resource = App()->get_Resources()->Lookup(CObject(appseed::Welder1));
  Ref<IProject> project = Master->DataModuleOf(CObject(appseed::FrameProject))->Project();
  const CDateTime day = CDateTime::Create(2026, 3, 2);
  // Asking for working time builds the profiles from the calendars.
  resource->get_Profile()->CalcWorkingHours(day, day.AddDays(7));
  project->get_Profile()->CalcWorkingHours(day, day.AddDays(7));
  // Checks that the profiles are filled first; otherwise the closing checks would pass even if
  // nothing had been cleared.
  ASSERT_FALSE(resource->get_Profile()->get_PreparedRange().IsEmpty());
  ASSERT_FALSE(project->get_Profile()->get_PreparedRange().IsEmpty());
  // A real change is needed: EditCalendars returns before it clears the profiles when the editor
  // has no updates.
  Editor->Edit = [](const Ref<IList>& copy) {
    Query<ICalendar>(copy->get_Item(0).ToInterface())->set_Description(CString(u"Day shift"));
    copy->set_Item(0, copy->get_Item(0));
  };
  Master->EditCalendars(nullptr);
  EXPECT_TRUE(resource->get_Profile()->get_PreparedRange().IsEmpty());
  EXPECT_TRUE(project->get_Profile()->get_PreparedRange().IsEmpty());
}

// Pushes wait while the module replays and saves, so no push merges into what it walks.
class MasterEditWithPushes : public testing::SpaceFixture {
 protected:
  testing::FakeShellScope Shell;
};

TEST_F(MasterEditWithPushes, PushesWaitUntilTheReplayAndItsSaveEnd) {
  Master->LoadData();
  Ref<testing::FakeMasterDataEditor> editor = MakeRef<testing::FakeMasterDataEditor>();
  Shell.Shell->Editor = Ref<IMasterDataEditor>(editor);
  editor->Edit = [](const Ref<IList>& copy) { copy->RemoveAt(1); };
  // Starts false, so the test also fails if the merge callback never runs.
  bool heldDuringReplay = false;
  // Runs inside MergeUpdates, while ReplayOnTop has its hold on server events.
  editor->OnMerge = [&] {
    Service->WaitForHeldPoll();
    Service->InjectHello(Remote->GetUser()->get_ID().ToInt64(), "abc");
    Dispatcher->WaitAndProcess();  // the push arrived and is held back
    heldDuringReplay = Shell.Shell->Messages.empty();
  };
  Master->EditCalendars(nullptr);
  EXPECT_TRUE(heldDuringReplay);
  while (Shell.Shell->Messages.empty()) Dispatcher->WaitAndProcess();
  // The push was only delayed: it arrives once after the hold ends, neither dropped nor repeated.
  EXPECT_EQ(Shell.Shell->Messages, Lines{"Server said hello: abc"});
}

}  // namespace
}  // namespace zelqo
