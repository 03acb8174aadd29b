// TProjectDataModel: a project and, at the same time, the data model of its task rows.
//
//   Ref<IProject> p = Factory::Instance()->CreateProject(CObject(int64_t{-1}));
//   Ref<IDataModel> table = Query<IDataModel>(p);     // one row per task, tree pre-order
//
// As a project it holds the property block, raises ProjectPropertyChanged for every
// notifying write (one event with a null name for a whole BeginUpdate/EndUpdate bracket),
// keeps itself in its application's project list and follows removals from the
// application's calendars and resources. As a data model it keeps the rows in an inner
// table (local: a TProjectMemoryDataModel of task objects; remote: any table installed
// through set_TaskDataModel, whose rows are handed out as data-driven tasks) and adds the
// project's rules: the fourteen task columns with summary expressions, reads and writes
// through the task's properties, cascading deletes, re-keying and status changes.
//
// Lifetime: reference-counted. The application and a project reference each other until
// the project's Application is cleared (as the destructor does). Thread rules: none; every
// change and event happens on the calling thread.
#pragma once

#include <cstdint>

#include "data/DataChangeGuard.h"
#include "data/IDataModel.h"
#include "framework/componentmodel/CancelEventArgs.h"
#include "framework/componentmodel/NotifyCollectionChangedEventArgs.h"
#include "framework/componentmodel/PropertyChangedEventArgs.h"
#include "framework/collections/ICloneable.h"
#include "framework/componentmodel/TRemoteQueryControllerSupport.h"
#include "framework/serialization/ISerializable.h"
#include "projectmodel/DependencyInterfaces.h"
#include "projectmodel/IAddingNew.h"
#include "projectmodel/IntervalInterfaces.h"
#include "projectmodel/ProjectData.h"
#include "projectmodel/ProjectInterfaces.h"
#include "projectmodel/RequirementInterfaces.h"
#include "projectmodel/TaskInterfaces.h"

