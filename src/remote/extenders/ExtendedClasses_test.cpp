// The extended model classes as the installed factory makes them: defaults, change notices,
// the interfaces each answers and what their copies keep.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "framework/componentmodel/PropertyChangedEventArgs.h"
#include "framework/reflection/ClassRegistration.h"
#include "projectmodel/Calendar.h"
#include "projectmodel/DBRInterfaces.h"
#include "projectmodel/Factory.h"
#include "projectmodel/ProjectInterfaces.h"
#include "projectmodel/TTask.h"
#include "remote/extenders/TExtendedProjectDataModel.h"
#include "remote/extenders/MasterDataServiceState.h"
#include "remote/extenders/TExtendedTask.h"
#include "remote/extenders/TInterfaceExtendersFactory.h"

namespace zelqo {
namespace {

// Exercises the extended classes through the installed factory, in the way the application obtains
// them. Objects are created by Factory::Instance, queried for their extension interfaces with As,
// and watched by a NoticeRecorder where change notices matter. The copy tests go through
// ICloneable by way of CloneOf and then check both what is carried over and what is reset. One key
// serves objects of different classes; tests use other keys where they need to tell objects apart.
const CObject Id{int64_t{-7}};

// Records the names of the property-changed notices an event list raises.
class NoticeRecorder {
 public:
  // Subscribes for the recorder's own lifetime. The handler points at this object, so the
  // destructor must take it off the list again, and Source_ keeps the list alive until then.
  explicit NoticeRecorder(const Ref<PropertyChangedEventHandler>& source) : Source_(source) {
    Source_->Add(PropertyChangedEventHandlerProc::Of<&NoticeRecorder::Changed>(this));
  }
  // The handler is built anew from the same method and object, which is how Remove identifies the
  // one added in the constructor.
  ~NoticeRecorder() { Source_->Remove(PropertyChangedEventHandlerProc::Of<&NoticeRecorder::Changed>(this)); }

  std::vector<std::string> Names;

 private:
  void Changed(TObject*, PropertyChangedEventArgs* e) { Names.push_back(e->PropertyName.ToUtf8()); }

