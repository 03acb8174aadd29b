/*
 * Presents a project as a table of tasks: it keeps the project's own properties and answers column
 * reads and writes from a task property, a summary expression or an inner data model that holds
 * the rows. The inner model is either the project's own memory table, whose rows carry task
 * objects, or one set from outside, marked by RemoteData_, whose rows are wrapped as tasks on
 * demand. Dependencies and resource requirements live beside the table, so removing a task or
 * changing its ID updates them as well. BeginUpdate and EndUpdate must be paired, since project
 * property and requirement events are held back between them.
 */
#include "projectmodel/TProjectDataModel.h"

#include <string_view>

#include "data/DataModelColumn.h"
#include "data/EDataModelException.h"
#include "data/EditedValueChangedEventArgs.h"
#include "data/TDataModelParser.h"
#include "data/TDataModel.h"
#include "data/TDataModelView.h"
#include "data/TDataRow.h"
#include "framework/collections/CArrayList.h"
#include "framework/componentmodel/NestedEventArgs.h"
#include "framework/reflection/Assembly.h"
#include "framework/system/CException.h"
#include "framework/threading/EventPump.h"
#include "projectmodel/ApplicationInterfaces.h"
#include "projectmodel/AvailabilityInterfaces.h"
#include "projectmodel/CalendarInterfaces.h"
#include "projectmodel/Factory.h"
#include "projectmodel/ResourceInterfaces.h"
#include "projectmodel/AvailabilityProfile.h"
#include "projectmodel/S95Interfaces.h"
#include "projectmodel/isa95/S95ProjectStatistics.h"
#include "projectmodel/TDependenciesManager.h"
#include "projectmodel/TProjectList.h"
#include "projectmodel/TSortedResourceRequirementList.h"
#include "projectmodel/TTaskList.h"
#include "projectmodel/TTaskListWrapper.h"
#include "projectmodel/TDataDrivenTask.h"
#include "projectmodel/TProjectDataModelView.h"
#include "projectmodel/TProjectMemoryDataModel.h"
#include "projectmodel/TScheduledIntervalsDictionary.h"
#include "projectmodel/internal/TaskProperties.h"

