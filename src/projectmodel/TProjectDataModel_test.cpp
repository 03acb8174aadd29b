/*
 * Exercises a project as property holder, task table and member of an application, mostly through
 * its public interfaces. Each test gets a new project with a settable clock; helpers add committed
 * tasks, write fields inside an edit bracket and link tasks, and the checks then read back fields,
 * rows, lists and events. New tasks take the IDs -1, -2, -3 in order of creation, which the
 * lookup, sorting and re-keying tests depend on. The tests on calendars, resources and the project
 * list use a second fixture that joins the project to an application and must part them again
 * afterwards.
 */
#include "projectmodel/TProjectDataModel.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "data/DataModelColumn.h"
#include "data/EDataModelException.h"
#include "framework/componentmodel/testing/ChangeRecorder.h"
#include "framework/system/CException.h"
#include "projectmodel/AvailabilityInterfaces.h"
#include "projectmodel/CalendarInterfaces.h"
#include "projectmodel/Factory.h"
#include "projectmodel/S95Interfaces.h"
#include "projectmodel/TResourceRequirement.h"
#include "projectmodel/TScheduleApplication.h"
#include "projectmodel/testing/StubModelObjects.h"
#include "projectmodel/testing/ExpectThrow.h"

namespace zelqo {
namespace {

using testing::ExpectThrow;

// A day in January 2026 at the given hour.
CDateTime At(int32_t hour, int32_t minute = 0) {
  // The date's ticks are midnight and the time's ticks are added to them, so At(9, 30) is 09:30 on
  // 5 January. All times share that day, so they compare by the clock alone.
  return CDateTime::Create(CDateTime::DateToTicks(2026, 1, 5) + CDateTime::TimeToTicks(hour, minute, 0));
}

// Date columns take and give a CObject tagged System_DateTime that carries ticks. Boxed and
// Unboxed must use the same tag, so a date survives the way through a field unchanged.
CObject Boxed(const CDateTime& d) { return CObject::FromTicks(System_DateTime, d.Ticks()); }
CDateTime Unboxed(const CObject& v) { return CDateTime::Create(v.ToTicks(System_DateTime)); }

// A project whose clock is set by the test.
class ClockedProject : public TProjectDataModel {
 public:
  // A fixed start value lets a test expect an exact stamp; moving it between two writes shows
  // which of them stamped a date.
  CDateTime Clock = At(9, 30);

 protected:
  // Replaces the local clock that the model reads when a status change stamps a task's actual
  // dates.
  CDateTime Now() override { return Clock; }
};

// A by-class requirement that keeps its work in fields.
class ByClassRequirement : public Implements<TResourceRequirement, IS95ResourceRequirementByClass> {
 public:
  // The duration comes from the constructor but the remaining work does not, so a test that later
  // finds the full duration there knows that the model wrote it.
  ByClassRequirement(int64_t id, const CObject& taskID, CTimeSpan duration)
      : Implements(CObject(id), taskID, nullptr), Duration_(duration) {}

  CTimeSpan get_Duration() override { return Duration_; }
  void set_Duration(const CTimeSpan& value) override { Duration_ = value; }
  // Loading, offset, shifts and class give fixed answers and their setters drop the value, since
  // no test here depends on them.
  Loading get_Loading() override { return Loading(); }
  void set_Loading(Loading) override {}
  CTimeSpan get_LoadingOffset() override { return CTimeSpan(); }
  void set_LoadingOffset(const CTimeSpan&) override {}
  CTimeSpan get_WorkRemaining() override { return WorkRemaining_; }
  void set_WorkRemaining(const CTimeSpan& value) override { WorkRemaining_ = value; }
  ScheduleAcrossShifts get_ScheduleAcrossShifts() override { return ScheduleAcrossShifts(); }
  void set_ScheduleAcrossShifts(ScheduleAcrossShifts) override {}
  Ref<IS95ResourceClass> get_ResourceClass() override { return nullptr; }
  void set_ResourceClass(const Ref<IS95ResourceClass>&) override {}
  Ref<IS95ResourceRequirementPropertyList> get_RequirementProperties() override { return nullptr; }

 private:
  CTimeSpan Duration_;
  CTimeSpan WorkRemaining_;
};

// The test framework builds a new fixture object for every test, so the ID count and the task
// table start afresh and no test sees another's rows.
class ProjectTest : public ::testing::Test {
 protected:
  Ref<ClockedProject> Project = MakeRef<ClockedProject>();