namespace zelqo {

namespace internal {
struct TaskProperty;
}

class TProjectDataModelView;

class TProjectDataModel
    : public Implements<TRemoteQueryControllerSupport, IUpdatable, IAddingNew, ISerializable, IProject, INotifyPropertyChanged, IProjectDataModel,
                        IDataModel, ICloneable> {
 public:
  TProjectDataModel();
  ~TProjectDataModel() override;

  // IDataModelView is answered by the project's view part (TProjectDataModelView).
  Ref<IInterface> QueryInterface(const GUID& iid) override;

  // Empties the task table, the dependencies, the scheduled intervals and the requirements.
  void Clear() override;
  // True for an interface value of a project with an equal ID.
  bool Equals(const CObject& other) override;
  // By ID, as Equals: equal projects must land in one bucket of a hashtable, and a run's
  // project order must not follow where the projects happen to lie in memory.
  int32_t GetHashCode() override { return ProjectData_.ID.IsNull() ? 0 : ProjectData_.ID.GetHashCode(); }
  CString ToString() override { return ProjectData_.Description; }
  CObject ConvertValue(const CObject& value, const Type& targetType);
  // Called around every change of the tasks made through this model (none: no calls).
  void set_ChangeGuard(const Ref<IDataChangeGuard>& value) { ChangeGuard_ = value; }
  bool get_RemoteData() const { return RemoteData_; }
  int32_t get_NextID() const { return NextID_; }
  void set_NextID(int32_t value) { NextID_ = value; }
  Ref<IDependenciesManager> get_DependencyManager() { return DependencyManager_; }
  Ref<IScheduledIntervalsDictionary> get_ScheduledIntervals() { return ScheduledIntervals_; }

  // IUpdatable and IDataModel
  void BeginUpdate() override;
  void EndUpdate() override;

  // ISerializable: the column collection, when there is one, under "Columns"; reading a
  // store without columns leaves none, so the default columns are built on the next request.
  void GetObjectData(SerializationInfo& info, StreamingContext* context) override;
  void SetObjectData(SerializationInfo& info, StreamingContext* context) override;
  // ICloneable: a new project that shares this one's task table (and so counts as remote)
  // and has copies of its columns; properties, links and requirements are not copied.
  CObject Clone() override;
  // A data model's column definitions; a project's task table.
  virtual void Assign(const Ref<IBaseInterface>& source);

  // IAddingNew: a new row at the end of the task table, as a data-driven task over it.
  CObject AddingNew() override;

  // IInterfaceWithID: the write raises no event.
  CObject get_ID() override { return ProjectData_.ID; }
  void set_ID(const CObject& value) override { ProjectData_.ID = value; }

  // IProject
  bool get_AllowPushOutStart() override { return ProjectData_.AllowPushOutStart; }
  void set_AllowPushOutStart(bool value) override;
  bool get_AllowPushOutEnd() override { return ProjectData_.AllowPushOutEnd; }
  void set_AllowPushOutEnd(bool value) override;
  bool get_AllowTaskReschedule() override { return ProjectData_.AllowTaskReschedule; }
  void set_AllowTaskReschedule(bool value) override { ProjectData_.AllowTaskReschedule = value; }
  Ref<ICalendar> get_Calendar() override { return ProjectData_.Calendar; }
  void set_Calendar(const Ref<ICalendar>& value) override;
  Ref<IScheduleApplication> get_Application() override { return ProjectData_.Application; }
  void set_Application(const Ref<IScheduleApplication>& value) override;
  Ref<ITaskDependencyList> get_Dependencies() override;
  CString get_Description() override { return ProjectData_.Description; }
  CDateTime get_EstimatedFinish() override { return ProjectData_.EstimatedFinish; }
  void set_EstimatedFinish(const CDateTime& value) override;
  void set_Description(const CString& value) override;
  Ref<ITaskDependencyList> FindPredecessors(const CObject& taskID) override;
  Ref<IList> GetSuccessors(const CObject& taskID) override;
  Ref<IAvailabilityProfile> get_Profile() override;
  CTimeSpan get_ProgressUpdateInterval() override { return ProjectData_.ProgressUpdateInterval; }
  void set_ProgressUpdateInterval(const CTimeSpan& value) override;
  CDateTime get_ReleaseDate() override { return ProjectData_.ReleaseDate; }
  void set_ReleaseDate(const CDateTime& value) override;
  Ref<IResourceRequirementList> get_ResourceRequirements() override;
  ScheduleEngine get_ScheduleEngine() override { return ProjectData_.ScheduleEngine; }
  void set_ScheduleEngine(ScheduleEngine value) override;
  SortDirection get_SortDirection() override { return ProjectData_.SortDirection; }
  void set_SortDirection(SortDirection value) override;
  StatusCode get_Status() override { return ProjectData_.Status; }
  void set_Status(StatusCode value) override;
  Ref<ITaskList> get_Tasks() override;
  TimeInterval get_ScheduleWindow() override { return get_Window(); }
  void set_ScheduleWindow(const TimeInterval& value) override { set_Window(value); }
  TimeInterval get_Window() override { return ProjectData_.Window; }
  void set_Window(const TimeInterval& value) override;
  Ref<ITask> AddNew(const Ref<ITask>& location, InsertPosition position) override;
  Ref<ITaskList> GetChildTasks(const Ref<ITask>& task) override;
  bool HasChildTasks(const Ref<ITask>& task) override;
  void EndEditTask(const Ref<ITask>& task) override;
  Ref<ITaskDependencyList> GetPredecessors(const CObject& taskID) override;
  Ref<IResourceRequirementList> TaskResourceRequirements(const CObject& taskID) override;
  bool HasResourceRequirements(const CObject& taskID) override;
  Ref<ITask> Lookup(const CObject& id) override;
  Ref<IProjectStatistics> GetStatistics() override;
  Ref<ITask> GetParentTask(const Ref<ITask>& task) override;
  void DeleteTask(const Ref<ITask>& task) override;
  void ClearScheduledIntervals(const Ref<IScheduler>& scheduler) override;

  // INotifyPropertyChanged: the ProjectPropertyChanged event.
  Ref<PropertyChangedEventHandler> get_PropertyChanged() override { return get_ProjectPropertyChanged(); }

  // IProjectDataModel
  Ref<IProject> get_Project() override { return Ref<IProject>::Retain(this); }
  ProjectData get_ProjectData() override { return ProjectData_; }
  Ref<IDataModel> get_TaskDataModel() override;
  void set_TaskDataModel(const Ref<IDataModel>& value) override;
  EventProc<AddingNewEventArgs> get_AddingNewTask() override { return AddingNewTask_; }
  void set_AddingNewTask(const EventProc<AddingNewEventArgs>& value) override { AddingNewTask_ = value; }
  Ref<IEventHandlerList<ListChangedEventArgs>> get_TaskListChanged() override;
  Ref<IEventHandlerList<PropertyChangedEventArgs>> get_ProjectPropertyChanged() override;
  Ref<IEventHandlerList<NotifyCollectionChangedEventArgs>> get_ResourceRequirementsChanged() override;
  Ref<IEventHandlerList<NotifyCollectionChangedEventArgs>> get_TaskDependenciesChanged() override;

  // IDataModel
  Ref<EventHandler> get_DataModelChanged() override;
  Ref<ListChangedEventHandler> get_ListChanged() override { return get_TaskListChanged(); }
  Ref<RowMovingEventHandler> get_RowMoving() override;
  Ref<RowMovedEventHandler> get_RowMoved() override;
  Ref<IRowList> get_AutoCreatedRows() override { return Inner()->get_AutoCreatedRows(); }
  Ref<IDataModelColumnCollection> get_Columns() override;
  Ref<IDataModelCurrencyManager> get_DefaultCurrencyManager() override { return Inner()->get_DefaultCurrencyManager(); }
  Ref<IDataModelView> get_DefaultView() override { return View_; }
  bool get_IsSelfReferencing() override { return true; }
  Ref<IDataModelFactory> get_Factory() override { return Inner()->get_Factory(); }
  void set_Factory(const Ref<IDataModelFactory>& value) override { Inner()->set_Factory(value); }
  Ref<IRowList> get_Rows() override { return Inner()->get_Rows(); }
  Ref<IDictionary> get_Keys() override { return Inner()->get_Keys(); }
  void set_DefaultCurrencyManager(const Ref<IDataModelCurrencyManager>& value) override {
    Inner()->set_DefaultCurrencyManager(value);
  }
  void set_DefaultView(const Ref<IDataModelView>& value) override { View_ = value; }
  Ref<IDataRow> AbsParent(IDataRow* row) override { return Inner()->AbsParent(row); }
  Ref<IDataRow> Add(const CObject& dataItem, const CObject& location, InsertPosition position) override;
  void Add(const Ref<IDataRow>& row, IDataRow* location, InsertPosition position) override;
  void Add(const Ref<IDataRow>& row) override;
  Ref<IDataRow> AddNew(IDataRow* location, InsertPosition position) override;
  void BeginEdit(IDataRow* row) override;
  bool CanEdit(IDataModelColumn* column, IDataRow* row) override;
  bool CanEdit(const CString& propertyName, IDataRow* row) override;
  void CancelEdit(IDataRow* row) override;
  Ref<IRowList> Children(IDataRow* row) override { return Inner()->Children(row); }
  int32_t ChildCount(IDataRow* row) override { return Inner()->ChildCount(row); }
  int32_t ChildIndex(IDataRow* row) override { return Inner()->ChildIndex(row); }
  CString DisplayFormat(IDataModelColumn* column, IDataRow* row) override;
  CString DisplayFormat(const CString& propertyName, IDataRow* row) override;
  RowEditFlags EditFlags(IDataRow* row) override;
  void EndEdit(IDataRow* row) override;
  void Fill() override { Inner()->Fill(); }
  int32_t IndexOf(const CObject& value) override { return Inner()->IndexOf(value); }
  Ref<IList> GetColumnMapPickList(IDataModelColumn* column, RowTypeFlag rowType) override;
  Ref<IList> GetColumnMapPickList(IDataModelColumn*, int32_t) override { return nullptr; }
  Ref<IFieldProperties> GetFieldProperties(IDataModelColumn* column, IDataRow* row) override {
    return Inner()->GetFieldProperties(column, row);
  }
  CObject GetFieldValue(IDataModelColumn* column, IDataRow* row) override;
  CObject GetPropertyValue(const CString& propertyName, IDataRow* row) override;
  bool HasChildren(IDataRow* row) override { return Inner()->HasChildren(row); }
  int32_t LevelCount() override { return Inner()->LevelCount(); }
  CString LevelName(int32_t level) override { return Inner()->LevelName(level); }
  void MoveRow(IDataRow* row, IDataRow* location, InsertPosition position) override;
  Ref<IDataRow> NextSibling(IDataRow* row) override { return Inner()->NextSibling(row); }
  Ref<IDataRow> PrevSibling(IDataRow* row) override { return Inner()->PrevSibling(row); }
  Ref<IDataRow> Parent(IDataRow* row) override { return Inner()->Parent(row); }
  Ref<IList> PickList(IDataModelColumn* column, IDataRow* row) override;
  Ref<IList> PickList(const CString& propertyName, IDataRow* row) override;
  void Remove(IDataRow* row) override;
  int32_t RowIndex(IDataRow* row) override { return Inner()->RowIndex(row); }
  RowTypeFlag GetRowType(IDataRow* row) override { return Inner()->GetRowType(row); }
  void SetFieldValue(IDataModelColumn* column, IDataRow* row, const CObject& data) override;
  void SetPropertyValue(const CString& propertyName, IDataRow* row, const CObject& data) override;

  // Handlers.
  void InnerDataModelChanged(TObject* sender, EventArgs* e);
  void InnerListChanged(TObject* sender, ListChangedEventArgs* e);
  void ColumnsChanged(TObject* sender, NotifyCollectionChangedEventArgs* e);
  void CalendarsChanged(TObject* sender, NotifyCollectionChangedEventArgs* e);
  void ResourcesChanged(TObject* sender, NotifyCollectionChangedEventArgs* e);
  void RequirementsChanged(TObject* sender, NotifyCollectionChangedEventArgs* e);
  void ResourceClassesChanged(TObject* sender, NotifyCollectionChangedEventArgs* e);

 protected:
  virtual void DoDataModelChanged();
  void DoProjectPropertyChanged(const CString& name);
  virtual void CreateColumns();
  // The local clock; task status changes stamp their actual dates with it.
  virtual CDateTime Now();

 private:
  Ref<IDataModel> Inner();
  Ref<IDataModelColumn> FindColumn(const CString& name);
  IDataModelColumn* MapColumn(IDataModelColumn* column, IDataRow* row);
  const internal::TaskProperty* PropertyFor(IDataModelColumn* column);
  Ref<ITask> TaskOf(IDataRow* row);
  Ref<IDataRow> RowOf(const Ref<ITask>& task);
  void ReKey(IDataRow* row, const Ref<ITask>& task, const CObject& newID);
  void SetTaskStatus(const Ref<ITask>& task, const CObject& data);
  void AttachRequirements();
  void DetachRequirements();
  template <class T>
  void Notify(T& field, const T& value, const char16_t* name);

  EventProc<AddingNewEventArgs> AddingNewTask_;
  Ref<IDataModelColumnCollection> Columns_;
  Ref<IDataModel> DataModel_;
  Ref<EventHandler> DataModelChanged_;
  Ref<IDataRow> EditRow_;
  RowEditFlags EditFlags_;
  // A value was written into the row in edit; a cancelled edit that wrote none is not told.
  bool EditWritten_ = false;
  bool QuietEdit_ = false;
  bool ProjectPropertiesHaveChanged_ = false;
  Ref<PropertyChangedEventHandler> ProjectPropertyChanged_;
  Ref<IEventHandlerList<NotifyCollectionChangedEventArgs>> ResourceRequirementsChanged_;
  Ref<ListChangedEventHandler> TaskListChanged_;
  Ref<RowMovedEventHandler> RowMoved_;
  Ref<RowMovingEventHandler> RowMoving_;
  ProjectData ProjectData_;
  bool RemoteData_ = false;
  int32_t UpdateCount_ = 0;
  int32_t NextID_ = 0;
  Ref<IDataModelParser> Parser_;
  // Column index to task property; rebuilt after every column change.
  std::vector<const internal::TaskProperty*> PropertyMapping_;
  bool PropertyMappingValid_ = false;
  Ref<IDependenciesManager> DependencyManager_;
  Ref<IScheduledIntervalsDictionary> ScheduledIntervals_;
  Ref<ISortedResourceRequirementList> ResourceRequirements_;
  bool ListeningToRequirements_ = false;
  Ref<ITaskList> TaskListWrapper_;
  Ref<IDataModelView> View_;
  TProjectDataModelView* ViewFace_;  // owned; shares this object's count
  Ref<IDataChangeGuard> ChangeGuard_;
};

}  // namespace zelqo
