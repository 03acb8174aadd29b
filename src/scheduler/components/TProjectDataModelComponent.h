// TProjectDataModelComponent: one project data model on a data module. It streams the whole
// model with its form (the filer property "ProjectDataModel"), passes the model's events on
// to handlers set at design time, and may put a task data model of the service client in
// place of the model's own task rows.
//
//   TProjectDataModelComponent project(module);
//   project.set_Application(master.Application());
//   project.set_TaskListChanged(ListChangedEventHandlerProc::Of<&TForm::TasksChanged>(form));  // sender: the component
//   project.set_TaskDataModel(remoteTasks);   // RemoteData is true until nil is assigned
//
// Lifetime: a component; its model lives as long as the component or longer when someone
// else holds it. The component takes every registration off the model when it goes.
// Thread rules: the GUI thread.
#pragma once

#include "data/DataChangeGuard.h"
#include "data/DataModelEventArgs.h"
#include "data/IDataModel.h"
#include "framework/componentmodel/CancelEventArgs.h"
#include "framework/componentmodel/ListChangedEventArgs.h"
#include "framework/componentmodel/NotifyCollectionChangedEventArgs.h"
#include "framework/componentmodel/PropertyChangedEventArgs.h"
#include "platform/TComponent.h"
#include "projectmodel/ProjectInterfaces.h"
#include "scheduler/components/internal/ComponentReference.h"

namespace zelqo {

class TProjectDataModel;

class TProjectDataModelComponent : public platform::TComponent, public TObject {
 public:
  // With a new project data model from the installed factory; InvalidCastException when the
  // factory's model is no TProjectDataModel.
  explicit TProjectDataModelComponent(platform::TComponent* owner);
  ~TProjectDataModelComponent() override;

  // The model, written with the form and read back under "ProjectDataModel".
  void DefineProperties(platform::TFiler& filer) override;
  // Empties the model.
  void Clear();

  Ref<IScheduleApplication> get_Application();
  // Watches the component behind the application, which clears it when it goes.
  void set_Application(const Ref<IScheduleApplication>& value);
  AddingNewEventHandler get_AddingNewTask();
  void set_AddingNewTask(const AddingNewEventHandler& value);
  FilterEventHandlerProc get_FilterRecord() const { return FilterRecord_; }
  // The handler hears the default view's filter event with the view's arguments.
  void set_FilterRecord(const FilterEventHandlerProc& value);
  ListChangedEventHandlerProc get_TaskListChanged() const { return TaskListChanged_; }
  // The handler hears the model's task-list changes, with this component as sender.
  void set_TaskListChanged(const ListChangedEventHandlerProc& value);
  PropertyChangedEventHandlerProc get_ProjectPropertyChanged() const { return ProjectPropertyChanged_; }
  void set_ProjectPropertyChanged(const PropertyChangedEventHandlerProc& value);
  NotifyCollectionChangedEventHandlerProc get_ResourceRequirementsChanged() const { return ResourceRequirementsChanged_; }
  void set_ResourceRequirementsChanged(const NotifyCollectionChangedEventHandlerProc& value);
  NotifyCollectionChangedEventHandlerProc get_TaskDependenciesChanged() const { return TaskDependenciesChanged_; }
  void set_TaskDependenciesChanged(const NotifyCollectionChangedEventHandlerProc& value);
  // The task data model assigned through this component; null otherwise, whatever the model
  // holds.
  Ref<IDataModel> get_TaskDataModel();
  // While one is in place, queries it cannot answer reach this component (its component
  // reference), and the component that implements it is watched.
  void set_TaskDataModel(const Ref<IDataModel>& value);

  bool RemoteData() const { return RemoteData_; }
  // Called around every change of the tasks made through the project data model.
  void set_ChangeGuard(const Ref<IDataChangeGuard>& value);
  const Ref<IDataModel>& DataModel() const { return DataModel_; }
  Ref<IDataModelView> DataModelView() const;
  Ref<IProjectDataModel> ProjectDataModel() const;
  Ref<IProject> Project() const;

 protected:
  void Notification(platform::TComponent* component, platform::TOperation operation) override;

 private:
  void RelayTaskListChanged(TObject* sender, ListChangedEventArgs* e);
  void RelayFilterRecord(TObject* sender, FilterEventArgs* e);

  Ref<IDataModel> DataModel_;
  TProjectDataModel* ProjectDataModel_ = nullptr;  // DataModel_'s object, not counted twice
  bool RemoteData_ = false;
  FilterEventHandlerProc FilterRecord_;
  ListChangedEventHandlerProc TaskListChanged_;
  NotifyCollectionChangedEventHandlerProc ResourceRequirementsChanged_;
  PropertyChangedEventHandlerProc ProjectPropertyChanged_;
  NotifyCollectionChangedEventHandlerProc TaskDependenciesChanged_;

  Ref<internal::ComponentReference> Reference_ = MakeRef<internal::ComponentReference>(this);
  internal::WatchedInterface Application_;
  internal::WatchedInterface TaskDataModel_;
};

}  // namespace zelqo