  // A committed task at the given place.
  Ref<ITask> NewTask(const Ref<ITask>& location = nullptr, uint8_t position = 2) {
    // In these tests position 3 puts the new row under the location as its child, and position 2
    // puts it beside the location on the same level, or at the end when there is no location.
    Ref<ITask> t = Project->AddNew(location, InsertPosition(position));
    // AddNew leaves the row in edit as a new one. Ending the edit commits it; a later CancelEdit
    // would otherwise take the row out again.
    Project->EndEdit(t->get_Row().get());
    return t;
  }
  CObject Field(const Ref<ITask>& task, const char16_t* column) {
    // Reads through the project rather than the task, so the column's summary expression applies
    // to a row with children.
    return Project->GetPropertyValue(column, task->get_Row().get());
  }
  // The bracket is required, as a write to a row that is not in edit raises. When the write itself
  // throws, EndEdit is not reached.
  void Write(const Ref<ITask>& task, const char16_t* column, const CObject& value) {
    IDataRow* row = task->get_Row().get();
    Project->BeginEdit(row);
    Project->SetPropertyValue(column, row, value);
    Project->EndEdit(row);
  }
  // A "Status" column next to the defaults, as the application adds one.
  void AddStatusColumn() {
    // The fourteen default columns include no "Status", and a field is found by its column name,
    // so the status tests must call this before they read or write one.
    auto column = MakeRef<DataModelColumn>();
    column->set_Name(u"Status");
    column->set_DataType(Type(System_Int32));
    Project->get_Columns()->Add(CObject(Ref<IDataModelColumn>(column)));
  }
  Ref<ITaskDependency> Link(const Ref<ITask>& predecessor, const Ref<ITask>& successor, int64_t id) {
    // The two ends are passed as boxed tasks rather than as bare IDs, with a default dependency
    // type and a default time span.
    Ref<ITaskDependency> d = Factory::Instance()->CreateTaskDependency(
        CObject(id), CObject(predecessor), CObject(successor), DependencyType(), CTimeSpan());
    // Goes straight to the manager, which refuses a pair it already holds with an
    // ArgumentException; the re-keying test relies on that.
    Project->get_DependencyManager()->Add(d);
    return d;
  }
};

// --- the project's properties ----------------------------------------------------------------

TEST_F(ProjectTest, ANewProjectHasItsDefaults) {
  // Both push-out flags start true while rescheduling starts false, and the progress interval is
  // one hour. ID and description are null, not merely empty or zero.
  EXPECT_EQ(Project->get_ScheduleEngine().ToInteger(), 0);
  EXPECT_EQ(Project->get_Status().ToInteger(), StatusCode::Scheduling);
  EXPECT_TRUE(Project->get_AllowPushOutStart());
  EXPECT_TRUE(Project->get_AllowPushOutEnd());
  EXPECT_FALSE(Project->get_AllowTaskReschedule());
  EXPECT_EQ(Project->get_ProgressUpdateInterval().Ticks(), CTimeSpan::Create(1, 0, 0).Ticks());
  EXPECT_TRUE(Project->get_Window().IsEmpty());
  EXPECT_FALSE(Project->get_Application());
  EXPECT_TRUE(Project->get_ID().IsNull());
  EXPECT_TRUE(Project->get_Description().IsNull());
  EXPECT_FALSE(Project->get_RemoteData());
}

// The factory's project must also answer as a data model, since callers reach the task table by
// querying the IProject they were given.
TEST_F(ProjectTest, TheFactoryMakesProjectsWithTheirID) {
  Ref<IProject> p = Factory::Instance()->CreateProject(CObject(int64_t{-7}));
  EXPECT_TRUE(p->get_ID() == CObject(int64_t{-7}));
  EXPECT_TRUE(Query<IDataModel>(p));
  EXPECT_TRUE(Query<IProjectDataModel>(p));
}

// Equality and hash code both go by ID, so two separate objects with ID 12 must agree in both;
// otherwise a hashtable could miss an equal project.
TEST_F(ProjectTest, TwoProjectsOfOneIDAreEqualAndHashAlike) {
  Ref<IProject> a = Factory::Instance()->CreateProject(CObject(int64_t{12}));
  Ref<IProject> b = Factory::Instance()->CreateProject(CObject(int64_t{12}));
  ASSERT_TRUE(a->Equals(CObject(Ref<IBaseInterface>(b))));
  EXPECT_EQ(a->GetHashCode(), b->GetHashCode());
}

// Eight writes give four events: the repeated description and window change nothing, and the
// reschedule flag and the ID raise no event even though their values change.
TEST_F(ProjectTest, ANotifyingWriteRaisesOnlyWhenTheValueChanges) {
  ChangeRecorder r;
  r.ListenToProperties(Project.get());
  Project->set_Description(u"Plant");
  Project->set_Description(u"Plant");
  Project->set_AllowTaskReschedule(true);  // a plain field
  Project->set_ID(CObject(int64_t{3}));    // no event either
  Project->set_Status(StatusCode(StatusCode::Released));
  Project->set_Window(TimeInterval::Create(At(8), At(16)));
  Project->set_Window(TimeInterval::Create(At(8), At(16)));
  Project->set_ReleaseDate(At(8));
  EXPECT_EQ(r.Log(), (std::vector<std::string>{"Description", "Status", "Window", "ReleaseDate"}));
}

// Three properties change inside two nested brackets. The inner EndUpdate must stay silent because
// the outer bracket is still open; the outer one then raises a single event that stands for all
// three.
TEST_F(ProjectTest, AnUpdateBracketRaisesOneEventWithANullName) {
  struct Names {
    std::vector<CString> Seen;
    void On(TObject*, PropertyChangedEventArgs* e) { Seen.push_back(e->PropertyName); }
  } names;
  const auto handler = PropertyChangedEventHandlerProc::Of<&Names::On>(&names);
  Project->get_ProjectPropertyChanged()->Add(handler);
  Project->BeginUpdate();
  Project->set_Description(u"A");
  Project->BeginUpdate();
  Project->set_ScheduleEngine(ScheduleEngine(2));
  Project->EndUpdate();  // nested: nothing yet
  Project->set_AllowPushOutEnd(false);
  EXPECT_TRUE(names.Seen.empty());
  Project->EndUpdate();
  ASSERT_EQ(names.Seen.size(), 1u);
  EXPECT_TRUE(names.Seen[0].IsNull());
  // The handler points at a local that ends with the test body, while the project lives on until
  // the fixture goes, so it is taken off first.
  Project->get_ProjectPropertyChanged()->Remove(handler);
}

// Closing a bracket is not enough to raise the event; some notifying property must really have
// changed in between.
TEST_F(ProjectTest, AnUpdateWithoutChangesRaisesNothing) {
  ChangeRecorder r;
  r.ListenToProperties(Project.get());
  Project->BeginUpdate();
  Project->set_Description(CString());  // equal to the empty description
  Project->EndUpdate();
  EXPECT_TRUE(r.Log().empty());
}

// Whoever holds the profile keeps the same object: a new calendar is passed on to the existing
// profile rather than leading to a second one.
TEST_F(ProjectTest, TheProfileIsMadeOnceAndFollowsTheCalendar) {
  Ref<ICalendar> first = Factory::Instance()->CreateCalendar(CObject(int64_t{1}));
  Ref<ICalendar> second = Factory::Instance()->CreateCalendar(CObject(int64_t{2}));
  Project->set_Calendar(first);
  Ref<IAvailabilityProfile> profile = Project->get_Profile();
  EXPECT_EQ(profile->get_DefaultAllocation(), 1.0);
  EXPECT_EQ(profile->get_Calendar().get(), first.get());
  EXPECT_EQ(Project->get_Profile().get(), profile.get());
  Project->set_Calendar(second);
  EXPECT_EQ(profile->get_Calendar().get(), second.get());
}

// --- columns and summary rows ------------------------------------------------------------------

TEST_F(ProjectTest, TheTaskTableHasItsFourteenColumnsInOrder) {
  // The order is part of the check, because columns are also reached by index.
  const char16_t* names[] = {u"ID",       u"ActualStart", u"ActualStop", u"Constraint", u"ConstraintDate",
                             u"Description", u"Start",    u"Stop",       u"Progress",   u"Priority",
                             u"TaskType", u"ResourceRequirements", u"Predecessors", u"ScheduledIntervals"};
  Ref<IDataModelColumnCollection> columns = Project->get_Columns();
  // Stops the test on a wrong count, so the loop below cannot ask for a column that is not there.
  ASSERT_EQ(columns->Count(), 14);
  for (int32_t i = 0; i < 14; ++i) EXPECT_TRUE(columns->get_Column(i)->get_Name() == CString(names[i])) << i;
}

// The summary shows the earliest start and the latest stop of its children. With 8 to 12 and 10 to
// 16 it reads 8 and 16; once the first child runs from 11 to 17 it reads 10 and 17, so each end
// now comes from the other child.
TEST_F(ProjectTest, ASummaryRowSpansItsChildrenAndFollowsThem) {
  Ref<ITask> summary = NewTask();
  Ref<ITask> a = NewTask(summary, 3);
  // Placed beside the first child, so both have the same parent.
  Ref<ITask> b = NewTask(a, 2);
  Write(a, u"Start", Boxed(At(8)));
  Write(a, u"Stop", Boxed(At(12)));
  Write(b, u"Start", Boxed(At(10)));
  Write(b, u"Stop", Boxed(At(16)));
  EXPECT_EQ(Unboxed(Field(summary, u"Start")).Ticks(), At(8).Ticks());
  EXPECT_EQ(Unboxed(Field(summary, u"Stop")).Ticks(), At(16).Ticks());
  // A childless row shows its own value.
  EXPECT_EQ(Unboxed(Field(b, u"Start")).Ticks(), At(10).Ticks());
  // The first child moves later: the summary follows.
  Write(a, u"Start", Boxed(At(11)));
  Write(a, u"Stop", Boxed(At(17)));
  EXPECT_EQ(Unboxed(Field(summary, u"Start")).Ticks(), At(10).Ticks());
  EXPECT_EQ(Unboxed(Field(summary, u"Stop")).Ticks(), At(17).Ticks());
}

// Being a default column does not by itself protect it: "Priority" is one of the fourteen and may
// go, with one DataModelChanged event, while removing "Start" raises.
TEST_F(ProjectTest, ProjectColumnsCannotBeRemovedButOthersCan) {
  Ref<IDataModelColumnCollection> columns = Project->get_Columns();
  int changes = 0;
  struct Counter {
    int* N;
    void On(TObject*, EventArgs*) { ++*N; }
  } counter{&changes};
  Project->get_DataModelChanged()->Add(EventHandlerProc::Of<&Counter::On>(&counter));
  columns->Remove(CObject(columns->FindColumn(u"Priority")));
  EXPECT_EQ(changes, 1);
  ExpectThrow<CException>([&] { columns->Remove(CObject(columns->FindColumn(u"Start"))); },
                          u"Fatal error: You may not delete project columns from the data model");
  Project->get_DataModelChanged()->Remove(EventHandlerProc::Of<&Counter::On>(&counter));
}

// A misspelt column must raise with its name in the message instead of reading as an empty value.
TEST_F(ProjectTest, AnUnknownColumnNameRaises) {
  Ref<ITask> t = NewTask();
  ExpectThrow<EDataModelException>([&] { (void)Field(t, u"Nope"); }, u"A column with name 'Nope' does not exist.");
}

// NewTask has already ended its edit, so the row is committed and a direct write has no open edit
// to go into.
TEST_F(ProjectTest, WritingWithoutEditModeRaises) {
  Ref<ITask> t = NewTask();
  ExpectThrow<ArgumentException>([&] { Project->SetPropertyValue(u"Priority", t->get_Row().get(), CObject(3)); },
                                 u"Edit mode not set");
}

// A child row may also map to its parent's columns. The list has the fourteen own names at 0 to 13
// and the same names with the prefix "Parent." from 14 on, 28 in all; a root row gets the first
// half alone.
TEST_F(ProjectTest, ColumnMapPickListsOfDeeperRowsAddParentNames) {
  EXPECT_EQ(Project->GetColumnMapPickList(nullptr, RowType_Root)->Count(), 14);
  Ref<IList> names = Project->GetColumnMapPickList(nullptr, RowType_Child);
  ASSERT_EQ(names->Count(), 28);
  EXPECT_TRUE(names->get_Item(14).ToCString() == CString(u"Parent.ID"));
}

TEST_F(ProjectTest, TheViewFaceShowsTheInnerTableAndKeepsTheProjectAlive) {
  Ref<ITask> t = NewTask();
  Ref<IDataModelView> view = Query<IDataModelView>(Ref<IProject>(Project));
  ASSERT_TRUE(view);
  EXPECT_EQ(view->get_DataModel(), Project->get_TaskDataModel().get());
  ExpectThrow<CException>([&] { view->set_DataModel(nullptr); }, u"Cannot set DataModel");
  // The way back works because the view passes interface queries on to its project.
  EXPECT_TRUE(Query<IProject>(view));
  // Drops the fixture's own reference; the view shares the project's count, so the row must still
  // be readable below.
  Project = nullptr;  // the view holds the project
  EXPECT_EQ(view->get_DataModel()->get_Rows()->Count(), 1);
  EXPECT_TRUE(view->get_ViewChanged());
}

// A window's tree or chart may let go of the default view after the project went: the view
// is left empty then, and letting it go touches nothing of the freed project.
TEST_F(ProjectTest, TheDefaultViewHeldPastTheProjectIsLeftEmpty) {
  // Unlike the view face, the default view does not keep the project alive. It is an object of its
  // own that can outlast the project, and must then report no table and no rows.
  NewTask();
  Ref<IDataModelView> view = Project->get_DefaultView();
  ASSERT_EQ(view->get_Rows()->Count(), 1);
  Project = nullptr;
  EXPECT_EQ(view->get_DataModel(), nullptr);
  EXPECT_EQ(view->get_Rows()->Count(), 0);
  // Released here, inside the test, so that letting go of the orphaned view is itself exercised.
  view = nullptr;
}

// The clone works on the very same table object, and so counts as remote, but its column
// collection is its own.
TEST_F(ProjectTest, ACloneSharesTheTaskTableAndCopiesTheColumns) {
  Ref<ITask> t = NewTask();
  // One column is removed before cloning so that 13 columns in the copy prove they were copied; a
  // freshly built default set would have 14.
  Project->get_Columns()->Remove(CObject(Project->get_Columns()->FindColumn(u"Priority")));
  Ref<IProject> clone = Query<IProject>(Project->Clone().ToInterface());
  ASSERT_TRUE(clone);
  // get_RemoteData belongs to the class and not to IProject, so the concrete type is needed.
  auto* copy = dynamic_cast<TProjectDataModel*>(clone.get());
  ASSERT_TRUE(copy);
  EXPECT_TRUE(copy->get_RemoteData());
  EXPECT_EQ(copy->get_TaskDataModel().get(), Project->get_TaskDataModel().get());
  EXPECT_EQ(copy->get_Columns()->Count(), 13);
  EXPECT_FALSE(copy->get_Columns()->FindColumn(u"Priority"));
  // The original goes first: the shared table must not call back into it.
  Project = nullptr;
  EXPECT_EQ(copy->get_Rows()->Count(), 1);
  (void)copy->GetPropertyValue(u"Description", copy->get_Rows()->get_Row(0).get());
}

// --- adding, cancelling, deleting ---------------------------------------------------------------

TEST_F(ProjectTest, NewTasksCountTheirIDsDown) {
  // Negative numbers serve as provisional IDs, counting down from -1. The second task is still in
  // edit, yet its row already counts in Rows.
  Ref<ITask> a = Project->AddNew(Ref<ITask>(), InsertPosition(2));
  Project->EndEdit(a->get_Row().get());
  Ref<ITask> b = Project->AddNew(Ref<ITask>(), InsertPosition(2));
  EXPECT_TRUE(a->get_ID() == CObject(int64_t{-1}));
  EXPECT_TRUE(b->get_ID() == CObject(int64_t{-2}));
  EXPECT_TRUE(Project->get_Rows()->Count() == 2);
}

// The first row's edit was ended and the second's was not, so cancelling drops just the row with
// ID -2.
TEST_F(ProjectTest, CancellingANewRowRemovesItAndEndingKeepsIt) {
  Ref<ITask> kept = Project->AddNew(Ref<ITask>(), InsertPosition(2));
  Project->EndEdit(kept->get_Row().get());
  Ref<ITask> dropped = Project->AddNew(Ref<ITask>(), InsertPosition(2));
  // The flag marks a row that AddNew made and nobody has committed; a cancelled edit of such a row
  // removes it.
  EXPECT_TRUE(Project->EditFlags(dropped->get_Row().get()).Contains(EditStateFlag_IsNew));
  Project->CancelEdit(dropped->get_Row().get());
  ASSERT_EQ(Project->get_Rows()->Count(), 1);
  EXPECT_FALSE(Project->Lookup(CObject(int64_t{-2})));
  EXPECT_TRUE(Project->Lookup(CObject(int64_t{-1})));
}

// EndEditTask does not commit the row as EndEdit does: the row still counts as new for the
// project, so the CancelEdit that follows removes it.
TEST_F(ProjectTest, EndEditTaskLeavesTheProjectsEditState) {
  Ref<ITask> t = Project->AddNew(Ref<ITask>(), InsertPosition(2));
  Project->EndEditTask(t);
  Project->CancelEdit(t->get_Row().get());
  EXPECT_EQ(Project->get_Rows()->Count(), 0);
}

// With a handler installed, the new task is the handler's to supply. When it leaves the arguments
// untouched, AddNew returns null and must leave no half-made row behind.
TEST_F(ProjectTest, AnAddingNewHandlerThatSuppliesNothingCancels) {
  struct Supplier {
    void Give(TObject*, AddingNewEventArgs*) {}
  } supplier;
  Project->set_AddingNewTask(EventProc<AddingNewEventArgs>::Of<&Supplier::Give>(&supplier));
  EXPECT_FALSE(Project->AddNew(Ref<ITask>(), InsertPosition(2)));
  EXPECT_EQ(Project->get_Rows()->Count(), 0);
}

// The item's type is checked before anything is added; a boxed integer is refused with an
// exception rather than a null result.
TEST_F(ProjectTest, AddingSomethingThatIsNoTaskRaises) {
  ExpectThrow<ArgumentOutOfRangeException>([&] { (void)Project->Add(CObject(5), CObject(), InsertPosition(2)); },
                                           u"DataItem must be of type ITask");
}

// The delete takes the summary, its child and its grandchild, so two of five rows stay. One link
// enters the subtree from outside, one leaves it and one lies within it; all three must go, or a
// remaining task would refer to a deleted one.
TEST_F(ProjectTest, DeletingASummaryRemovesItsSubtreeWithLinksAndRequirements) {
  Ref<ITask> outside = NewTask();
  Ref<ITask> summary = NewTask();
  Ref<ITask> child = NewTask(summary, 3);
  Ref<ITask> grandchild = NewTask(child, 3);
  // Position 2 makes this a sibling of the summary, not a part of its subtree, so it has to
  // survive.
  Ref<ITask> after = NewTask(summary, 2);
  Link(outside, child, 1);
  Link(grandchild, after, 2);
  Link(child, grandchild, 3);
  Project->get_ResourceRequirements();
  // The requirement hangs on the grandchild, which shows that the clean-up reaches below the first
  // level.
  Query<ISortedResourceRequirementList>(Project->get_ResourceRequirements())
      ->Add(Factory::Instance()->CreateResourceRequirement(CObject(int64_t{1}), CObject(grandchild), nullptr));
  Project->DeleteTask(summary);
  ASSERT_EQ(Project->get_Rows()->Count(), 2);
  EXPECT_TRUE(Project->Lookup(outside->get_ID()));
  EXPECT_TRUE(Project->Lookup(after->get_ID()));
  EXPECT_EQ(Project->get_DependencyManager()->Count(), 0);
  EXPECT_EQ(Project->get_ResourceRequirements()->Count(), 0);
}

// Adding through the project's list must sort as adding through the manager does, since a task's
// predecessors are read as a window of neighbouring entries. An entry left out of place would be
// missing from its task's window.
TEST_F(ProjectTest, DependenciesAddedThroughTheProjectGoToTheirSortedPlace) {
  Ref<ITask> a = NewTask(), b = NewTask(), c = NewTask();  // -1, -2, -3
  // Added in an order the successor sort does not keep: each must still reach its window.
  for (auto [predecessor, successor, id] : {std::tuple{a, b, 1}, {a, c, 2}, {b, c, 3}})
    Project->get_Dependencies()->Add(Factory::Instance()->CreateTaskDependency(
        CObject(int64_t{id}), CObject(predecessor), CObject(successor), DependencyType(), CTimeSpan()));
  EXPECT_EQ(Project->get_DependencyManager()->Count(), 3);
  // The first task precedes both others and the second precedes the third, which gives one
  // predecessor here and two for the third task.
  EXPECT_EQ(b->get_Predecessors()->Count(), 1);
  EXPECT_EQ(c->get_Predecessors()->Count(), 2);
}

// A missing ID is an ordinary answer, a null reference, and no exception, so callers have to test
// the result.
TEST_F(ProjectTest, LookupOfAMissingIDGivesNone) {
  NewTask();
  EXPECT_FALSE(Project->Lookup(CObject(int64_t{99})));
}

// --- changing a task's ID -----------------------------------------------------------------------

TEST_F(ProjectTest, ReKeyingATaskKeepsItsLinksAndRequirementsOnBothSides) {
  // The three links and the extra one below give the second task a place on both sides, as
  // successor and as predecessor, so a change of its ID touches both sort orders.
  Ref<ITask> a = NewTask();  // -1
  Ref<ITask> b = NewTask();  // -2
  Ref<ITask> c = NewTask();  // -3
  Link(a, b, 1);             // b as successor
  Link(b, c, 2);             // b as predecessor
  Link(c, a, 3);
  Link(a, c, 4);             // c's predecessors sort b (-2) before a (-1) until b is re-keyed
  Query<ISortedResourceRequirementList>(Project->get_ResourceRequirements())
      ->Add(Factory::Instance()->CreateResourceRequirement(CObject(int64_t{7}), CObject(b), nullptr));
  // The service's final ID sorts after every negative one: both lists must re-sort.
  Write(b, u"ID", CObject(int64_t{500}));
  EXPECT_TRUE(b->get_ID() == CObject(int64_t{500}));
  // The lookup must return the same task object, not a new one made for the new ID.
  EXPECT_EQ(Project->Lookup(CObject(int64_t{500})).get(), b.get());
  EXPECT_FALSE(Project->Lookup(CObject(int64_t{-2})));
  // The key is the boxed task itself, made after the ID change, so the searches below work with
  // the new ID 500.
  const CObject key(b);
  ASSERT_EQ(Project->GetPredecessors(key)->Count(), 1);
  // Link 1 is the one that ends at this task; it must still be found under the new ID.
  EXPECT_TRUE(Project->GetPredecessors(key)->get_Item_dependency(0)->get_ID() == CObject(int64_t{1}));
  Ref<IList> successors = Project->GetSuccessors(key);
  ASSERT_TRUE(successors);
  EXPECT_EQ(successors->Count(), 1);
  // Every task's run is found again by binary search.
  EXPECT_EQ(Project->GetPredecessors(CObject(c))->Count(), 2);
  // A pair already held is found by the manager's search, so it is refused.
  EXPECT_THROW(Link(a, c, 5), ArgumentException);
  // This pair is link 2, whose predecessor changed its ID; being refused shows that the manager
  // finds it in its new place.
  EXPECT_THROW(Link(b, c, 6), ArgumentException);
  // The first task was not re-keyed, but link 3 ends at it and must not get lost while the list is
  // sorted again.
  EXPECT_EQ(Project->GetPredecessors(CObject(a))->Count(), 1);
  EXPECT_EQ(Project->TaskResourceRequirements(key)->Count(), 1);
  EXPECT_TRUE(Project->HasResourceRequirements(key));
}

// --- task status -----------------------------------------------------------------------------------

TEST_F(ProjectTest, StartingATaskInAReleasedProjectStampsItAndResetsItsWork) {
  // Traces a task from start to completion. Starting at 9:30 stamps the start, clears the old stop
  // and sets the remaining work to the full two hours; completing at 15:00 keeps the start, stamps
  // the stop and brings the remaining work to zero.
  AddStatusColumn();
  Ref<ITask> t = NewTask();
  auto requirement = MakeRef<ByClassRequirement>(1, CObject(t), CTimeSpan::Create(2, 0, 0));
  Query<ISortedResourceRequirementList>(Project->get_ResourceRequirements())->Add(Ref<IResourceRequirement>(requirement));
  // Needed before the writes below, because a task's status may change only in a released project.
  Project->set_Status(StatusCode(StatusCode::Released));
  // A leftover stop date is planted so that its clearing can be seen.
  t->set_ActualStop(At(7));
  // The status is given by name here and by number further down; the column accepts both.
  Write(t, u"Status", CObject(u"Started"));
  EXPECT_EQ(t->get_Status().ToInteger(), StatusCode::Started);
  EXPECT_EQ(t->get_ActualStart().Ticks(), At(9, 30).Ticks());
  EXPECT_EQ(t->get_ActualStop().Ticks(), 0);
  EXPECT_EQ(requirement->get_WorkRemaining().Ticks(), CTimeSpan::Create(2, 0, 0).Ticks());

  // Moved on so that a wrongly repeated start stamp would read 15:00 instead of 9:30.
  Project->Clock = At(15);
  Write(t, u"Status", CObject(StatusCode::Completed));
  EXPECT_EQ(t->get_ActualStart().Ticks(), At(9, 30).Ticks());
  EXPECT_EQ(t->get_ActualStop().Ticks(), At(15).Ticks());
  EXPECT_EQ(requirement->get_WorkRemaining().Ticks(), 0);
}

// Writing "Started" twice must not count as a second start. The clock has moved to 15:00 by then,
// so a start date still at 9:30 shows that the second write stamped nothing.
TEST_F(ProjectTest, TheSameStatusAgainChangesNothing) {
  AddStatusColumn();
  Ref<ITask> t = NewTask();
  Project->set_Status(StatusCode(StatusCode::Released));
  Write(t, u"Status", CObject(StatusCode::Started));
  Project->Clock = At(15);
  Write(t, u"Status", CObject(StatusCode::Started));
  EXPECT_EQ(t->get_ActualStart().Ticks(), At(9, 30).Ticks());
}

// A new project is in the Scheduling state, so the write is refused. The check comes before any
// stamping: the actual start is still at zero ticks afterwards.
TEST_F(ProjectTest, AStatusChangeInAnUnreleasedProjectIsRefused) {
  AddStatusColumn();
  Ref<ITask> t = NewTask();
  ExpectThrow<ArgumentException>(
      [&] { Write(t, u"Status", CObject(StatusCode::Started)); },
      u"Cannot update status code to 'Started'. Status code may only be updated when project is released.");
  EXPECT_EQ(t->get_ActualStart().Ticks(), 0);
}

// Reading and writing are not symmetric: the column shows the task's ScheduleStatus, while the
// writes in the tests above change its Status.
TEST_F(ProjectTest, TheStatusColumnShowsTheScheduleStatus) {
  AddStatusColumn();
  Ref<ITask> t = NewTask();
  CObject v = Field(t, u"Status");
  EXPECT_EQ(v.ToInteger(), t->get_ScheduleStatus().ToInteger());
}

// --- joining an application --------------------------------------------------------------------

class ProjectInApplicationTest : public ProjectTest {
 protected:
  // Joining goes through the project's own setter, which also enters it in the application's
  // project list.
  void SetUp() override {
    App = MakeRef<TScheduleApplication>();
    Project->set_Application(App);
  }
  // Application and project hold references to each other. Clearing the application breaks that
  // cycle; without it neither would be freed when the fixture lets go.
  void TearDown() override { Project->set_Application(nullptr); }