  Ref<PropertyChangedEventHandler> Source_;
};

template <class I, class T>
Ref<I> As(const T& value) {
  Ref<I> typed = Query<I>(value);
  // EXPECT records the failure but does not stop the test, so a null reference still goes back to
  // the caller.
  EXPECT_TRUE(typed) << "the object does not answer the interface";
  return typed;
}

// Unlike As, this makes no check, so an object without the interface gives null.
Ref<INotifyPropertyChanged> Observable(const Ref<IInterface>& object) { return Query<INotifyPropertyChanged>(object); }

TEST(ExtendedProject, StartsWithTheServicesDefaults) {
  Ref<IExtendedProjectDataModel> project = As<IExtendedProjectDataModel>(Factory::Instance()->CreateProject(Id));
  EXPECT_EQ(project->get_DaysPerMonth(), 20);
  EXPECT_EQ(project->get_HoursPerDay().Ticks(), 24 * CTimeSpan::TicksPerHour);
  // 168 hours are seven days of 24, in line with the default of 24 hours per day.
  EXPECT_EQ(project->get_HoursPerWeek().Ticks(), 168 * CTimeSpan::TicksPerHour);
  EXPECT_EQ(project->get_StartDateType(), 0);
  EXPECT_EQ(project->get_EndDateType(), 0);
  EXPECT_EQ(As<IVersionedObject>(project)->GetVersion(), 0);
}

TEST(ExtendedProject, ASettingRaisesTheProjectNoticeOnlyWhenItChanges) {
  Ref<IProject> project = Factory::Instance()->CreateProject(Id);
  Ref<IExtendedProjectDataModel> settings = As<IExtendedProjectDataModel>(project);
  NoticeRecorder notices(Query<IProjectDataModel>(project)->get_ProjectPropertyChanged());
  // These five calls repeat the defaults checked in the test above, so they must raise nothing; if
  // a default changes, the value here has to change with it.
  settings->set_DaysPerMonth(20);
  settings->set_HoursPerDay(CTimeSpan(24 * CTimeSpan::TicksPerHour));
  settings->set_HoursPerWeek(CTimeSpan(168 * CTimeSpan::TicksPerHour));
  settings->set_StartDateType(0);
  settings->set_EndDateType(0);
  EXPECT_TRUE(notices.Names.empty());
  settings->set_DaysPerMonth(22);
  settings->set_HoursPerDay(CTimeSpan(24 * CTimeSpan::TicksPerHour + 1));  // one tick more
  settings->set_HoursPerWeek(CTimeSpan(40 * CTimeSpan::TicksPerHour));
  settings->set_StartDateType(1);
  settings->set_EndDateType(1);
  // The recorder keeps the order of arrival, so this checks that each changed setter raised
  // exactly one notice, in the order of the calls.
  EXPECT_EQ(notices.Names, (std::vector<std::string>{"DaysPerMonth", "HoursPerDay", "HoursPerWeek", "StartDateType",
                                                     "EndDateType"}));
  EXPECT_EQ(settings->get_DaysPerMonth(), 22);
}

TEST(ExtendedCalendarRule, DescriptionTellsNullFromEmpty) {
  Ref<IExtendedCalendarRule> rule = As<IExtendedCalendarRule>(Factory::Instance()->CreateCalendarRule(Id));
  NoticeRecorder notices(Observable(rule)->get_PropertyChanged());
  // A new rule's description is null, so setting null is no change. Going from null to the empty
  // string is one, and setting the empty string again adds no second notice.
  rule->set_Description(CString());
  EXPECT_TRUE(notices.Names.empty());
  rule->set_Description(CString(u""));
  EXPECT_EQ(notices.Names, std::vector<std::string>{"Description"});
  rule->set_Description(CString(u""));
  EXPECT_EQ(notices.Names.size(), 1u);
}

TEST(ExtendedResource, UserIDRaisesOnlyWhenItChanges) {
  Ref<IExtendedResource> resource = As<IExtendedResource>(Factory::Instance()->CreateResource(Id));
  // Set before the recorder is attached, so that this first change is not counted and the next
  // call repeats a known value.
  resource->set_UserID(5);
  NoticeRecorder notices(Observable(resource)->get_PropertyChanged());
  resource->set_UserID(5);
  EXPECT_TRUE(notices.Names.empty());
  resource->set_UserID(6);
  EXPECT_EQ(notices.Names, std::vector<std::string>{"UserID"});
}

TEST(ExtendedUnitOfMeasure, PickListRaisesOnlyWhenItChanges) {
  Ref<IExtendedUnitOfMeasure> unit = As<IExtendedUnitOfMeasure>(Factory::Instance()->CreateUnitOfMeasure(Id));
  NoticeRecorder notices(Observable(unit)->get_PropertyChanged());
  // The first call changes the unset pick list and raises; the second brings equal text in a new
  // string, so the comparison must be by content.
  unit->set_PickList(CString(u"a;b"));
  unit->set_PickList(CString(u"a;b"));
  EXPECT_EQ(notices.Names, std::vector<std::string>{"PickList"});
}

TEST(ExtendedClasses, TheServicesOtherFieldsAndTheVersionRaiseNothing) {
  Factory* factory = Factory::Instance();
  Ref<IProject> project = factory->CreateProject(Id);
  Ref<IExtendedTask> task = As<IExtendedTask>(factory->CreateTask(Id, project));
  Ref<IExtendedCalendar> calendar = As<IExtendedCalendar>(factory->CreateCalendar(Id));
  NoticeRecorder taskNotices(Observable(task)->get_PropertyChanged());
  NoticeRecorder calendarNotices(Observable(calendar)->get_PropertyChanged());
  // The project reports its changes through its own ProjectPropertyChanged event, so it is watched
  // there and not through Observable. Watching it also shows that changes to the task do not
  // surface as project notices.
  NoticeRecorder projectNotices(Query<IProjectDataModel>(project)->get_ProjectPropertyChanged());
  task->set_Comments(CString(u"c"));
  task->set_Comments2(CString(u"c2"));
  task->set_SortOrder(3);
  // The owner is a resource made on the spot; assigning an object is expected to be as silent as
  // assigning the plain fields.
  task->set_Owner(factory->CreateResource(Id));
  calendar->set_Imported(true);
  As<IVersionedObject>(task)->SetVersion(9);
  As<IVersionedObject>(calendar)->SetVersion(9);
  As<IVersionedObject>(project)->SetVersion(9);
  EXPECT_TRUE(taskNotices.Names.empty());
  EXPECT_TRUE(calendarNotices.Names.empty());
  EXPECT_TRUE(projectNotices.Names.empty());
}

TEST(InterfaceExtendersFactory, IsTheInstalledFactory) {
  // dynamic_cast also accepts a class derived from the extenders factory, so the test does not pin
  // the exact type.
  EXPECT_NE(dynamic_cast<TInterfaceExtendersFactory*>(Factory::Instance()), nullptr);
}

TEST(InterfaceExtendersFactory, EachCreatorAnswersTheExtendedInterfaces) {
  Factory* factory = Factory::Instance();
  Ref<IProject> project = factory->CreateProject(Id);
  Ref<ITask> task = factory->CreateTask(Id, project);
  // One row per creator call, with both overloads of CreateTaskDependency. The calendar rule is
  // the one row marked as not versioned. A new creator is covered by adding a row.
  const struct {
    const char* creator;
    Ref<IInterface> object;
    GUID extension;  // the extension interface it answers; IVersionedObject's when it has none
    bool versioned;
  } cases[] = {
      {"CreateProject", project, IExtendedProjectDataModel::IID, true},
      {"CreateTask", task, IExtendedTask::IID, true},
      {"CreateS95Resource", factory->CreateS95Resource(Id), IExtendedResource::IID, true},
      {"CreateDBRResource", factory->CreateDBRResource(Id), IExtendedResource::IID, true},
      {"CreateResource", factory->CreateResource(Id), IExtendedResource::IID, true},
      {"CreateCalendar", factory->CreateCalendar(Id), IExtendedCalendar::IID, true},
      {"CreateCalendarRule", factory->CreateCalendarRule(Id), IExtendedCalendarRule::IID, false},
      {"CreateUnitOfMeasure", factory->CreateUnitOfMeasure(Id), IExtendedUnitOfMeasure::IID, true},
      {"CreateTaskDependency(successor)", factory->CreateTaskDependency(Id, task), IVersionedObject::IID, true},
      {"CreateTaskDependency(values)",
       factory->CreateTaskDependency(Id, CObject(int64_t{1}), CObject(int64_t{2}), DependencyType(), CTimeSpan()),
       IVersionedObject::IID, true},
      {"CreateS95ResourceClass", factory->CreateS95ResourceClass(Id), IVersionedObject::IID, true},
      {"CreateS95ResourceRequirement", factory->CreateS95ResourceRequirement(Id, Id, nullptr, nullptr),
       IVersionedObject::IID, true},
  };
  for (const auto& c : cases) {
    // Adds the creator's name to a failure, since the checks below read the same for every row.
    SCOPED_TRACE(c.creator);
    EXPECT_TRUE(c.object->QueryInterface(c.extension));
    // Compared with the expected flag rather than just required, so that a calendar rule that
    // began to answer IVersionedObject would fail too.
    EXPECT_EQ(static_cast<bool>(c.object->QueryInterface(IVersionedObject::IID)), c.versioned);
  }
  // Two interfaces the table does not cover: a resource made by CreateS95Resource also answers
  // IDBRResource, and a requirement answers the by-class interface.
  EXPECT_TRUE(Query<IDBRResource>(factory->CreateS95Resource(Id)));
  EXPECT_TRUE(Query<IS95ResourceRequirementByClass>(factory->CreateS95ResourceRequirement(Id, Id, nullptr, nullptr)));
}

TEST(InterfaceExtendersFactory, ABaseClassMadeDirectlyAnswersNoExtension) {
  Ref<IProject> project = Factory::Instance()->CreateProject(Id);
  // Bypasses the factory to show that the extensions come from the classes the factory picks, and
  // not from TTask itself.
  Ref<ITask> plain = MakeRef<TTask>(Id, project.get());
  EXPECT_FALSE(Query<IExtendedTask>(plain));
  EXPECT_FALSE(Query<IVersionedObject>(plain));
}

// The copy of value through its ICloneable.
template <class I>
Ref<I> CloneOf(const Ref<I>& value) {
  return Query<I>(Query<ICloneable>(value)->Clone().ToInterface());
}

TEST(ExtendedCopies, ATaskKeepsItsFieldsButNotItsVersion) {
  Factory* factory = Factory::Instance();
  Ref<IProject> project = factory->CreateProject(Id);
  Ref<IResource> owner = factory->CreateResource(Id);
  Ref<IExtendedTask> task = As<IExtendedTask>(factory->CreateTask(Id, project));
  task->set_Comments(CString(u"first"));
  task->set_Comments2(CString(u"second"));
  task->set_Owner(owner);
  task->set_SortOrder(4);
  task->set_Duration(CTimeSpan(CTimeSpan::TicksPerHour));
  // A version other than the default of 0, without which the last check could not tell a reset
  // version from a copied one.
  As<IVersionedObject>(task)->SetVersion(12);
  Ref<IExtendedTask> copy = CloneOf(task);
  ASSERT_TRUE(copy);
  EXPECT_NE(copy.get(), task.get());
  EXPECT_EQ(copy->get_Comments().ToUtf8(), "first");
  EXPECT_EQ(copy->get_Comments2().ToUtf8(), "second");
  // The owner is compared by address: the copy refers to the same resource and does not clone it.
  EXPECT_EQ(copy->get_Owner().get(), owner.get());
  EXPECT_EQ(copy->get_SortOrder(), 4);
  EXPECT_EQ(copy->get_Duration().Ticks(), CTimeSpan::TicksPerHour);  // the base copy ran
  EXPECT_EQ(As<IVersionedObject>(copy)->GetVersion(), 0);
}

TEST(ExtendedCopies, ResourceCalendarUnitAndRequirementKeepTheirVersion) {
  Factory* factory = Factory::Instance();
  Ref<IExtendedResource> resource = As<IExtendedResource>(factory->CreateResource(Id));
  resource->set_UserID(77);
  resource->set_Description(CString(u"press"));
  Ref<IExtendedCalendar> calendar = As<IExtendedCalendar>(factory->CreateCalendar(Id));
  calendar->set_Imported(true);
  Ref<IExtendedUnitOfMeasure> unit = As<IExtendedUnitOfMeasure>(factory->CreateUnitOfMeasure(Id));
  unit->set_PickList(CString(u"a;b"));
  unit->set_Description(CString(u"kg"));
  Ref<IS95ResourceRequirement> requirement = factory->CreateS95ResourceRequirement(Id, Id, nullptr, nullptr);
  requirement->set_Units(2.5);
  const Ref<IInterface> originals[] = {resource, calendar, unit, requirement};
  // All four get version 31 through the common interface, so each copy's version can be checked
  // against a value that no new object has.
  for (const Ref<IInterface>& original : originals) As<IVersionedObject>(original)->SetVersion(31);

  Ref<IExtendedResource> resourceCopy = CloneOf(resource);
  EXPECT_EQ(resourceCopy->get_UserID(), 77);
  // Description is checked next to UserID so that more than one field of the resource is seen to
  // survive the copy.
  EXPECT_EQ(resourceCopy->get_Description().ToUtf8(), "press");
  EXPECT_EQ(As<IVersionedObject>(resourceCopy)->GetVersion(), 31);

  Ref<IExtendedCalendar> calendarCopy = CloneOf(calendar);
  EXPECT_TRUE(calendarCopy->get_Imported());
  EXPECT_EQ(As<IVersionedObject>(calendarCopy)->GetVersion(), 31);

  Ref<IExtendedUnitOfMeasure> unitCopy = CloneOf(unit);
  EXPECT_EQ(unitCopy->get_Description().ToUtf8(), "kg");
  // The pick list is the exception: it was set to "a;b" above, yet the copy is expected without
  // it, while description and version carry over.
  EXPECT_TRUE(CString::IsNullOrEmpty(unitCopy->get_PickList()));
  EXPECT_EQ(As<IVersionedObject>(unitCopy)->GetVersion(), 31);

  Ref<IS95ResourceRequirement> requirementCopy = CloneOf(requirement);
  EXPECT_EQ(requirementCopy->get_Units(), 2.5);
  EXPECT_EQ(As<IVersionedObject>(requirementCopy)->GetVersion(), 31);
}

// The unit editor commits a row's copy in the unit's place: the copy knows what the service
// last sent of the unit, so that a newer version that came in meanwhile merges with it.
TEST(ExtendedCopies, AUnitCopyKeepsWhatTheServiceLastSentOfTheUnit) {
  Ref<IUnitOfMeasure> unit = Factory::Instance()->CreateUnitOfMeasure(Id);
  // Only Description is filled in; the other fields keep their defaults, as the test looks for
  // this one value in the copy.
  UnitFields sent;
  sent.Description = CString(u"mm");
  As<IServiceState<UnitFields>>(unit)->set_ServiceState(sent);
  Ref<IServiceState<UnitFields>> copy = As<IServiceState<UnitFields>>(CloneOf(unit));
  // Stops here when the copy has no state, because the next line dereferences it.
  ASSERT_TRUE(copy->get_ServiceState());
  EXPECT_EQ(copy->get_ServiceState()->Description.ToUtf8(), "mm");
}

TEST(ExtendedCopies, ARuleKeepsItsDescription) {
  Ref<IExtendedCalendarRule> rule = As<IExtendedCalendarRule>(Factory::Instance()->CreateCalendarRule(Id));
  rule->set_Description(CString(u"holiday"));
  rule->set_Working(true);
  Ref<IExtendedCalendarRule> copy = CloneOf(rule);
  EXPECT_EQ(copy->get_Description().ToUtf8(), "holiday");
  EXPECT_TRUE(copy->get_Working());
}

TEST(ExtendedCopies, ACalendarListCopyHoldsExtendedCalendarsWithTheirParentsAmongTheCopies) {
  Factory* factory = Factory::Instance();
  Ref<ICalendarList> calendars = factory->CreateCalendarList();
  // The two calendars need different keys, as both go into one list and one is the parent of the
  // other.
  Ref<ICalendar> base = factory->CreateCalendar(CObject(int64_t{1}));
  Ref<ICalendar> derived = factory->CreateCalendar(CObject(int64_t{2}));
  derived->set_Parent(base);
  calendars->Add(CObject(base));
  calendars->Add(CObject(derived));
  Ref<ICalendarList> copy = CloneOf(calendars);
  // The items are fetched by position below, so a wrong count must end the test first.
  ASSERT_EQ(copy->Count(), 2);
  Ref<ICalendar> baseCopy = copy->get_Item_calendar(0);
  Ref<ICalendar> derivedCopy = copy->get_Item_calendar(1);
  EXPECT_TRUE(Query<IExtendedCalendar>(baseCopy));
  EXPECT_TRUE(Query<IExtendedCalendar>(derivedCopy));
  EXPECT_NE(baseCopy.get(), base.get());
  // The derived copy must point at the copied base. If it still pointed at the original, edits to
  // the copied base would not reach it, and the copied list would depend on a calendar outside
  // itself.
  EXPECT_EQ(derivedCopy->get_Parent().get(), baseCopy.get());
}

TEST(ExtendedClasses, PublishTheirProperties) {
  // Each row pairs a class with a property that its run-time type information must list, so that
  // code which finds properties by name can reach it.
  const struct {
    const TypeInfo* cls;
    const char16_t* property;
  } cases[] = {
      {ClassTypeInfoOf<TExtendedProjectDataModel>(), u"DaysPerMonth"},
      {ClassTypeInfoOf<TExtendedProjectDataModel>(), u"StartDateType"},
      {ClassTypeInfoOf<TExtendedTask>(), u"Owner"},
      {ClassTypeInfoOf<TExtendedTask>(), u"SortOrder"},
  };
  for (const auto& c : cases) {
    bool found = false;
    // The names are compared as CString, and found stays true once a match has turned up, whatever
    // follows in the list.
    for (const PropInfo* info : GetPropList(c.cls)) found = found || info->Name == CString(c.property);
    // The property name is added to the message, since the bare check would not tell which row
    // failed.
    EXPECT_TRUE(found) << CString(c.property).ToUtf8();
  }
}

}  // namespace
}  // namespace zelqo
