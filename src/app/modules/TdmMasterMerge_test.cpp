// The master data module as the merge's handler, against the local service: refused
// records listed once per batch, pushed tasks placed in their project's tree, pushed links
// joining their tasks, the batch's
// projects in update mode once, a batch ended by an exception, pushed and deleted projects,
// and the event sink's Hello.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/modules/TdmMaster.h"
#include "app/modules/internal/ChangeSender.h"
#include "app/testing/FakeShell.h"
#include "app/testing/SentUpdates.h"
#include "app/testing/SpaceFixture.h"
#include "app/testing/TaskRows.h"
#include "framework/system/CException.h"
#include "projectmodel/Factory.h"
#include "remote/extenders/ExtenderInterfaces.h"

namespace zelqo {
namespace {

namespace appseed = testing::appseed;
using Lines = std::vector<std::string>;

// A project module that counts its update brackets.
class CountingModule : public TGanttDataModule {
 public:
  using TGanttDataModule::TGanttDataModule;
  // The call is counted before it is passed on, so the base class still does the real work and a
  // count stands even if the base throws.
  void BeginUpdate() override {
    ++Begins;
    TGanttDataModule::BeginUpdate();
  }
  void EndUpdate(bool ignoreUpdates) override {
    ++Ends;
    TGanttDataModule::EndUpdate(ignoreUpdates);
  }
  int Begins = 0, Ends = 0;
};

// Modules made here are what let FrameCounts() cast a loaded module down to CountingModule.
class CountingModuleFactory : public Implements<TBaseInterfacedObject, IProjectModuleFactory> {
 public:
  Ref<IProjectDataModule> CreateModule(const Ref<IScheduleApplication>& application) override {
    return MakeRef<CountingModule>(application);
  }
};

// A parentID of 0 puts the task at the top level. The project is Frame, so a test about another
// project has to overwrite ProjectID afterwards, just as one about a refusal sets Failed on the
// result.
Ref<contract::Task> WireTask(int64_t id, int64_t parentID, int32_t sortOrder,
                             contract::UpdateState state = contract::UpdateState_Modified) {
  Ref<contract::Task> wire = MakeRef<contract::Task>();
  wire->set_ID(id);
  wire->set_State(state);
  wire->set_ProjectID(appseed::FrameProject);
  wire->set_ParentID(parentID);
  wire->set_SortOrder(sortOrder);
  wire->set_ContainsData(true);
  wire->set_Version(1);
  wire->set_Description(CString(u"pushed"));
  return wire;
}

// The order of the list is kept and matters: a parent has to come before its children, and a
// record that throws keeps the ones after it from being merged.
Ref<contract::UpdateableObjectArray> Batch(std::initializer_list<Ref<contract::UpdateableObject>> structs) {
  Ref<contract::UpdateableObjectArray> batch = MakeRef<contract::UpdateableObjectArray>();
  for (const auto& wire : structs) batch->Add(wire);
  return batch;
}

class MasterMerge : public testing::SpaceFixture {
 protected:
  // The factory has to be in place before LoadData, or the loaded modules would be of another
  // class and the cast in FrameCounts() would throw. With the polls stopped, the tests here drive
  // the merge by calling ServerUpdates themselves.
  void SetUp() override {
    SpaceFixture::SetUp();
    StopEventPolls();
    SetProjectModuleFactory(MakeRef<CountingModuleFactory>());
    Master->LoadData();
  }
  // The factory is set through a free function and outlives the fixture, so the ordinary one is
  // put back; otherwise later tests in the same process would get counting modules.
  void TearDown() override {
    SpaceFixture::TearDown();
    SetProjectModuleFactory(MakeRef<TGanttModuleFactory>());
  }
  Ref<TGanttDataModule> Frame() { return Master->DataModuleOf(CObject(appseed::FrameProject)); }
  // The reference doesn't own the module: the Ref from Frame() ends with this expression, and the
  // module lives on because Master holds it. The cast throws std::bad_cast for a module of another
  // class.
  CountingModule& FrameCounts() { return dynamic_cast<CountingModule&>(*Frame()); }
  Ref<IProject> FrameProject() { return Frame()->Project(); }
  Ref<ITask> Task(int64_t id) { return FrameProject()->Lookup(CObject(id)); }
  // The Frame project's rows ("1 .2 ..3").
  std::string Rows() { return testing::TaskRows(FrameProject()); }
  // 1 (10) with children 2 (10) and 3 (20); 4 (20); 5 (30), pushed parents first.
  void PushFixtureTree() {
    // Tasks 2 and 3 name task 1 as their parent, so 1 precedes them in the batch; a ParentID that
    // names no task of the project makes ServerUpdates throw.
    Master->ServerUpdates(Batch({WireTask(1, 0, 10), WireTask(2, 1, 10), WireTask(3, 1, 20), WireTask(4, 0, 20),
                                 WireTask(5, 0, 30)}));
    // A failing ASSERT leaves only this helper, not the test that called it, so the test would run
    // on with a wrong tree.
    ASSERT_EQ(Rows(), "1 .2 .3 4 5");
  }
  // A new task of Frame, stored by the service; its description names it in messages.
  Ref<ITask> StoredTask(const char16_t* description) {
    // The task starts with a temporary ID from NextObjectID and is put into the project before its
    // addition is queued. ApplyClientUpdates then sends it, and the answer writes the service's ID
    // into this same object, so callers must read the ID after this method returns.
    Ref<ITask> task = Factory::Instance()->CreateTask(CObject(TdmMaster::NextObjectID()), FrameProject());
    task->set_Description(CString(description));
    Query<IDataModel>(FrameProject())->Add(CObject(task), CObject(), InsertPosition(2));
    Remote->AddTaskUpdate(task, ListChangedType::ItemAdded);
    EXPECT_TRUE(Master->ApplyClientUpdates());
    // A positive ID shows that the service's ID has replaced the temporary one.
    EXPECT_GT(task->get_ID().ToInt64(), 0);
    return task;
  }
  // Another user changed it first: this client's version is one the service never gave it.
  static void MakeStale(const Ref<IInterface>& object) { Query<IVersionedObject>(object)->SetVersion(99); }