namespace zelqo {

namespace {

// The columns whose removal would break the engines and the charts.
constexpr const char16_t* ProtectedColumns[] = {u"ID",    u"Description", u"ActualStart", u"ActualStop", u"Start",
                                                u"Stop", u"Progress",    u"ConstraintDate", u"Constraint"};

struct ColumnDefinition {
  const char16_t* Name;
  TTypes Kind;
  const char16_t* Summary;  // the expression of rows with children; nullptr for none
};

// The default columns, in order. Where a summary stands, a row with children computes its value
// from them: with children starting on the 3rd and the 5th, min(childs(Start)) gives the 3rd. The
// three interface columns at the end are answered by name in GetFieldValue, before a map or a task
// property is looked at.
constexpr ColumnDefinition TaskColumns[] = {
    {u"ID", System_Object, nullptr},
    {u"ActualStart", System_DateTime, u"min(childs(ActualStart))"},
    {u"ActualStop", System_DateTime, u"max(childs(ActualStop))"},
    {u"Constraint", System_Int32, nullptr},
    {u"ConstraintDate", System_DateTime, nullptr},
    {u"Description", System_String, nullptr},
    {u"Start", System_DateTime, u"min(childs(Start))"},
    {u"Stop", System_DateTime, u"max(childs(Stop))"},
    {u"Progress", System_Int32, nullptr},
    {u"Priority", System_Int32, nullptr},
    {u"TaskType", System_Int32, nullptr},
    {u"ResourceRequirements", System_Interface, nullptr},
    {u"Predecessors", System_Interface, nullptr},
    {u"ScheduledIntervals", System_Interface, nullptr},
};

bool IsDBNull(const CObject& v) { return v.GetKind() == System_DBNull; }

// Made directly, not through the factory: a replaced factory does not change them.
Ref<IDependenciesManager> CreateDependenciesManager() { return MakeRef<TDependenciesManager>(); }
Ref<ISortedResourceRequirementList> CreateSortedRequirementList() { return MakeRef<TSortedResourceRequirementList>(); }
Ref<IAvailabilityProfile> CreateAvailabilityProfile() { return MakeRef<AvailabilityProfile>(1.0, Factory::Instance()); }
Ref<ITaskList> CreateTaskList() { return MakeRef<TTaskList>(); }

bool SameDate(const CDateTime& a, const CDateTime& b) { return a.Ticks() == b.Ticks(); }

}  // namespace

// The project listens to its own table just as it does to one set from outside, so both reach the
// project's listeners the same way. The view comes last, when the table and its handlers are in
// place.
TProjectDataModel::TProjectDataModel() : ViewFace_(new TProjectDataModelView(this)) {
  Parser_ = MakeRef<TDataModelParser>(static_cast<IDataModel*>(this));
  ScheduledIntervals_ = MakeRef<TScheduledIntervalsDictionary>();
  DependencyManager_ = CreateDependenciesManager();
  ProjectData_.AllowPushOutStart = true;
  ProjectData_.AllowPushOutEnd = true;
  ProjectData_.Status = StatusCode(StatusCode::Scheduling);
  ProjectData_.ProgressUpdateInterval = CTimeSpan::Create(1, 0, 0);
  DataModel_ = MakeRef<TProjectMemoryDataModel>(this);
  DataModel_->get_DataModelChanged()->Add(EventHandlerProc::Of<&TProjectDataModel::InnerDataModelChanged>(this));
  DataModel_->get_ListChanged()->Add(ListChangedEventHandlerProc::Of<&TProjectDataModel::InnerListChanged>(this));
  RemoteData_ = false;
  View_ = MakeRef<TDataModelView>(static_cast<IDataModel*>(this));
}

TProjectDataModel::~TProjectDataModel() {
  delete ViewFace_;
  // A tree or chart may hold the view longer: it leaves this model while its events still
  // exist and stays an empty view instead of one pointing at a freed model.
  if (View_ && View_->get_DataModel() == static_cast<IDataModel*>(this)) View_->set_DataModel(nullptr);
  View_ = nullptr;
  // A memory table is given its project as a plain pointer and can outlive it, for example in a
  // clone that shares it through Assign. It is therefore told that this project is going.
  if (auto* own = dynamic_cast<TProjectMemoryDataModel*>(DataModel_.get())) own->DetachProject(this);
  // Setting null takes this object's handlers off the application and the table, both of which may
  // live on.
  set_Application(nullptr);
  set_TaskDataModel(nullptr);
  // Has to come before the list is let go, because the handler is reached through
  // ResourceRequirements_.
  DetachRequirements();
  ResourceRequirements_ = nullptr;
  if (DependencyManager_) DependencyManager_->set_DependencyList(nullptr);
  if (Columns_) Query<INotifyCollectionChanged>(Columns_)->get_CollectionChanged()->Remove(
      NotifyCollectionChangedEventHandlerProc::Of<&TProjectDataModel::ColumnsChanged>(this));
  Columns_ = nullptr;
}

Ref<IInterface> TProjectDataModel::QueryInterface(const GUID& iid) {
  // ViewFace_ is a separate object, made in the constructor and deleted in the destructor; it
  // answers for this one interface, and the base classes answer for the others.
  if (iid == IDataModelView::IID) return Ref<IInterface>::Retain(static_cast<IDataModelView*>(ViewFace_));
  return Implements::QueryInterface(iid);
}

// --- properties -------------------------------------------------------------------------

void TProjectDataModel::DoProjectPropertyChanged(const CString& name) {
  // Set even while events are held back: EndUpdate reads it and sends one event for all the
  // changes in the bracket.
  ProjectPropertiesHaveChanged_ = true;
  if (UpdateCount_ == 0 && ProjectPropertyChanged_) {
    PropertyChangedEventArgs args(name);
    ProjectPropertyChanged_->Invoke(this, &args);
  }
}

// Shared body of the setters whose types compare with ==. Writing the stored value again returns
// before the flag is set, so it causes no event at the end of a bracket either.
template <class T>
void TProjectDataModel::Notify(T& field, const T& value, const char16_t* name) {
  if (field == value) return;
  field = value;
  DoProjectPropertyChanged(name);
}

// Brackets nest, and only the outermost one clears the flag, so a change made before an inner
// bracket opens is not forgotten. Begin, set Status, begin, set Window, end, end gives no event at
// the first end and one at the second.
void TProjectDataModel::BeginUpdate() {
  if (UpdateCount_ == 0) ProjectPropertiesHaveChanged_ = false;
  Inner()->BeginUpdate();
  ++UpdateCount_;
}

// The count goes down before the inner table ends its bracket, so whatever the table raises at
// that moment meets the lowered count. The closing event carries no property name, as several
// properties may have changed.
void TProjectDataModel::EndUpdate() {
  --UpdateCount_;
  Inner()->EndUpdate();
  if (UpdateCount_ == 0 && ProjectPropertiesHaveChanged_) DoProjectPropertyChanged(CString());
}

void TProjectDataModel::set_AllowPushOutStart(bool value) { Notify(ProjectData_.AllowPushOutStart, value, u"AllowPushOutStart"); }
void TProjectDataModel::set_AllowPushOutEnd(bool value) { Notify(ProjectData_.AllowPushOutEnd, value, u"AllowPushOutEnd"); }

void TProjectDataModel::set_EstimatedFinish(const CDateTime& value) {
  if (SameDate(ProjectData_.EstimatedFinish, value)) return;
  ProjectData_.EstimatedFinish = value;
  DoProjectPropertyChanged(u"EstimatedFinish");
}

void TProjectDataModel::set_ReleaseDate(const CDateTime& value) {
  if (SameDate(ProjectData_.ReleaseDate, value)) return;
  ProjectData_.ReleaseDate = value;
  DoProjectPropertyChanged(u"ReleaseDate");
}

void TProjectDataModel::set_Description(const CString& value) {
  if (CString::Equals(ProjectData_.Description, value)) return;
  ProjectData_.Description = value;
  DoProjectPropertyChanged(u"Description");
}

void TProjectDataModel::set_ProgressUpdateInterval(const CTimeSpan& value) {
  if (ProjectData_.ProgressUpdateInterval.Ticks() == value.Ticks()) return;
  ProjectData_.ProgressUpdateInterval = value;
  DoProjectPropertyChanged(u"ProgressUpdateInterval");
}

void TProjectDataModel::set_ScheduleEngine(ScheduleEngine value) { Notify(ProjectData_.ScheduleEngine, value, u"ScheduleEngine"); }
void TProjectDataModel::set_SortDirection(SortDirection value) { Notify(ProjectData_.SortDirection, value, u"SortDirection"); }
void TProjectDataModel::set_Status(StatusCode value) { Notify(ProjectData_.Status, value, u"Status"); }

void TProjectDataModel::set_Window(const TimeInterval& value) { Notify(ProjectData_.Window, value, u"Window"); }

void TProjectDataModel::set_Calendar(const Ref<ICalendar>& value) {
  // Compares objects, not IDs: another calendar with the same ID counts as a change. An existing
  // profile is updated here; one made later gets the calendar in get_Profile.
  if (ProjectData_.Calendar.get() == value.get()) return;
  ProjectData_.Calendar = value;
  if (ProjectData_.Profile) ProjectData_.Profile->set_Calendar(value);
  DoProjectPropertyChanged(u"Calendar");
}

Ref<IAvailabilityProfile> TProjectDataModel::get_Profile() {
  if (!ProjectData_.Profile) {
    Ref<IAvailabilityProfile> profile = CreateAvailabilityProfile();
    if (ProjectData_.Calendar) profile->set_Calendar(ProjectData_.Calendar);
    ProjectData_.Profile = profile;
  }
  return ProjectData_.Profile;
}

// Leaves the old application and joins the new one: the project takes itself off the old project
// list, moves its handlers and enters the new list. With null it only leaves, which the destructor
// uses. The same application is not filtered out, so setting it again removes and re-adds the
// project. No property event is raised.
void TProjectDataModel::set_Application(const Ref<IScheduleApplication>& value) {
  // Each handler is built once and used for both removing and adding. One left on the old
  // application would go on calling this project.
  const auto calendars = NotifyCollectionChangedEventHandlerProc::Of<&TProjectDataModel::CalendarsChanged>(this);
  const auto resources = NotifyCollectionChangedEventHandlerProc::Of<&TProjectDataModel::ResourcesChanged>(this);
  const auto classes = NotifyCollectionChangedEventHandlerProc::Of<&TProjectDataModel::ResourceClassesChanged>(this);
  if (Ref<IScheduleApplication> old = ProjectData_.Application) {
    // While the project is being destroyed no list can hold it any more, and a counted
    // reference to it would destroy it a second time.
    if (GetRefCount() > 0) old->get_Projects()->Remove(CObject(Ref<IProject>::Retain(this)));
    if (auto n = Query<INotifyCollectionChanged>(old->get_Calendars())) n->get_CollectionChanged()->Remove(calendars);
    if (auto n = Query<INotifyCollectionChanged>(old->get_Resources())) n->get_CollectionChanged()->Remove(resources);
    // Resource classes exist only where the application also has the ISA-95 interface; another
    // application goes without this handler.
    if (auto s95 = Query<IS95Application>(old))
      if (auto n = Query<INotifyCollectionChanged>(s95->get_ResourceClasses())) n->get_CollectionChanged()->Remove(classes);
  }
  ProjectData_.Application = value;
  if (value) {
    value->get_Projects()->Add(CObject(Ref<IProject>::Retain(this)));
    if (auto n = Query<INotifyCollectionChanged>(value->get_Calendars())) n->get_CollectionChanged()->Add(calendars);
    if (auto n = Query<INotifyCollectionChanged>(value->get_Resources())) n->get_CollectionChanged()->Add(resources);
    if (auto s95 = Query<IS95Application>(value))
      if (auto n = Query<INotifyCollectionChanged>(s95->get_ResourceClasses())) n->get_CollectionChanged()->Add(classes);
  }
}

// Keeps the requirements in step with the application's resource classes. A plain remove drops the
// requirements that ask for a removed class. A nested one comes from inside a class, and then only
// the matching property is taken out of the requirements. Without a requirement list there is
// nothing to do.
void TProjectDataModel::ResourceClassesChanged(TObject*, NotifyCollectionChangedEventArgs* e) {
  if (!ResourceRequirements_) return;
  const auto action = e->Action();
  if (action == NotifyCollectionChangedAction::Replace) {
    // A replaced class leaves the requirements as they are; the empty bracket is only passed
    // through to the task table.
    BeginUpdate();
    EndUpdate();
    return;
  }
  if (action != NotifyCollectionChangedAction::Remove || !e->OldItems()) return;
  const Ref<IList>& removed = e->OldItems();
  BeginUpdate();
  if (dynamic_cast<NestedNotifyCollectionChangedEventArgs*>(e)) {
    // A property class left a resource class: requirements stop asking for it.
    for (int32_t i = 0; i < removed->Count(); ++i) {
      IBaseInterface* propertyClass = removed->get_Item(i).ToInterface().get();
      for (int32_t k = 0; k < ResourceRequirements_->Count(); ++k) {
        auto r = Query<IS95ResourceRequirementByClass>(ResourceRequirements_->get_Item(k).ToInterface());
        if (!r || !r->get_ResourceClass()) continue;
        Ref<IS95ResourceRequirementPropertyList> properties = r->get_RequirementProperties();
        if (!properties) continue;
        // The index moves on only when nothing was removed: after RemoveAt(1) the former item 2
        // stands at 1 and has to be looked at too. The removal loops below and in ResourcesChanged
        // work the same way.
        for (int32_t p = 0; p < properties->Count();) {
          auto property = Query<IS95PropertyValue>(properties->get_Item(p).ToInterface());
          if (property && property->get_PropertyClass() &&
              static_cast<IBaseInterface*>(property->get_PropertyClass().get()) == propertyClass)
            properties->RemoveAt(p);
          else
            ++p;
        }
      }
    }
  } else {
    for (int32_t i = 0; i < removed->Count(); ++i) {
      Ref<IS95ResourceClass> resourceClass = Query<IS95ResourceClass>(removed->get_Item(i).ToInterface());
      for (int32_t k = 0; k < ResourceRequirements_->Count();) {
        auto r = Query<IS95ResourceRequirementByClass>(ResourceRequirements_->get_Item(k).ToInterface());
        if (r && resourceClass && r->get_ResourceClass().get() == resourceClass.get())
          ResourceRequirements_->RemoveAt(k);
        else
          ++k;
      }
    }
  }
  EndUpdate();
}

CObject TProjectDataModel::AddingNew() {
  Ref<IDataRow> row = Inner()->AddNew(nullptr, InsertPosition(2));
  return CObject(Ref<ITask>(MakeRef<TDataDrivenTask>(row, this)));
}

void TProjectDataModel::CalendarsChanged(TObject*, NotifyCollectionChangedEventArgs* e) {
  if (e->Action() != NotifyCollectionChangedAction::Remove || !ProjectData_.Calendar || !e->OldItems()) return;
  const Ref<IList>& removed = e->OldItems();
  for (int32_t i = 0; i < removed->Count(); ++i) {
    if (Query<ICalendar>(removed->get_Item(i).ToInterface()).get() == ProjectData_.Calendar.get()) {
      // Inside the bracket the change of calendar is only noted, so listeners get the event
      // without a name from EndUpdate and not one named Calendar. After that the project has no
      // calendar left to compare, and the search ends.
      BeginUpdate();
      set_Calendar(nullptr);
      EndUpdate();
      return;
    }
  }
}

void TProjectDataModel::ResourcesChanged(TObject*, NotifyCollectionChangedEventArgs* e) {
  if (e->Action() == NotifyCollectionChangedAction::Replace) {
    BeginUpdate();
    EndUpdate();
    return;
  }
  if (e->Action() != NotifyCollectionChangedAction::Remove || !e->OldItems()) return;
  BeginUpdate();
  const Ref<IList>& removed = e->OldItems();
  // The requirement list may not have been made yet, so it is tested in the loop head; without it
  // only the bracket runs.
  for (int32_t i = 0; i < removed->Count() && ResourceRequirements_; ++i) {
    IResource* resource = Query<IResource>(removed->get_Item(i).ToInterface()).get();
    for (int32_t k = 0; k < ResourceRequirements_->Count();) {
      if (ResourceRequirements_->get_Item_requirement(k)->get_Resource().get() == resource)
        ResourceRequirements_->RemoveAt(k);
      else
        ++k;
    }
  }
  EndUpdate();
}

// --- dependencies, requirements, intervals ----------------------------------------------

// The manager itself, so that what is added goes to its sorted place and the tasks' windows
// find it.
Ref<ITaskDependencyList> TProjectDataModel::get_Dependencies() { return Query<ITaskDependencyList>(DependencyManager_); }

// Gives null for a task without predecessors, whereas GetPredecessors gives an empty window that
// fills later. GetSuccessors gives null when there are none.
Ref<ITaskDependencyList> TProjectDataModel::FindPredecessors(const CObject& taskID) {
  return DependencyManager_->FindPredecessors(taskID);
}

Ref<IList> TProjectDataModel::GetSuccessors(const CObject& taskID) { return DependencyManager_->GetSuccessors(taskID); }

Ref<ITaskDependencyList> TProjectDataModel::GetPredecessors(const CObject& taskID) {
  return DependencyManager_->GetPredecessors(taskID);
}

Ref<IResourceRequirementList> TProjectDataModel::get_ResourceRequirements() {
  // Made at first use. AttachRequirements then adds the handler if somebody has already asked for
  // the change event.
  if (!ResourceRequirements_) {
    ResourceRequirements_ = CreateSortedRequirementList();
    AttachRequirements();
  }
  return ResourceRequirements_;
}

Ref<IResourceRequirementList> TProjectDataModel::TaskResourceRequirements(const CObject& taskID) {
  // Called for its side effect: it makes the list when there is none, so the field can be used in
  // the next line.
  get_ResourceRequirements();
  return ResourceRequirements_->TaskResourceRequirements(taskID, true);
}

bool TProjectDataModel::HasResourceRequirements(const CObject& taskID) {
  get_ResourceRequirements();
  return ResourceRequirements_->HasResourceRequirements(taskID);
}

Ref<IEventHandlerList<NotifyCollectionChangedEventArgs>> TProjectDataModel::get_ResourceRequirementsChanged() {
  if (!ResourceRequirementsChanged_) {
    ResourceRequirementsChanged_ = MakeRef<TEventDelegate<NotifyCollectionChangedEventArgs>>();
    AttachRequirements();
  }
  return ResourceRequirementsChanged_;
}

// The handler needs both the list and the event. They are made at first use, in either order, so
// both getters call this and the later one does the work. ListeningToRequirements_ keeps the
// handler from being added twice.
void TProjectDataModel::AttachRequirements() {
  if (ListeningToRequirements_ || !ResourceRequirements_ || !ResourceRequirementsChanged_) return;
  if (auto n = Query<INotifyCollectionChanged>(ResourceRequirements_)) {
    n->get_CollectionChanged()->Add(NotifyCollectionChangedEventHandlerProc::Of<&TProjectDataModel::RequirementsChanged>(this));
    ListeningToRequirements_ = true;
  }
}

void TProjectDataModel::DetachRequirements() {
  if (!ListeningToRequirements_) return;
  if (auto n = Query<INotifyCollectionChanged>(ResourceRequirements_))
    n->get_CollectionChanged()->Remove(NotifyCollectionChangedEventHandlerProc::Of<&TProjectDataModel::RequirementsChanged>(this));
  ListeningToRequirements_ = false;
}

void TProjectDataModel::RequirementsChanged(TObject*, NotifyCollectionChangedEventArgs* e) {
  // A change that arrives inside an update bracket is dropped, not stored: EndUpdate repeats only
  // project property changes.
  if (UpdateCount_ == 0 && ResourceRequirementsChanged_) ResourceRequirementsChanged_->Invoke(this, e);
}

// Hands out the manager's own event, so an update bracket of the project does not hold these
// changes back as it does those of requirements.
Ref<IEventHandlerList<NotifyCollectionChangedEventArgs>> TProjectDataModel::get_TaskDependenciesChanged() {
  return Query<INotifyCollectionChanged>(DependencyManager_)->get_CollectionChanged();
}

// The whole table is emptied, whichever scheduler is passed.
void TProjectDataModel::ClearScheduledIntervals(const Ref<IScheduler>&) { ScheduledIntervals_->Clear(); }

// Lets go of rows, dependencies, intervals and requirements. The project properties and NextID_
// are not touched, so tasks made afterwards go on counting down from the last ID.
void TProjectDataModel::Clear() {
  // Each part of a large project takes tens of milliseconds to let go: the windows may get
  // their events in between (LetEventsThrough).
  Inner()->Clear();
  LetEventsThrough();
  DependencyManager_->Clear();
  LetEventsThrough();
  // A new table rather than an emptied one, which keeps a bucket for every task it held.
  ScheduledIntervals_ = MakeRef<TScheduledIntervalsDictionary>();
  if (ResourceRequirements_) ResourceRequirements_->Clear();
}

bool TProjectDataModel::Equals(const CObject& other) {
  if (other.GetKind() != System_Interface) return false;
  Ref<IProject> p = Query<IProject>(other.ToInterface());
  // Goes by the ID alone, so two objects that stand for one project are equal.
  return p && p->get_ID() == ProjectData_.ID;
}

Ref<ITaskList> TProjectDataModel::get_Tasks() {
  if (!TaskListWrapper_) TaskListWrapper_ = MakeRef<TTaskListWrapper>(this);
  return TaskListWrapper_;
}

// Walks the tasks once, adding up work, collecting each resource and class once and widening the
// time range. A task with requirements counts their durations and not its own: requirements of 3
// and 2 hours give 5 hours, whatever the task's duration is. Remaining work is added up only in a
// released project.
Ref<IProjectStatistics> TProjectDataModel::GetStatistics() {
  // The two seeds lie at opposite far ends, so the first task's dates replace both.
  CDateTime start = CDateTime::MaxValue();
  CDateTime stop = CDateTime::MinValue();
  CTimeSpan totalWork, workRemaining;
  Ref<IResourceList> resources = Factory::Instance()->CreateResourceList();
  Ref<IS95ResourceClassList> classes = Factory::Instance()->CreateS95ResourceClassList(nullptr);
  const bool released = ProjectData_.Status.ToInteger() == StatusCode::Released;
  Ref<ITaskList> tasks = get_Tasks();
  for (int32_t i = 0; i < tasks->Count(); ++i) {
    Ref<ITask> task = tasks->get_Item_task(i);
    const CObject key(task);
    if (HasResourceRequirements(key)) {
      Ref<IResourceRequirementList> requirements = TaskResourceRequirements(key);
      for (int32_t k = 0; k < requirements->Count(); ++k) {
        Ref<IS95ResourceRequirementByClass> r =
            Query<IS95ResourceRequirementByClass>(requirements->get_Item(k).ToInterface());
        // A requirement without this interface cannot be counted and ends the whole calculation.
        if (!r) throw InvalidCastException(u"Invalid class typecast");
        // A requirement with a class counts for that class only; its resource is looked at just
        // when no class is set.
        if (Ref<IS95ResourceClass> resourceClass = r->get_ResourceClass()) {
          if (!classes->Contains(CObject(resourceClass))) classes->Add(CObject(resourceClass));
        } else if (r->get_Resource() && !resources->Contains(CObject(r->get_Resource()))) {
          resources->Add(CObject(r->get_Resource()));
        }
        totalWork = totalWork + r->get_Duration();
        // Tests bits, so a status that has either the Released or the Started bit passes. The
        // remaining work of other tasks is left out, although their duration is in the total.
        if (released && (task->get_Status().ToInteger() & (StatusCode::Released | StatusCode::Started)) != 0)
          workRemaining = workRemaining + r->get_WorkRemaining();
      }
    } else {
      totalWork = totalWork + task->get_Duration();
      if (released) workRemaining = workRemaining + task->get_Duration();
    }
    const CDateTime taskStart = released ? task->get_Start() : task->get_ActualStart();
    const CDateTime taskStop = released ? task->get_Stop() : task->get_ActualStop();
    if (taskStart.Ticks() < start.Ticks()) start = taskStart;
    if (taskStop.Ticks() > stop.Ticks()) stop = taskStop;
  }
  return MakeRef<S95ProjectStatistics>(Ref<IProject>::Retain(this), TimeInterval::Create(start, stop), totalWork,
                                       workRemaining, resources, classes);
}

// --- events -------------------------------------------------------------------------------

Ref<IEventHandlerList<PropertyChangedEventArgs>> TProjectDataModel::get_ProjectPropertyChanged() {
  // Made when first asked for. DoProjectPropertyChanged tests the pointer, so a project without
  // listeners builds no event arguments.
  if (!ProjectPropertyChanged_) ProjectPropertyChanged_ = MakeRef<PropertyChangedDelegate>();
  return ProjectPropertyChanged_;
}

Ref<IEventHandlerList<ListChangedEventArgs>> TProjectDataModel::get_TaskListChanged() {
  if (!TaskListChanged_) TaskListChanged_ = MakeRef<ListChangedDelegate>();
  return TaskListChanged_;
}

Ref<EventHandler> TProjectDataModel::get_DataModelChanged() {
  if (!DataModelChanged_) DataModelChanged_ = MakeRef<EventHandlerDelegate>();
  return DataModelChanged_;
}

Ref<RowMovingEventHandler> TProjectDataModel::get_RowMoving() {
  if (!RowMoving_) RowMoving_ = MakeRef<RowMovingDelegate>();
  return RowMoving_;
}

Ref<RowMovedEventHandler> TProjectDataModel::get_RowMoved() {
  if (!RowMoved_) RowMoved_ = MakeRef<RowMovedDelegate>();
  return RowMoved_;
}

void TProjectDataModel::DoDataModelChanged() {
  if (DataModelChanged_) {
    EventArgs args;
    DataModelChanged_->Invoke(this, &args);
  }
}

void TProjectDataModel::InnerDataModelChanged(TObject*, EventArgs*) { DoDataModelChanged(); }

void TProjectDataModel::InnerListChanged(TObject*, ListChangedEventArgs* e) {
  // CancelEdit sets QuietEdit_ around the end of a row edit that wrote nothing. Update brackets
  // are not tested here; BeginUpdate hands them on to the inner table.
  if (TaskListChanged_ && !QuietEdit_) TaskListChanged_->Invoke(this, e);
}

// --- the task table ---------------------------------------------------------------------

Ref<IDataModel> TProjectDataModel::Inner() { return get_TaskDataModel(); }

Ref<IDataModel> TProjectDataModel::get_TaskDataModel() {
  // Reached after set_TaskDataModel(nullptr): the next access makes a fresh memory table, wired as
  // in the constructor, and turns RemoteData_ off again. Code that goes through Inner() can
  // therefore count on a table.
  if (!DataModel_) {
    DataModel_ = MakeRef<TProjectMemoryDataModel>(this);
    DataModel_->get_DataModelChanged()->Add(EventHandlerProc::Of<&TProjectDataModel::InnerDataModelChanged>(this));
    DataModel_->get_ListChanged()->Add(ListChangedEventHandlerProc::Of<&TProjectDataModel::InnerListChanged>(this));
    RemoteData_ = false;
  }
  return DataModel_;
}

void TProjectDataModel::set_TaskDataModel(const Ref<IDataModel>& value) {
  if (value.get() == DataModel_.get()) return;
  // From here on tasks are found by plain ID, and values go through the column maps. The flag is
  // set for null as well; get_TaskDataModel clears it when it makes the next table.
  RemoteData_ = true;
  const auto changed = EventHandlerProc::Of<&TProjectDataModel::InnerDataModelChanged>(this);
  const auto list = ListChangedEventHandlerProc::Of<&TProjectDataModel::InnerListChanged>(this);
  if (DataModel_) {
    DataModel_->get_DataModelChanged()->Remove(changed);
    DataModel_->get_ListChanged()->Remove(list);
  }
  DataModel_ = value;
  if (value) {
    value->get_DataModelChanged()->Add(changed);
    value->get_ListChanged()->Add(list);
  }
  PropertyMappingValid_ = false;
}

Ref<IDataModelColumnCollection> TProjectDataModel::get_Columns() {
  if (!Columns_) CreateColumns();
  return Columns_;
}

void TProjectDataModel::CreateColumns() {
  const auto handler = NotifyCollectionChangedEventHandlerProc::Of<&TProjectDataModel::ColumnsChanged>(this);
  if (Columns_) Query<INotifyCollectionChanged>(Columns_)->get_CollectionChanged()->Remove(handler);
  Columns_ = nullptr;
  PropertyMappingValid_ = false;
  // Filled under a local name and published only when complete, with the handler added last, so
  // the 14 default columns do not each run ColumnsChanged.
  Ref<IDataModelColumnCollection> columns =
      Factory::Instance()->CreateDataModelColumnCollection(Ref<IDataModel>::Retain(this));
  for (const ColumnDefinition& d : TaskColumns) {
    auto column = MakeRef<DataModelColumn>();
    column->set_Name(d.Name);
    column->set_DataType(Type(d.Kind));
    if (d.Summary) {
      // Only root and parent rows get the expression. Rows of other types find no map in
      // GetFieldValue and read the task's own property.
      column->set_ColumnMap(RowType_Root, MakeRef<TColumnMap>(CString(), d.Summary));
      column->set_ColumnMap(RowType_Parent, MakeRef<TColumnMap>(CString(), d.Summary));
    }
    columns->Add(CObject(Ref<IDataModelColumn>(column)));
  }
  Columns_ = columns;
  Query<INotifyCollectionChanged>(Columns_)->get_CollectionChanged()->Add(handler);
}

void TProjectDataModel::ColumnsChanged(TObject*, NotifyCollectionChangedEventArgs* e) {
  // A change of the collection can shift the column indexes by which PropertyFor reads its cache,
  // so the cache is given up first, before the check below can raise.
  PropertyMappingValid_ = false;
  if (e->Action() == NotifyCollectionChangedAction::Remove && e->OldItems() && e->OldItems()->Count() > 0) {
    Ref<IDataModelColumn> column = Query<IDataModelColumn>(e->OldItems()->get_Item(0).ToInterface());
    if (column) {
      const CString name = column->get_Name();
      for (const char16_t* p : ProtectedColumns)
        if (name == CString(p)) throw CException(u"Fatal error: You may not delete project columns from the data model");
    }
  }
  DoDataModelChanged();
}

void TProjectDataModel::GetObjectData(SerializationInfo& info, StreamingContext*) {
  // Columns nobody asked for were never made, and then nothing is written.
  if (Columns_) info.AddValue(CString(u"Columns"), Ref<IEnumerable>(Columns_), false);
}

void TProjectDataModel::SetObjectData(SerializationInfo& info, StreamingContext*) {
  const auto handler = NotifyCollectionChangedEventHandlerProc::Of<&TProjectDataModel::ColumnsChanged>(this);
  if (!Columns_) {
    Columns_ = Factory::Instance()->CreateDataModelColumnCollection(Ref<IDataModel>::Retain(this));
    Query<INotifyCollectionChanged>(Columns_)->get_CollectionChanged()->Add(handler);
  }
  info.GetList(CString(u"Columns"), Columns_);
  PropertyMappingValid_ = false;
  // Data without columns leaves the collection empty. It is given up together with its handler, so
  // that get_Columns builds the defaults at the next use.
  if (Columns_->Count() == 0) {
    Query<INotifyCollectionChanged>(Columns_)->get_CollectionChanged()->Remove(handler);
    Columns_ = nullptr;
  }
}

CObject TProjectDataModel::Clone() {
  Ref<TProjectDataModel> clone = MakeRef<TProjectDataModel>();
  clone->Assign(Ref<IBaseInterface>::Retain(static_cast<IProject*>(this)));
  return CObject(Ref<IProject>(clone));
}

// Copies the column definitions and then takes over the source's task table itself, not a copy of
// it: both projects show the same rows, and the target reads them with RemoteData_ on. Project
// properties, dependencies and requirements are not carried over here.
void TProjectDataModel::Assign(const Ref<IBaseInterface>& source) {
  if (Ref<IDataModel> model = Query<IDataModel>(source)) TDataModel::CopyColumns(model.get(), this);
  if (Ref<IProjectDataModel> project = Query<IProjectDataModel>(source)) set_TaskDataModel(project->get_TaskDataModel());
}

Ref<IDataModelColumn> TProjectDataModel::FindColumn(const CString& name) {
  Ref<IDataModelColumn> column = get_Columns()->FindColumn(name);
  if (!column) throw EDataModelException(CString::Format(u"A column with name '{0}' does not exist.", CObject(name)));
  return column;
}

// Finds the inner table's column behind a project column. In the project's own table that is the
// column itself. For an outside table the map for the row's type names it: a Start column whose
// map says Begin leads to the inner column Begin. Without a map or a name the result is null,
// which readers take as no value and SetFieldValue as an error.
IDataModelColumn* TProjectDataModel::MapColumn(IDataModelColumn* column, IDataRow* row) {
  if (!RemoteData_) return column;
  Ref<IColumnMap> map = column->get_ColumnMap(Inner()->GetRowType(row));
  if (!map || CString::IsNullOrEmpty(map->get_PropertyName())) return nullptr;
  return Inner()->get_Columns()->FindColumn(map->get_PropertyName()).get();
}

// Caches, by column index, the task property with the column's name, or null where there is none.
// Whatever changes the columns clears PropertyMappingValid_, and the next call rebuilds the whole
// vector. An index outside it gives null too.
const internal::TaskProperty* TProjectDataModel::PropertyFor(IDataModelColumn* column) {
  if (!PropertyMappingValid_) {
    Ref<IDataModelColumnCollection> columns = get_Columns();
    PropertyMapping_.assign(columns->Count(), nullptr);
    for (int32_t i = 0; i < columns->Count(); ++i)
      PropertyMapping_[i] = internal::FindTaskProperty(columns->get_Column(i)->get_Name());
    PropertyMappingValid_ = true;
  }
  const int32_t index = column->get_Index();
  return index >= 0 && index < static_cast<int32_t>(PropertyMapping_.size()) ? PropertyMapping_[index] : nullptr;
}

Ref<ITask> TProjectDataModel::TaskOf(IDataRow* row) {
  if (!row) return nullptr;
  // Each call wraps the row in a new object, so two calls for one row give different pointers and
  // such tasks have to be compared by ID. In the project's own table the task is the row's data,
  // and the same object comes back each time.
  if (RemoteData_) return MakeRef<TDataDrivenTask>(Ref<IDataRow>::Retain(row), this);
  return Query<ITask>(row->get_Data().ToInterface());
}

Ref<IDataRow> TProjectDataModel::RowOf(const Ref<ITask>& task) {
  if (!task) return nullptr;
  // A task of the project's own table usually knows its row, which saves the search. Otherwise an
  // outside table is searched by plain ID and the own table by the task object, because that is
  // what ReKey puts into its keys.
  if (!RemoteData_) {
    if (Ref<IDataRow> row = task->get_Row()) return row;
  }
  const int32_t index = Inner()->IndexOf(RemoteData_ ? task->get_ID() : CObject(task));
  return index < 0 ? nullptr : Inner()->get_Rows()->get_Row(index);
}

// Tries the sources in a fixed order: the three list columns by name, then the column map for the
// row's type, then the task's own property. Once a map is found it decides the result, even when
// it yields nothing, so a mapped cell does not fall through to the property. With neither map nor
// property the answer is DBNull.
CObject TProjectDataModel::GetFieldValue(IDataModelColumn* column, IDataRow* row) {
  if (!column) throw ArgumentNullException(u"Column", CString());
  if (!row) throw ArgumentNullException(u"Row", CString());
  const CString name = column->get_Name();
  if (name == u"ResourceRequirements") return CObject(TaskResourceRequirements(row->get_Data()));
  if (name == u"Predecessors") return CObject(GetPredecessors(row->get_Data()));
  if (name == u"ScheduledIntervals") {
    // Stays empty when the table has no entry for the task, so the cell then holds no list.
    Ref<IScheduledIntervalList> intervals;
    ScheduledIntervals_->TryGetValue(row->get_Data(), intervals);
    return CObject(intervals);
  }
  CObject result = CObject::DBNullValue();
  if (Ref<IColumnMap> map = column->get_ColumnMap(Inner()->GetRowType(row))) {
    const CString expression = map->get_Expression();
    if (CString::IsNullOrEmpty(expression)) {
      const CString property = map->get_PropertyName();
      // A remote row's value is the mapped column of the inner table (where writes go too);
      // a map naming its own column would read itself for ever.
      if (RemoteData_) {
        if (IDataModelColumn* mapped = MapColumn(column, row)) result = Inner()->GetFieldValue(mapped, row);
      } else if (!CString::IsNullOrEmpty(property) && !(property == name)) {
        result = GetPropertyValue(property, row);
      }
    } else {
      // One parser serves all rows, so the row it stood on is put back afterwards, for an outer
      // evaluation that may still need it.
      Ref<IDataRow> saved = Parser_->get_Row();
      Parser_->set_Row(Ref<IDataRow>::Retain(row));
      Parser_->set_Expression(expression);
      result = Parser_->get_ResultValue();
      Parser_->set_Row(saved);
    }
    if (result.IsNull()) return CObject::DBNullValue();
    // Values are brought to the column's type only when the kinds differ. A column of unknown kind
    // takes any value, and DBNull is left as it is.
    const TTypes kind = column->get_DataType().GetInternalType();
    if (kind != System_Unknown && !IsDBNull(result) && result.GetKind() != kind) result = ConvertValue(result, column->get_DataType());
    return result;
  }
  if (RemoteData_) return result;
  Ref<ITask> task = TaskOf(row);
  const internal::TaskProperty* property = task ? PropertyFor(column) : nullptr;
  if (!property) return result;
  // Reading this column gives the schedule status, while writing it changes the task's status
  // through SetTaskStatus.
  if (CString(property->Name) == u"Status") return task->get_ScheduleStatus().Box();
  return property->Get(task.get());
}

CObject TProjectDataModel::GetPropertyValue(const CString& propertyName, IDataRow* row) {
  return GetFieldValue(FindColumn(propertyName).get(), row);
}

void TProjectDataModel::SetPropertyValue(const CString& propertyName, IDataRow* row, const CObject& data) {
  SetFieldValue(FindColumn(propertyName).get(), row, data);
}

// Turns text or an Int64 into a date and an Int64 into a time span: 600 for a span column becomes
// a span of 600 ticks. Other combinations give the null value.
CObject TProjectDataModel::ConvertValue(const CObject& value, const Type& targetType) {
  const TTypes target = targetType.GetInternalType();
  if (target == System_DateTime) {
    if (value.GetKind() == System_String) return CObject::FromTicks(System_DateTime, CDateTime::Parse(value.ToCString()).Ticks());
    if (value.GetKind() == System_Int64) return CObject::FromTicks(System_DateTime, CDateTime::Create(value.ToInt64()).Ticks());
  }
  if (target == System_TimeSpan && value.GetKind() == System_Int64) return CObject::FromTicks(System_TimeSpan, value.ToInt64());
  return CObject();
}

// Sends a value where its column lives: intervals straight into their table, values for an outside
// model to the mapped column, the rest to the task itself, with ID and Status on paths of their
// own. Only that last group is checked here for a row in edit.
void TProjectDataModel::SetFieldValue(IDataModelColumn* column, IDataRow* row, const CObject& data) {
  DataChangeScope change(ChangeGuard_.get());
  if (!column) throw ArgumentNullException(u"Column", CString());
  if (!row) throw ArgumentNullException(u"Row", CString());
  // Noted before the write, so CancelEdit also treats an edit whose write raised as one that wrote
  // something.
  if (EditRow_ && EditRow_->Equals(row)) EditWritten_ = true;
  if (column->get_Name() == u"ScheduledIntervals") {
    ScheduledIntervals_->set_Item(row->get_Data(), data);
    return;
  }
  if (RemoteData_) {
    IDataModelColumn* mapped = MapColumn(column, row);
    if (!mapped)
      throw ArgumentException(CString::Format(
          u"Project datamodel could not map property '{0}' to a column in the task datamodel. Please update your "
          u"mappings for this column.",
          CObject(column->get_Name())));
    Inner()->SetFieldValue(mapped, row, data);
    return;
  }
  Ref<ITask> task = TaskOf(row);
  const internal::TaskProperty* property = task ? PropertyFor(column) : nullptr;
  // A column that no task property stands behind is ignored without an error.
  if (!property) return;
  if (EditFlags(row).IsEmpty()) throw ArgumentException(u"Edit mode not set");
  // The property table's names are plain ASCII: compared as they stand, with no string made
  // for every value written.
  const std::u16string_view name(property->Name);
  if (name == u"ID")
    ReKey(row, task, data);
  else if (name == u"Status")
    SetTaskStatus(task, data);
  else
    property->Set(task.get(), data);
  // A value of the row in edit (outside an update bracket) is told at once: the grid and the
  // chart beside it show it before the edit ends.
  if (UpdateCount_ > 0 || !TaskListChanged_ || !EditRow_ || !EditRow_->Equals(row)) return;
  EditedValueChangedEventArgs edited(Inner()->RowIndex(row));
  TaskListChanged_->Invoke(this, &edited);
}

void TProjectDataModel::ReKey(IDataRow* row, const Ref<ITask>& task, const CObject& newID) {
  // The key wraps the task itself, not its old ID. The table's entry has to go before set_ID, as
  // the task would afterwards hash and compare by the new ID and the old entry could not be found.
  const CObject key(task);
  Inner()->get_Keys()->Remove(key);
  // Taken out under the old ID and put back under the new one, so both sorted lists
  // re-sort them.
  std::vector<Ref<IResourceRequirement>> requirements;
  if (ResourceRequirements_) {
    if (Ref<IResourceRequirementList> window = ResourceRequirements_->TaskResourceRequirements(key, false)) {
      // The window follows the list and is emptied by the Clear below, so its items are collected
      // first.
      for (int32_t i = 0; i < window->Count(); ++i) requirements.push_back(window->get_Item_requirement(i));
      window->Clear();
    }
  }
  // Both sides: a dependency sorted under the task as predecessor breaks the manager's
  // searches as surely as one sorted under it as successor.
  std::vector<Ref<ITaskDependency>> dependencies;
  if (Ref<ITaskDependencyList> window = DependencyManager_->FindPredecessors(key)) {
    for (int32_t i = 0; i < window->Count(); ++i) dependencies.push_back(window->get_Item_dependency(i));
    window->Clear();
  }
  if (Ref<IList> successors = DependencyManager_->GetSuccessors(key)) {
    for (int32_t i = 0; i < successors->Count(); ++i) {
      Ref<ITaskDependency> d = Query<ITaskDependency>(successors->get_Item(i).ToInterface());
      DependencyManager_->Remove(CObject(d));
      dependencies.push_back(d);
    }
  }
  // At this moment neither the table's keys nor the two sorted lists hold the task, so none of
  // them is ordered by a value that changes underneath it.
  task->set_ID(newID);
  Inner()->get_Keys()->Add(CObject(task), CObject(Ref<IDataRow>::Retain(row)));
  for (const auto& r : requirements) ResourceRequirements_->Add(r);
  for (const auto& d : dependencies) DependencyManager_->Add(d);
}

CDateTime TProjectDataModel::Now() { return CDateTime::Now(); }

void TProjectDataModel::SetTaskStatus(const Ref<ITask>& task, const CObject& data) {
  // Text is parsed as a name of the registered enum; other values are read as the number of the
  // status.
  const StatusCode status = data.GetKind() == System_String ? StatusCode(Assembly::GetRegisteredEnum(StatusCode::GetType())->Parse(data.ToCString())) : StatusCode(data.ToInteger());
  // The project, not the task, has to be released. The test comes before the comparison, so even
  // writing the status a task already has raises in a project that is not.
  if (ProjectData_.Status.ToInteger() != StatusCode::Released)
    throw ArgumentException(CString::Format(
        u"Cannot update status code to '{0}'. Status code may only be updated when project is released.",
        CObject(status.ToString())));
  if (status == task->get_Status()) return;
  const int32_t value = status.ToInteger();
  // Scheduling and Released wipe both actual dates, Started stamps the start and wipes the stop,
  // Completed stamps the stop, and Paused and Aborted leave the dates alone. Another value returns
  // without changing anything.
  switch (value) {
    case StatusCode::Scheduling:
    case StatusCode::Released:
      task->set_Status(status);
      task->set_ActualStart(CDateTime());
      task->set_ActualStop(CDateTime());
      break;
    case StatusCode::Started:
      task->set_Status(status);
      task->set_ActualStart(Now());
      task->set_ActualStop(CDateTime());
      break;
    case StatusCode::Completed:
      task->set_Status(status);
      task->set_ActualStop(Now());
      break;
    case StatusCode::Paused:
    case StatusCode::Aborted:
      task->set_Status(status);
      break;
    default:
      return;
  }
  // These four statuses set the remaining work of the task's requirements to zero, Started sets it
  // to the full duration, and Paused leaves it: a requirement of 8 hours paused with 3 left keeps
  // the 3.
  const bool toZero = value == StatusCode::Scheduling || value == StatusCode::Released ||
                      value == StatusCode::Completed || value == StatusCode::Aborted;
  if (!toZero && value != StatusCode::Started) return;
  Ref<IResourceRequirementList> requirements = TaskResourceRequirements(CObject(task));
  for (int32_t i = 0; i < requirements->Count(); ++i) {
    Ref<IS95ResourceRequirementByClass> r = Query<IS95ResourceRequirementByClass>(requirements->get_Item(i).ToInterface());
    if (!r) continue;
    const CTimeSpan target = toZero ? CTimeSpan::Zero() : r->get_Duration();
    if (r->get_WorkRemaining().Ticks() == target.Ticks()) continue;
    r->set_WorkRemaining(target);
    requirements->set_Item(i, CObject(Ref<IResourceRequirement>(r)));
  }
}

Ref<IDataRow> TProjectDataModel::Add(const CObject& dataItem, const CObject& location, InsertPosition position) {
  DataChangeScope change(ChangeGuard_.get());
  Ref<ITask> task = dataItem.GetKind() == System_Interface ? Query<ITask>(dataItem.ToInterface()) : nullptr;
  if (!task) throw ArgumentOutOfRangeException(u"DataItem must be of type ITask");
  Ref<IDataRow> row = Inner()->Add(dataItem, location, position);
  // The inner table makes the row from the data item, so the task can learn of it only afterwards.
  // RowOf relies on it from then on.
  task->set_Row(row);
  return row;
}

// In the project's own table the new row is left in edit and flagged as new, so CancelEdit takes
// it out again instead of restoring values. The result is null when an AddingNewTask_ handler
// supplies no object, and then nothing has been added.
Ref<ITask> TProjectDataModel::AddNew(const Ref<ITask>& location, InsertPosition position) {
  DataChangeScope change(ChangeGuard_.get());
  if (RemoteData_) {
    Ref<IDataRow> locationRow;
    if (location) {
      const int32_t index = Inner()->IndexOf(location->get_ID());
      if (index >= 0) locationRow = Inner()->get_Rows()->get_Row(index);
    }
    Ref<IDataRow> row = Inner()->AddNew(locationRow.get(), position);
    return row ? TaskOf(row.get()) : nullptr;
  }
  Ref<IDataRow> locationRow = RowOf(location);
  int32_t level = 0;
  // Position value 3 puts the new row one level below its location, so level 3 under a row of
  // level 2. Other positions share the location's level, and without a location the level is 0.
  if (locationRow) level = locationRow->get_Level() + (position.Value == 3 ? 1 : 0);
  Ref<ITask> task;
  if (AddingNewTask_) {
    AddingNewEventArgs args;
    AddingNewTask_(this, &args);
    if (args.GetNewObject().IsNull()) return nullptr;
    task = Query<ITask>(args.GetNewObject().ToInterface());
    if (!task) throw ArgumentOutOfRangeException(u"DataItem must be of type ITask");
  } else {
    // New tasks count downwards, so each gets an ID of its own: after -5 comes -6.
    --NextID_;
    task = Factory::Instance()->CreateTask(CObject(int64_t{NextID_}), Ref<IProject>::Retain(this));
  }
  Ref<IDataRow> row = MakeRef<TDataRow>(CObject(task), level, false);
  // Done before the row enters the table, so that RowOf already works for listeners told of the
  // new row.
  task->set_Row(row);
  Inner()->Add(row, locationRow.get(), position);
  EditRow_ = row;
  EditFlags_ = RowEditFlags{EditStateFlag_IsNew};
  return task;
}

Ref<IDataRow> TProjectDataModel::AddNew(IDataRow* location, InsertPosition position) {
  DataChangeScope change(ChangeGuard_.get());
  if (RemoteData_) return Inner()->AddNew(location, position);
  Ref<ITask> task = AddNew(TaskOf(location), position);
  return task ? task->get_Row() : nullptr;
}

void TProjectDataModel::BeginEdit(IDataRow* row) {
  Inner()->BeginEdit(row);
  // Beginning again on the row already in edit keeps the note of an earlier write; only a
  // different row starts afresh.
  if (!EditRow_ || !row || !EditRow_->Equals(row)) EditWritten_ = false;
  EditRow_ = Ref<IDataRow>::Retain(row);
  // Added to the flags already there, so a row just made by AddNew stays marked as new.
  EditFlags_ = EditFlags_.With(EditStateFlag_IsEdit);
}

RowEditFlags TProjectDataModel::EditFlags(IDataRow* row) {
  // Empty flags mean that the row is not in edit, which makes SetFieldValue refuse the write.
  return EditRow_ && row && EditRow_->Equals(row) ? EditFlags_ : RowEditFlags();
}

void TProjectDataModel::EndEdit(IDataRow* row) {
  DataChangeScope change(ChangeGuard_.get());
  Inner()->EndEdit(row);
  EditRow_ = nullptr;
  EditFlags_ = RowEditFlags();
}

void TProjectDataModel::CancelEdit(IDataRow* row) {
  DataChangeScope change(ChangeGuard_.get());
  // Cancelling a row that is not the one in edit does nothing.
  if (!EditRow_ || !row || !EditRow_->Equals(row)) return;
  // Remove gives up EditRow_ on its way, so the row is held here until the method ends.
  Ref<IDataRow> keep = EditRow_;
  if (EditFlags_.Contains(EditStateFlag_IsNew)) {
    Remove(row);
  } else {
    // A row edit that wrote nothing changed nothing: the task list hears nothing of its end
    // (views of the table still refresh the row), so that no change is recorded for it.
    const bool quiet = !EditWritten_;
    QuietEdit_ = quiet;
    try {
      Inner()->CancelEdit(row);
    } catch (...) {
      // Reset on failure too, or the task list would stay silent about all later changes.
      QuietEdit_ = false;
      throw;
    }
    QuietEdit_ = false;
  }
  EditRow_ = nullptr;
  EditFlags_ = RowEditFlags();
}

void TProjectDataModel::EndEditTask(const Ref<ITask>& task) {
  DataChangeScope change(ChangeGuard_.get());
  if (Ref<IDataRow> row = RowOf(task)) Inner()->EndEdit(row.get());
}

void TProjectDataModel::Add(const Ref<IDataRow>& row, IDataRow* location, InsertPosition position) {
  DataChangeScope change(ChangeGuard_.get());
  Inner()->Add(row, location, position);
}

void TProjectDataModel::Add(const Ref<IDataRow>& row) {
  DataChangeScope change(ChangeGuard_.get());
  Inner()->Add(row);
}

void TProjectDataModel::MoveRow(IDataRow* row, IDataRow* location, InsertPosition position) {
  DataChangeScope change(ChangeGuard_.get());
  Inner()->MoveRow(row, location, position);
}

void TProjectDataModel::Remove(IDataRow* row) {
  DataChangeScope change(ChangeGuard_.get());
  // Holds the row to the end, since the caller's plain pointer may rest on a reference that the
  // removal releases.
  Ref<IDataRow> keep = Ref<IDataRow>::Retain(row);
  // The subtree goes from its end backwards, so each removal leaves the positions of the
  // rows still to go untouched.
  Ref<IRowList> descendants = Inner()->Children(row);
  for (int32_t i = descendants ? descendants->Count() - 1 : -1; i >= 0; --i) Remove(descendants->get_Row(i).get());
  // What hangs on the task goes before its row: dependencies on both sides, then requirements.
  // FindPredecessors and the direct test of ResourceRequirements_ avoid making a window or a list
  // only to empty it.
  const CObject key = row->get_Data();
  if (Ref<ITaskDependencyList> predecessors = DependencyManager_->FindPredecessors(key)) predecessors->Clear();
  if (Ref<IList> successors = DependencyManager_->GetSuccessors(key))
    for (int32_t i = 0; i < successors->Count(); ++i) DependencyManager_->Remove(successors->get_Item(i));
  if (ResourceRequirements_)
    if (Ref<IResourceRequirementList> window = ResourceRequirements_->TaskResourceRequirements(key, false)) window->Clear();
  // Removing a row in the middle of its edit ends the edit, so EditFlags no longer answers for it.
  if (EditRow_ && EditRow_->Equals(row)) {
    EditRow_ = nullptr;
    EditFlags_ = RowEditFlags();
  }
  Inner()->Remove(row);
}

void TProjectDataModel::DeleteTask(const Ref<ITask>& task) {
  if (Ref<IDataRow> row = RowOf(task)) Remove(row.get());
}

bool TProjectDataModel::HasChildTasks(const Ref<ITask>& task) {
  Ref<IDataRow> row = RowOf(task);
  // A task without a row has no children; the answer is false, not an error.
  return row && Inner()->HasChildren(row.get());
}

Ref<ITask> TProjectDataModel::GetParentTask(const Ref<ITask>& task) {
  Ref<IDataRow> row = RowOf(task);
  // A deleted task keeps its row, which has no place in the table any more, nor a parent.
  if (!row || Inner()->RowIndex(row.get()) < 0) return nullptr;
  Ref<IDataRow> parent = Inner()->Parent(row.get());
  return parent ? TaskOf(parent.get()) : nullptr;
}

// Rows stand in one flat sequence, and a subtree is the stretch after its row with deeper levels.
// The result therefore holds all descendants, not just the direct children: for levels 1, 2, 3, 2,
// 1 the first row gives the three in the middle. Without children the result is null, not an empty
// list.
Ref<ITaskList> TProjectDataModel::GetChildTasks(const Ref<ITask>& task) {
  Ref<IDataRow> row = RowOf(task);
  if (!row) return nullptr;
  Ref<IRowList> rows = Inner()->get_Rows();
  const int32_t level = row->get_Level();
  int32_t i = Inner()->RowIndex(row.get()) + 1;
  if (i >= rows->Count() || rows->get_Row(i)->get_Level() <= level) return nullptr;
  Ref<ITaskList> list = CreateTaskList();
  for (; i < rows->Count(); ++i) {
    Ref<IDataRow> r = rows->get_Row(i);
    if (r->get_Level() <= level) break;
    list->Add(CObject(TaskOf(r.get())));
  }
  return list;
}

Ref<ITask> TProjectDataModel::Lookup(const CObject& id) {
  if (RemoteData_) {
    const int32_t index = Inner()->IndexOf(id);
    return index < 0 ? nullptr : TaskOf(Inner()->get_Rows()->get_Row(index).get());
  }
  // Rows of the project's own table are keyed by task objects, so a throwaway task with the wanted
  // ID serves as the search key. It belongs to no project and does not enter the table.
  Ref<ITask> probe = Factory::Instance()->CreateTask(id, nullptr);
  const int32_t index = Inner()->IndexOf(CObject(probe));
  return index < 0 ? nullptr : TaskOf(Inner()->get_Rows()->get_Row(index).get());
}

// --- column-dependent questions ------------------------------------------------------------

bool TProjectDataModel::CanEdit(IDataModelColumn* column, IDataRow* row) {
  // A column that leads to no inner column cannot be edited. DisplayFormat and PickList ask
  // MapColumn in the same way and then answer with an empty text and null.
  IDataModelColumn* mapped = MapColumn(column, row);
  return mapped && Inner()->CanEdit(mapped, row);
}

bool TProjectDataModel::CanEdit(const CString& propertyName, IDataRow* row) {
  return CanEdit(FindColumn(propertyName).get(), row);
}

CString TProjectDataModel::DisplayFormat(IDataModelColumn* column, IDataRow* row) {
  IDataModelColumn* mapped = MapColumn(column, row);
  return mapped ? Inner()->DisplayFormat(mapped, row) : CString(u"");
}

CString TProjectDataModel::DisplayFormat(const CString& propertyName, IDataRow* row) {
  return DisplayFormat(FindColumn(propertyName).get(), row);
}

Ref<IList> TProjectDataModel::PickList(IDataModelColumn* column, IDataRow* row) {
  IDataModelColumn* mapped = MapColumn(column, row);
  return mapped ? Inner()->PickList(mapped, row) : nullptr;
}

Ref<IList> TProjectDataModel::PickList(const CString& propertyName, IDataRow* row) {
  return PickList(FindColumn(propertyName).get(), row);
}

Ref<IList> TProjectDataModel::GetColumnMapPickList(IDataModelColumn*, RowTypeFlag rowType) {
  Ref<IDataModelColumnCollection> columns = get_Columns();
  Ref<IList> names = MakeRef<CArrayList>();
  for (int32_t i = 0; i < columns->Count(); ++i) names->Add(CObject(columns->get_Column(i)->get_Name()));
  // For these two row types each name is listed a second time with the prefix: the 14 default
  // columns give 28 entries, Start and Parent.Start among them.
  if (rowType == RowType_Parent || rowType == RowType_Child)
    for (int32_t i = 0; i < columns->Count(); ++i)
      names->Add(CObject(CString(u"Parent.") + columns->get_Column(i)->get_Name()));
  return names;
}

}  // namespace zelqo