  Ref<TScheduleApplication> App;
};

// Setting the application adds the project to the list and clearing it removes the project.
// Repeating the write must not list it twice: the count stays at two.
TEST_F(ProjectInApplicationTest, TheProjectJoinsAndLeavesTheProjectList) {
  ASSERT_EQ(App->get_Projects()->Count(), 1);
  Ref<IProject> other = Factory::Instance()->CreateProject(CObject(int64_t{2}));
  other->set_Application(App);
  // Writing the same application again moves the project to the end of the list.
  Project->set_Application(App);
  ASSERT_EQ(App->get_Projects()->Count(), 2);
  // Compared as IProject pointers, because the list hands out that interface and the class has
  // several bases.
  EXPECT_EQ(Query<IProject>(App->get_Projects()->get_Item(1).ToInterface()).get(), static_cast<IProject*>(Project.get()));
  other->set_Application(nullptr);
  Project->set_Application(nullptr);
  EXPECT_EQ(App->get_Projects()->Count(), 0);
  // Joining again after leaving has to work as well, and TearDown then finds the project joined as
  // in the other tests.
  Project->set_Application(App);
}

// The destructor tries to leave a list that no longer holds the project, and that must pass
// quietly. The fixture's own project is in the same position when TearDown runs.
TEST_F(ProjectInApplicationTest, AProjectClearedFromItsApplicationCanStillGo) {
  Ref<IProject> other = Factory::Instance()->CreateProject(CObject(int64_t{2}));
  other->set_Application(App);
  App->Clear();     // the list lets go without telling the projects
  other = nullptr;  // destroyed while its Application is still set
  EXPECT_EQ(App->get_Projects()->Count(), 0);
}

// The project follows removals from the application's calendars, but reacts only to its own:
// removing the other one leaves calendar and event log untouched.
TEST_F(ProjectInApplicationTest, RemovingTheProjectCalendarClearsItInOneUpdate) {
  Ref<ICalendar> mine = Factory::Instance()->CreateCalendar(CObject(int64_t{1}));
  Ref<ICalendar> other = Factory::Instance()->CreateCalendar(CObject(int64_t{2}));
  App->get_Calendars()->Add(CObject(mine));
  App->get_Calendars()->Add(CObject(other));
  // Set before the handler is added, so that this change does not appear among the recorded names.
  Project->set_Calendar(mine);
  struct Names {
    std::vector<CString> Seen;
    void On(TObject*, PropertyChangedEventArgs* e) { Seen.push_back(e->PropertyName); }
  } names;
  const auto handler = PropertyChangedEventHandlerProc::Of<&Names::On>(&names);
  Project->get_ProjectPropertyChanged()->Add(handler);
  App->get_Calendars()->Remove(CObject(other));
  EXPECT_EQ(Project->get_Calendar().get(), mine.get());
  EXPECT_TRUE(names.Seen.empty());
  App->get_Calendars()->Remove(CObject(mine));
  EXPECT_FALSE(Project->get_Calendar());
  // The null name shows that the calendar was cleared inside an update bracket.
  ASSERT_EQ(names.Seen.size(), 1u);
  EXPECT_TRUE(names.Seen[0].IsNull());
  Project->get_ProjectPropertyChanged()->Remove(handler);
}

// Removing a resource must not leave requirements that point at it. Two of three go, and the one
// on the other resource stays.
TEST_F(ProjectInApplicationTest, RemovingAResourceRemovesEveryRequirementOnIt) {
  auto gone = MakeRef<testing::StubResource>(1);
  auto kept = MakeRef<testing::StubResource>(2);
  App->get_Resources()->Add(CObject(Ref<IResource>(gone)));
  App->get_Resources()->Add(CObject(Ref<IResource>(kept)));
  Ref<ITask> t = NewTask();
  auto requirements = Query<ISortedResourceRequirementList>(Project->get_ResourceRequirements());
  Factory* f = Factory::Instance();
  // Two adjacent requirements on the removed resource: the scan must not skip the second.
  requirements->Add(f->CreateResourceRequirement(CObject(int64_t{1}), CObject(t), gone));
  requirements->Add(f->CreateResourceRequirement(CObject(int64_t{2}), CObject(t), gone));
  requirements->Add(f->CreateResourceRequirement(CObject(int64_t{3}), CObject(t), kept));
  App->get_Resources()->Remove(CObject(Ref<IResource>(gone)));
  ASSERT_EQ(requirements->Count(), 1);
  // The requirement's resource is an IResource, so the stub is cast to that base before the
  // addresses are compared.
  EXPECT_EQ(requirements->get_Item_requirement(0)->get_Resource().get(), static_cast<IResource*>(kept.get()));
}

// Asking for the event makes the project listen to its requirements. The one added before that is
// not reported, the second gives one event, and the third falls inside an update bracket and is
// dropped.
TEST_F(ProjectTest, RequirementChangesAreForwardedOnceAsked) {
  Ref<ITask> t = NewTask();
  auto requirements = Query<ISortedResourceRequirementList>(Project->get_ResourceRequirements());
  requirements->Add(Factory::Instance()->CreateResourceRequirement(CObject(int64_t{1}), CObject(t), nullptr));
  struct Count {
    int N = 0;
    void On(TObject*, NotifyCollectionChangedEventArgs*) { ++N; }
  } count;
  const auto handler = NotifyCollectionChangedEventHandlerProc::Of<&Count::On>(&count);
  Project->get_ResourceRequirementsChanged()->Add(handler);
  requirements->Add(Factory::Instance()->CreateResourceRequirement(CObject(int64_t{2}), CObject(t), nullptr));
  EXPECT_EQ(count.N, 1);
  Project->BeginUpdate();
  requirements->Add(Factory::Instance()->CreateResourceRequirement(CObject(int64_t{3}), CObject(t), nullptr));
  Project->EndUpdate();
  EXPECT_EQ(count.N, 1);  // not replayed after the update
  Project->get_ResourceRequirementsChanged()->Remove(handler);
}

// --- statistics -------------------------------------------------------------------------------------

TEST_F(ProjectTest, StatisticsOfAReleasedProjectCountRemainingWorkOfReleasedAndStartedTasks) {
  // Total work is 1 + 4 + 2 = 7 hours: the plain task has no requirement and counts with its own
  // duration, the others with those of their requirements. Remaining work is 1 + 3 = 4 hours.
  const CTimeSpan hour = CTimeSpan::Create(1, 0, 0);
  Ref<ITask> plain = NewTask();
  plain->set_Duration(hour);
  plain->set_Start(At(8));
  plain->set_Stop(At(9));
  Ref<ITask> started = NewTask();
  started->set_Status(StatusCode(StatusCode::Started));
  started->set_Start(At(10));
  started->set_Stop(At(14));
  Ref<ITask> waiting = NewTask();
  // Its status keeps this task's two hours out of the remaining work, though they still count in
  // the total.
  waiting->set_Status(StatusCode(StatusCode::Scheduling));
  waiting->set_Start(At(9));
  waiting->set_Stop(At(12));
  auto requirements = Query<ISortedResourceRequirementList>(Project->get_ResourceRequirements());
  auto a = MakeRef<ByClassRequirement>(1, CObject(started), CTimeSpan::Create(4, 0, 0));
  // Differs from the requirement's four hours on purpose, so that total and remaining work cannot
  // be mixed up unnoticed.
  a->set_WorkRemaining(CTimeSpan::Create(3, 0, 0));
  auto b = MakeRef<ByClassRequirement>(2, CObject(waiting), CTimeSpan::Create(2, 0, 0));
  b->set_WorkRemaining(CTimeSpan::Create(2, 0, 0));
  requirements->Add(Ref<IResourceRequirement>(a));
  requirements->Add(Ref<IResourceRequirement>(b));
  Project->set_Status(StatusCode(StatusCode::Released));
  Ref<IProjectStatistics> stats = Project->GetStatistics();
  EXPECT_EQ(stats->get_TotalWork().Ticks(), CTimeSpan::Create(7, 0, 0).Ticks());
  // The plain task's duration and the started task's remaining work; not the waiting one's.
  EXPECT_EQ(stats->get_WorkRemaining().Ticks(), CTimeSpan::Create(4, 0, 0).Ticks());
  // The span runs from the plain task's start to the started task's stop; the waiting task, 9 to
  // 12, lies inside it and moves neither end.
  EXPECT_EQ(stats->get_MakeSpan().Start().Ticks(), At(8).Ticks());
  EXPECT_EQ(stats->get_MakeSpan().Stop().Ticks(), At(14).Ticks());
}

// Two tasks require the same class, which must appear once in the statistics. Neither requirement
// names a resource, and the null must not become an entry in the resource list.
TEST_F(ProjectTest, StatisticsListEachRequiredClassOnceAndNoResourceForAClassRequirement) {
  Ref<ITask> first = NewTask();
  Ref<ITask> second = NewTask();
  Ref<IS95ResourceClass> machines = Factory::Instance()->CreateS95ResourceClass(CObject(int64_t{7}));
  auto requirements = Query<ISortedResourceRequirementList>(Project->get_ResourceRequirements());
  requirements->Add(Ref<IResourceRequirement>(
      Factory::Instance()->CreateS95ResourceRequirement(CObject(int64_t{1}), CObject(first), machines, nullptr)));
  requirements->Add(Ref<IResourceRequirement>(
      Factory::Instance()->CreateS95ResourceRequirement(CObject(int64_t{2}), CObject(second), machines, nullptr)));
  // The class and resource lists belong to a further interface of the same statistics object.
  auto stats = Query<IS95ProjectStatistics>(Project->GetStatistics());
  ASSERT_TRUE(stats);
  ASSERT_EQ(stats->get_Classes()->Count(), 1);
  EXPECT_EQ(stats->get_Resources()->Count(), 0);
}

// The planned dates, 8 to 9, are set apart from the actual ones, 10 to 11, so the result shows
// which pair was used. A released project, as tested above, spans the planned dates instead.
TEST_F(ProjectTest, StatisticsOfAnUnreleasedProjectSpanTheActualDates) {
  Ref<ITask> t = NewTask();
  t->set_Start(At(8));
  t->set_Stop(At(9));
  t->set_ActualStart(At(10));
  t->set_ActualStop(At(11));
  Ref<IProjectStatistics> stats = Project->GetStatistics();
  EXPECT_EQ(stats->get_MakeSpan().Start().Ticks(), At(10).Ticks());
  EXPECT_EQ(stats->get_MakeSpan().Stop().Ticks(), At(11).Ticks());
  EXPECT_EQ(stats->get_WorkRemaining().Ticks(), 0);
}

// Without tasks the start is the greatest possible date and the stop is at zero ticks, so the
// start lies after the stop. Callers must recognise this before they take the span for a length of
// time.
TEST_F(ProjectTest, StatisticsOfAnEmptyProjectHaveAReversedSpanAndNoWork) {
  Ref<IProjectStatistics> stats = Project->GetStatistics();
  EXPECT_EQ(stats->get_MakeSpan().Start().Ticks(), CDateTime::MaxValue().Ticks());
  EXPECT_EQ(stats->get_MakeSpan().Stop().Ticks(), 0);
  EXPECT_EQ(stats->get_TotalWork().Ticks(), 0);
}

// --- the Tasks list and data-driven tasks -----------------------------------------------------------

TEST_F(ProjectTest, TheTaskListFollowsTheTableAndAddsNothing) {
  // The list is a live face of the task table, not a copy: the same object counts a task that was
  // added after it was fetched.
  Ref<ITask> a = NewTask();
  Ref<ITaskList> tasks = Project->get_Tasks();
  EXPECT_EQ(tasks->Count(), 1);
  EXPECT_EQ(tasks->get_Item_task(0).get(), a.get());
  // Add answers -1 and leaves the table alone, so tasks have to be added through the project.
  EXPECT_EQ(tasks->Add(CObject(a)), -1);
  EXPECT_EQ(tasks->Count(), 1);
  NewTask();
  EXPECT_EQ(tasks->Count(), 2);
  EXPECT_EQ(tasks->IndexOf(CObject(a)), 0);
  // Sorting and clearing raise two different exception types, and callers that catch them have to
  // know both.
  ExpectThrow<CException>([&] { tasks->Sort(nullptr); }, u"Not implemented");
  EXPECT_THROW(tasks->Clear(), NotImplementedException);
}

}  // namespace
}  // namespace zelqo