  // As a member it is built before SetUp and destroyed after TearDown, so it also covers loading.
  // It isn't renewed when a test calls TearDown and SetUp itself, and what it recorded then stays.
  testing::FakeShellScope Shell;
};

// --- Refusals ---

TEST_F(MasterMerge, AnAnswerWithTwoRefusedTasksListsBothOnce) {
  Ref<ITask> cut = StoredTask(u"Cut steel");
  Ref<ITask> weld = StoredTask(u"Weld frame");
  EXPECT_TRUE(Shell.Shell->UpdateErrors.empty());  // every record succeeded so far
  MakeStale(cut);
  MakeStale(weld);
  // Both changes are queued before the one ApplyClientUpdates, so both refusals come back in the
  // same answer.
  Remote->AddTaskUpdate(cut, ListChangedType::ItemChanged);
  Remote->AddTaskUpdate(weld, ListChangedType::ItemChanged);
  // The result is true although both records were refused, so it can't be used to detect a
  // refusal; those show up only through the shell.
  EXPECT_TRUE(Master->ApplyClientUpdates());
  // UpdateErrors has one entry for each batch with refusals, and that entry holds one line for
  // each refused record. Two refusals in one answer therefore give size 1 with two lines inside.
  ASSERT_EQ(Shell.Shell->UpdateErrors.size(), 1u);
  EXPECT_EQ(Shell.Shell->UpdateErrors[0],
            (Lines{"Task|Failed to update task 'Cut steel'", "Task|Failed to update task 'Weld frame'"}));
  EXPECT_EQ(Task(cut->get_ID().ToInt64()), cut);  // refused records change nothing locally
}

TEST_F(MasterMerge, ARefusedDependencyNamesItsPredecessorAndSuccessor) {
  Ref<ITask> cut = StoredTask(u"Cut steel");
  Ref<ITask> weld = StoredTask(u"Weld frame");
  Ref<ITaskDependency> dependency =
      Factory::Instance()->CreateTaskDependency(CObject(TdmMaster::NextObjectID()), weld);
  dependency->set_PredecessorID(cut->get_ID());
  FrameProject()->get_Dependencies()->Add(CObject(dependency));
  Remote->AddDependencyUpdate(dependency, ListChangedType::ItemAdded);
  // The link must be stored first, because only a record the service knows can be refused for its
  // version. The ASSERTs stop the test here if that step failed.
  ASSERT_TRUE(Master->ApplyClientUpdates());
  ASSERT_GT(dependency->get_ID().ToInt64(), 0);
  MakeStale(dependency);
  Remote->AddDependencyUpdate(dependency, ListChangedType::ItemChanged);
  Master->ApplyClientUpdates();
  ASSERT_EQ(Shell.Shell->UpdateErrors.size(), 1u);
  // Unlike a task's line, which quotes the description, a link's line names its two ends by their
  // IDs.
  EXPECT_EQ(Shell.Shell->UpdateErrors[0],
            Lines{"Dependency|Could not update the relation between predecessor '" + std::to_string(cut->get_ID().ToInt64()) +
                  "' and successor '" + std::to_string(weld->get_ID().ToInt64()) + "'"});
}

TEST_F(MasterMerge, WithoutADesktopEachRefusalIsOneLine) {
  SetAppShell(nullptr);  // the headless shell writes to the user prompt
  PushFixtureTree();
  Ref<contract::Task> refused = WireTask(2, 1, 10);
  // Failed marks the record itself as refused, so no stale version and no round trip to the
  // service are needed.
  refused->set_Failed(true);
  Master->ServerUpdates(Batch({refused}));
  ASSERT_EQ(Prompt.Prompt->Boxes.size(), 1u);
  // The service's log names the same kind and ID with its reason.
  EXPECT_EQ(Prompt.Prompt->Boxes[0].Text, "Task 2: Failed to update task 'pushed'");
}

TEST_F(MasterMerge, ARefusedLinkIsListedAlsoWhenItsNewTaskTookItsFinalIDInTheSameAnswer) {
  // StoredTask isn't used here because it would send the task by itself. The task has to travel in
  // the same batch as its link, so that its ID changes while the link's refusal still refers to
  // the old one.
  Ref<ITask> cut = Factory::Instance()->CreateTask(CObject(TdmMaster::NextObjectID()), FrameProject());
  cut->set_Description(CString(u"Cut steel"));
  Query<IDataModel>(FrameProject())->Add(CObject(cut), CObject(), InsertPosition(2));
  // It has to be read now: the answer overwrites the ID in this same object.
  const int64_t temporaryID = cut->get_ID().ToInt64();
  Ref<ITaskDependency> link = Factory::Instance()->CreateTaskDependency(CObject(TdmMaster::NextObjectID()), cut);
  // A predecessor the service never got: it refuses the link.
  link->set_PredecessorID(CObject(TdmMaster::NextObjectID()));
  FrameProject()->get_Dependencies()->Add(CObject(link));
  Remote->AddTaskUpdate(cut, ListChangedType::ItemAdded);
  Remote->AddDependencyUpdate(link, ListChangedType::ItemAdded);
  Master->ApplyClientUpdates();
  // The answer names the link's task by its temporary ID, which the task's answer replaced.
  ASSERT_GT(cut->get_ID().ToInt64(), 0);
  ASSERT_EQ(Shell.Shell->UpdateErrors.size(), 1u);
  // The successor appears under its final ID, although the refused record names the temporary one.
  // The predecessor was never stored, so it keeps its temporary ID in the message.
  EXPECT_EQ(Shell.Shell->UpdateErrors[0],
            Lines{"Dependency|Could not update the relation between predecessor '" +
                  std::to_string(link->get_PredecessorID().ToInt64()) + "' and successor '" +
                  std::to_string(cut->get_ID().ToInt64()) + "'"});
  EXPECT_NE(cut->get_ID().ToInt64(), temporaryID);
}

TEST_F(MasterMerge, ARefusedObjectThatIsNotHereIsListedByItsID) {
  // No local task has the ID -77, so there is no description to quote. The line falls back to the
  // ID, while the kind before the bar still comes from the pushed record.
  Ref<contract::Task> refused = WireTask(-77, 0, 10, contract::UpdateState_Inserted);
  refused->set_Failed(true);
  Master->ServerUpdates(Batch({refused}));
  ASSERT_EQ(Shell.Shell->UpdateErrors.size(), 1u);
  EXPECT_EQ(Shell.Shell->UpdateErrors[0], Lines{"Task|Failed to update object with ID -77"});
}

// --- Pushed tasks ---

TEST_F(MasterMerge, PushedTasksLandAtTheirSortOrderPlace) {
  // Each push meets the tree of PushFixtureTree. WireTask(9, 1, 20) ties with task 3 under parent
  // 1 and goes before it, giving ".2 .9 .3". WireTask(3, 1, 0) has a lower SortOrder than task 2's
  // 10, yet 3 stays behind 2, since SortOrder places a task only when it is new or its parent
  // changes.
  const struct {
    const char* name;
    Ref<contract::Task> pushed;
    const char* rows;
  } cases[] = {
      {"new under a parent without children: its only child", WireTask(9, 5, 1), "1 .2 .3 4 5 .9"},
      {"new top-level above every other: after the last row", WireTask(9, 0, 99), "1 .2 .3 4 5 9"},
      {"new with a sibling's SortOrder: before that sibling", WireTask(9, 1, 20), "1 .2 .9 .3 4 5"},
      {"moved to another parent: at its SortOrder place there", WireTask(3, 4, 20), "1 .2 4 .3 5"},
      {"the same parent: stays", WireTask(3, 1, 0), "1 .2 .3 4 5"},
      {"without data: stays", [] {
         // This is the same move to parent 4 as two cases above, with only ContainsData changed,
         // so the flag alone accounts for the different result.
         Ref<contract::Task> wire = WireTask(3, 4, 20);
         wire->set_ContainsData(false);
         return wire;
       }(),
       "1 .2 .3 4 5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases reuse the IDs 3 and 9, so each needs a fresh space. The test framework has already
    // run SetUp once, hence TearDown comes first, and its own final TearDown pairs with the last
    // SetUp here.
    TearDown();
    SetUp();
    PushFixtureTree();
    c.pushed->set_Version(2);  // newer than the fixture's, so its fields apply
    Master->ServerUpdates(Batch({c.pushed}));
    EXPECT_EQ(Rows(), c.rows);
  }
}

// A link another client added comes as a changed link this client has not met.
TEST_F(MasterMerge, APushedNewLinkJoinsItsSuccessorsPredecessors) {
  PushFixtureTree();
  Ref<contract::Dependency> link = MakeRef<contract::Dependency>();
  link->set_ID(7);
  link->set_State(contract::UpdateState_Modified);
  link->set_ProjectID(appseed::FrameProject);
  link->set_PredecessorID(4);
  link->set_TaskID(5);
  link->set_ContainsData(true);
  link->set_Version(1);
  Master->ServerUpdates(Batch({link}));
  Ref<ITaskDependencyList> predecessors = FrameProject()->GetPredecessors(CObject(Task(5)));
  ASSERT_EQ(predecessors->Count(), 1);
  EXPECT_EQ(predecessors->get_Item_dependency(0)->get_ID(), CObject(int64_t{7}));
  // The pointers are compared, so the link must lead to the very task object the project holds,
  // not to an equal copy.
  EXPECT_EQ(internal::LiveTaskOf(FrameProject(), predecessors->get_Item_dependency(0)->get_PredecessorID()).get(),
            Task(4).get());
}

TEST_F(MasterMerge, ATaskOfAProjectTheSpaceDoesNotHoldChangesNothing) {
  PushFixtureTree();
  Ref<contract::Task> elsewhere = WireTask(9, 0, 1);
  elsewhere->set_ProjectID(999);
  Master->ServerUpdates(Batch({elsewhere}));
  EXPECT_EQ(Rows(), "1 .2 .3 4 5");
  // Skipping the record must not leave the master in update mode.
  EXPECT_EQ(Master->UpdateCount(), 0);
}

TEST_F(MasterMerge, APushedCalendarWithParentIDZeroKeepsItsParent) {
  Ref<ICalendar> child = Master->Application()->get_Calendars()->Lookup(CObject(appseed::ChildCalendarId));
  Ref<contract::Calendar> wire = MakeRef<contract::Calendar>();
  wire->set_ID(appseed::ChildCalendarId);
  wire->set_State(contract::UpdateState_Modified);
  wire->set_ContainsData(true);
  wire->set_Version(5);
  // For a task, 0 means top level; for a calendar it must not be read as "no parent".
  wire->set_ParentID(0);
  wire->set_Description(CString(u"Workshop 2"));
  Master->ServerUpdates(Batch({wire}));
  // The new description proves that the record was applied, so the parent wasn't kept merely
  // because the whole record was ignored.
  EXPECT_EQ(child->get_Description().ToUtf8(), "Workshop 2");
  ASSERT_TRUE(child->get_Parent());
  EXPECT_EQ(child->get_Parent()->get_ID().ToInt64(), appseed::ParentCalendarId);
}

// --- The batch ---

TEST_F(MasterMerge, ABatchPutsEachTouchedProjectIntoUpdateModeOnce) {
  PushFixtureTree();
  CountingModule& frame = FrameCounts();
  // Pushing the fixture tree has already opened and closed update mode, so the counts start again
  // here.
  frame.Begins = frame.Ends = 0;
  int tableEvents = 0;
  // The handler is bound to a member function and an object pointer, and a local class can't use
  // the test's local variables, so the counter is handed in by reference.
  struct Counter {
    int& Count;
    void Changed(TObject*, ListChangedEventArgs*) { ++Count; }
  } counter{tableEvents};
  Ref<IDataModel> table = Query<IDataModel>(FrameProject());
  table->get_ListChanged()->Add(ListChangedEventHandlerProc::Of<&Counter::Changed>(&counter));
  Master->ServerUpdates(Batch({WireTask(6, 0, 40), WireTask(7, 0, 50), WireTask(8, 6, 0)}));
  // The handler points at an object on the stack, so it is taken off before that object goes out
  // of scope.
  table->get_ListChanged()->Remove(ListChangedEventHandlerProc::Of<&Counter::Changed>(&counter));
  EXPECT_EQ(frame.Begins, 1);
  EXPECT_EQ(frame.Ends, 1);
  EXPECT_EQ(tableEvents, 1);  // the project model's one reset at its EndUpdate, not three additions
  // Tasks 6 (40) and 7 (50) sort behind 5 (30), and 8 goes under 6, which arrived earlier in the
  // same batch.
  EXPECT_EQ(Rows(), "1 .2 .3 4 5 6 .8 7");
  EXPECT_EQ(frame.UpdateCount(), 0);
  // One comes from PushFixtureTree and one from the batch above.
  EXPECT_EQ(Shell.Shell->ResourceLoadRefreshes, 2);  // one per batch
}

TEST_F(MasterMerge, AnExceptionEndsTheBatchAndStillEndsItsUpdateModes) {
  PushFixtureTree();
  CountingModule& frame = FrameCounts();
  frame.Begins = frame.Ends = 0;
  // The refusal stands before the record that throws, so the test can show that refusals already
  // collected are still reported when the batch breaks off.
  Ref<contract::Task> refused = WireTask(2, 1, 10);
  refused->set_Failed(true);
  // A ParentID that names no task of the project ends the batch.
  EXPECT_THROW(Master->ServerUpdates(Batch({refused, WireTask(9, 777, 0), WireTask(10, 0, 0)})),
               ArgumentOutOfRangeException);
  EXPECT_EQ(frame.Begins, 1);
  EXPECT_EQ(frame.Ends, 1);
  EXPECT_EQ(Master->UpdateCount(), 0);
  ASSERT_EQ(Shell.Shell->UpdateErrors.size(), 1u);
  EXPECT_EQ(Shell.Shell->UpdateErrors[0], Lines{"Task|Failed to update task 'pushed'"});
  EXPECT_EQ(Task(10), nullptr);  // records after the failing one are not merged
}

TEST_F(MasterMerge, AnInsertAnswerForAnUnknownLocalObjectChangesNothing) {
  Ref<contract::Calendar> wire = MakeRef<contract::Calendar>();
  wire->set_ID(-55);
  // With the state Inserted, ID is the temporary ID the client sent and NewID the one that
  // replaces it. Such an answer only completes an object that is already here; a Modified record
  // with an unknown ID would add one instead.
  wire->set_NewID(555);
  wire->set_State(contract::UpdateState_Inserted);
  wire->set_ContainsData(true);
  const int32_t count = Master->Application()->get_Calendars()->Count();
  Master->ServerUpdates(Batch({wire, WireTask(-56, 0, 0, contract::UpdateState_Inserted)}));
  EXPECT_EQ(Master->Application()->get_Calendars()->Count(), count);
  EXPECT_EQ(Master->Application()->get_Calendars()->Lookup(CObject(int64_t{555})), nullptr);
  // The tree is empty because this test doesn't push the fixture tasks.
  EXPECT_EQ(Rows(), "");
}

// --- Projects ---

TEST_F(MasterMerge, APushedDeletionClosesTheWindowBeforeTheProjectGoes) {
  bool heldWhenClosed = false;
  // The state is captured inside the callback, since after ServerUpdates returns nothing would
  // show which came first. The window may still read its project while it closes, so the module
  // and both projects must be present at that moment.
  Shell.Shell->OnCloseProjectWindow = [&](const CObject& id) {
    heldWhenClosed = !Master->GetDataModuleByID(id).IsNull() && Master->Projects()->Count() == 2;
  };
  Ref<contract::Project> wire = MakeRef<contract::Project>();
  wire->set_ID(appseed::PaintProject);
  wire->set_State(contract::UpdateState_Deleted);
  Master->ServerUpdates(Batch({wire}));
  EXPECT_EQ(Shell.Shell->ClosedWindows, std::vector<int64_t>{appseed::PaintProject});
  EXPECT_TRUE(heldWhenClosed);
  EXPECT_TRUE(Master->GetDataModuleByID(CObject(appseed::PaintProject)).IsNull());
  EXPECT_EQ(Master->Projects()->Count(), 1);
  EXPECT_EQ(Master->DataModules()->Count(), 1);
}

// Another user's deletion of a project the planner has open or has unsaved changes of is
// announced, the discarded changes named; one the planner does not look at goes quietly.
struct DeletedProjectCase {
  const char* name;
  bool windowOpen, unsaved;
  std::vector<std::string> announced;
};

class MasterMergeDeletedProject : public MasterMerge, public ::testing::WithParamInterface<DeletedProjectCase> {};

TEST_P(MasterMergeDeletedProject, IsAnnouncedWhenThePlannerWorksOnIt) {
  Shell.Shell->WindowOpen = GetParam().windowOpen;
  Ref<TGanttDataModule> paint = Master->DataModuleOf(CObject(appseed::PaintProject));
  if (GetParam().unsaved) paint->Project()->set_Description(CString(u"Paint B"));
  // This checks the starting point: changing the description is enough to make the module count as
  // changed, and without it there is nothing unsaved.
  ASSERT_EQ(paint->DataChanged(), GetParam().unsaved);
  Ref<contract::Project> wire = MakeRef<contract::Project>();
  wire->set_ID(appseed::PaintProject);
  wire->set_State(contract::UpdateState_Deleted);
  Master->ServerUpdates(Batch({wire}));
  EXPECT_EQ(Shell.Shell->Announcements, GetParam().announced);
  EXPECT_TRUE(Master->GetDataModuleByID(CObject(appseed::PaintProject)).IsNull());
}

// The announcement quotes the local name, so the case with unsaved changes says 'Paint B', the
// name that was just typed, and not the stored 'Paint'.
const DeletedProjectCase DeletedProjectCases[] = {
    {"NotOpen", false, false, {}},
    {"Open", true, false, {"Project deleted|Another user deleted the project 'Paint'."}},
    {"OpenWithUnsavedChanges", true, true,
     {"Project deleted|Another user deleted the project 'Paint B'. Your unsaved changes of it are discarded."}},
};
// The name becomes part of the test's name, so it has to be unique and may hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, MasterMergeDeletedProject, ::testing::ValuesIn(DeletedProjectCases),
                         [](const ::testing::TestParamInfo<DeletedProjectCase>& info) {
                           return std::string(info.param.name);
                         });

// Another user's deletion of a task takes the planner's unsaved changes of it, of its subtasks
// and of their links with it: the planner is told which task went, and nothing of it is left to
// send. A deletion of what the planner did not change goes quietly, and so do the planner's
// other changes, which stay.
struct DeletedTaskCase {
  const char* name;
  // It takes the base fixture because the derived one is declared further down. The cases cast
  // back to MasterMergeDeletedTask, which holds because the only test that runs them belongs to
  // that class.
  std::function<void(MasterMerge&)> edit;
  std::vector<std::string> announced;
  bool pendingAfter;
};

class MasterMergeDeletedTask : public MasterMerge, public ::testing::WithParamInterface<DeletedTaskCase> {
 public:
  // The change goes through the row's edit bracket in the project's table, and nothing is sent, so
  // it is still pending when the deletion arrives.
  void Rename(int64_t id, const char16_t* name) {
    Ref<IDataModel> table = Query<IDataModel>(FrameProject());
    Ref<IDataRow> row = Task(id)->get_Row();
    table->BeginEdit(row.get());
    table->SetPropertyValue(CString(u"Description"), row.get(), CObject(CString(name)));
    table->EndEdit(row.get());
  }
  // The link is only added locally and never sent, so it counts as an unsaved change of the
  // project.
  void Link(int64_t predecessor, int64_t successor) {
    Ref<ITaskDependency> link =
        Factory::Instance()->CreateTaskDependency(CObject(TdmMaster::NextObjectID()), Task(successor));
    link->set_PredecessorID(CObject(Task(predecessor)));
    FrameProject()->get_Dependencies()->Add(CObject(link));
  }
};

TEST_P(MasterMergeDeletedTask, TakesThePlannersChangesOfItWithAWord) {
  PushFixtureTree();
  GetParam().edit(*this);
  // Only task 1 is named in the push; its children 2 and 3 go with it, which leaves "4 5".
  Master->ServerUpdates(Batch({WireTask(1, 0, 10, contract::UpdateState_Deleted)}));
  EXPECT_EQ(Rows(), "4 5");
  EXPECT_EQ(Shell.Shell->Announcements, GetParam().announced);
  EXPECT_EQ(Frame()->DataChanged(), GetParam().pendingAfter);
}

const char* const DeletedTaskText =
    "Deleted by another user|Another user deleted what you changed and have not saved. Your changes of it are "
    "discarded:\n";
// The line names the deleted task, not the one that was edited: renaming subtask 2 to 'Trim A'
// still announces 'pushed', the description of task 1. The link from 4 to 3 counts because 3 lies
// under 1. Renaming task 4 touches nothing deleted, so it stays pending and no word is given.
const DeletedTaskCase DeletedTaskCases[] = {
    {"NothingChanged", [](MasterMerge&) {}, {}, false},
    {"TheTaskRenamed", [](MasterMerge& m) { static_cast<MasterMergeDeletedTask&>(m).Rename(1, u"Cut A"); },
     {std::string(DeletedTaskText) + "Task 'Cut A'"}, false},
    {"ASubtaskRenamed", [](MasterMerge& m) { static_cast<MasterMergeDeletedTask&>(m).Rename(2, u"Trim A"); },
     {std::string(DeletedTaskText) + "Task 'pushed'"}, false},
    {"ALinkToASubtaskAdded", [](MasterMerge& m) { static_cast<MasterMergeDeletedTask&>(m).Link(4, 3); },
     {std::string(DeletedTaskText) + "Task 'pushed'"}, false},
    {"AnotherTaskRenamed", [](MasterMerge& m) { static_cast<MasterMergeDeletedTask&>(m).Rename(4, u"Paint A"); }, {},
     true},
};
INSTANTIATE_TEST_SUITE_P(Cases, MasterMergeDeletedTask, ::testing::ValuesIn(DeletedTaskCases),
                         [](const ::testing::TestParamInfo<DeletedTaskCase>& info) { return std::string(info.param.name); });

// What a planner typed into a row still in edit is recorded before the other's version
// merges: each project a push names has its windows end their edits once, before the batch.
TEST_F(MasterMerge, APushAsksTheWindowsOfEachProjectItNamesToPostTheirOpenEditsFirst) {
  PushFixtureTree();
  // The fixture push names Frame too, so what it recorded is cleared before the push under test.
  Shell.Shell->PostedEdits.clear();
  bool merging = false;
  // An update count above 0 means the batch has begun. The flag is only ever switched on, so one
  // late call is enough to fail the test, whatever calls follow.
  Shell.Shell->OnPostOpenEdits = [&](const CObject&) { merging = merging || Master->UpdateCount() > 0; };
  Ref<contract::Dependency> link = MakeRef<contract::Dependency>();
  link->set_ID(7);
  link->set_State(contract::UpdateState_Modified);
  link->set_ProjectID(appseed::FrameProject);
  link->set_PredecessorID(4);
  link->set_TaskID(5);
  Ref<contract::Project> paint = MakeRef<contract::Project>();
  paint->set_ID(appseed::PaintProject);
  paint->set_State(contract::UpdateState_Modified);
  Ref<contract::ResourceRequirement> requirement = MakeRef<contract::ResourceRequirement>();
  requirement->set_ID(8);
  requirement->set_State(contract::UpdateState_Deleted);
  requirement->set_ProjectID(appseed::PaintProject);
  Master->ServerUpdates(Batch({WireTask(2, 1, 10), link, paint, requirement}));
  std::vector<int64_t> posted = Shell.Shell->PostedEdits;
  // The order in which the projects are asked isn't part of the rule, so both lists are sorted.
  // Comparing whole lists still catches a repeat: four records name two projects twice each, and
  // two entries are expected.
  std::sort(posted.begin(), posted.end());
  std::vector<int64_t> named{appseed::FrameProject, appseed::PaintProject};
  std::sort(named.begin(), named.end());
  EXPECT_EQ(posted, named);
  EXPECT_FALSE(merging) << "an edit was posted while the batch was being merged";
}

TEST_F(MasterMerge, APushedNewProjectGetsAModuleAndJoinsTheProjects) {
  Ref<contract::Project> wire = MakeRef<contract::Project>();
  wire->set_ID(300);
  // A project another client created arrives as Modified, with an ID this client doesn't hold yet.
  wire->set_State(contract::UpdateState_Modified);
  wire->set_ContainsData(true);
  wire->set_Version(1);
  wire->set_Description(CString(u"Hall"));
  Master->ServerUpdates(Batch({wire}));
  ASSERT_EQ(Master->DataModules()->Count(), 3);
  ASSERT_EQ(Master->Projects()->Count(), 3);
  Ref<TGanttDataModule> module = Master->DataModuleOf(CObject(int64_t{300}));
  ASSERT_TRUE(module);
  // The cast goes by way of IProjectDataModule so that the compared pointer is the IInterface of
  // that base; pointers to different bases of one object can differ.
  EXPECT_EQ(Master->DataModules()->get_Item(2).ToInterface().get(),
            static_cast<IInterface*>(static_cast<IProjectDataModule*>(module.get())));
  Ref<IProject> project = Query<IProject>(Master->Projects()->get_Item(2).ToInterface());
  EXPECT_EQ(project.get(), module->Project().get());
  EXPECT_EQ(project->get_Description().ToUtf8(), "Hall");
  EXPECT_EQ(module->UpdateCount(), 0);
}

TEST_F(MasterMerge, DeleteProjectClosesItsWindowRemovesItAndSendsOneDeletion) {
  // This reference keeps the project alive after Master drops it, so IndexOf can still be asked
  // about it.
  Ref<IProject> project = FrameProject();
  Master->DeleteProject(project);
  EXPECT_EQ(Shell.Shell->ClosedWindows, std::vector<int64_t>{appseed::FrameProject});
  EXPECT_TRUE(Master->GetDataModuleByID(CObject(appseed::FrameProject)).IsNull());
  EXPECT_EQ(Master->Projects()->IndexOf(CObject(project)), -1);
  // The outer list has one entry, so the deletion went out once, and its single line shows that
  // nothing else was sent with it.
  EXPECT_EQ(testing::SentUpdates(*Service), std::vector<Lines>{{"Project Deleted 100"}});
}

// --- The event sink ---

TEST_F(MasterMerge, HelloShowsTheSessionTextAsItCame) {
  Master->Hello("abc");
  EXPECT_EQ(Shell.Shell->Messages, Lines{"Server said hello: abc"});
}

// It builds on SpaceFixture directly because MasterMerge stops the event polls, and here the Hello
// has to arrive through one.
class MasterPushes : public testing::SpaceFixture {
 protected:
  testing::FakeShellScope Shell;
};

TEST_F(MasterPushes, APushedHelloReachesTheModuleThroughTheEventSink) {
  Master->LoadData();
  // The Hello is injected only once a poll is waiting at the service to carry it back. It is then
  // handled on this thread, as the loop below processes the dispatcher until the message shows up.
  Service->WaitForHeldPoll();
  Service->InjectHello(Remote->GetUser()->get_ID().ToInt64(), "abc");
  while (Shell.Shell->Messages.empty()) Dispatcher->WaitAndProcess();
  EXPECT_EQ(Shell.Shell->Messages, Lines{"Server said hello: abc"});
}

}  // namespace
}  // namespace zelqo
