/*
 * Wraps one project data model from the factory in a component, with the model and its default
 * view both given the component's reference. Filter and task-list events come through relays that
 * look up the stored handler on each call, while the other three handlers are registered with the
 * model's events themselves. Assigning an application or a task data model also watches the
 * component behind it, and Notification undoes the assignment when that component is removed.
 */
#include "scheduler/components/TProjectDataModelComponent.h"

#include "framework/serialization/CTypeSerializer.h"
#include "framework/system/CException.h"
#include "projectmodel/Factory.h"
#include "projectmodel/TProjectDataModel.h"
#include "scheduler/components/internal/Reregister.h"

namespace zelqo {

namespace {

// Returns the object without counting it, so the caller must hold a reference for as long as it
// uses the pointer. A null interface and an object of another class both end in the exception.
TProjectDataModel* ProjectModelOf(const Ref<IBaseInterface>& created) {
  auto* model = created ? dynamic_cast<TProjectDataModel*>(created->GetObject()) : nullptr;
  if (!model) throw InvalidCastException(CString(u"Invalid class typecast"));
  return model;
}

}  // namespace

TProjectDataModelComponent::TProjectDataModelComponent(platform::TComponent* owner)
    : platform::TComponent(owner) {
  Ref<IBaseInterface> created = Factory::Instance()->CreateProjectDataModel();
  ProjectDataModel_ = ProjectModelOf(created);
  // This counted reference keeps the model alive once created goes out of scope; the raw pointer
  // does not.
  DataModel_ = Ref<IDataModel>::Retain(ProjectDataModel_);
  internal::Attach(DataModel_, Reference_.get());
  internal::Attach(DataModel_->get_DefaultView(), Reference_.get());
}

// Runs the ordinary setters with empty values while the model and Reference_ still exist: others
// may hold the model longer, and a relay left on it would call into a destroyed component.
TProjectDataModelComponent::~TProjectDataModelComponent() {
  set_Application(nullptr);
  set_TaskDataModel(nullptr);
  set_FilterRecord(FilterEventHandlerProc());
  set_TaskListChanged(ListChangedEventHandlerProc());
  set_ProjectPropertyChanged(PropertyChangedEventHandlerProc());
  set_ResourceRequirementsChanged(NotifyCollectionChangedEventHandlerProc());
  set_TaskDependenciesChanged(NotifyCollectionChangedEventHandlerProc());
  internal::Attach(DataModel_->get_DefaultView(), nullptr);
  internal::Attach(DataModel_, nullptr);
}

void TProjectDataModelComponent::DefineProperties(platform::TFiler& filer) {
  platform::TComponent::DefineProperties(filer);
  // The name is stored in the form, so changing it would keep existing forms from finding their
  // model.
  DefineSerializableProperty(*this, filer, CString(u"ProjectDataModel"), CObject(DataModel_));
}

void TProjectDataModelComponent::Clear() { DataModel_->Clear(); }

void TProjectDataModelComponent::set_ChangeGuard(const Ref<IDataChangeGuard>& value) {
  ProjectDataModel_->set_ChangeGuard(value);
}

Ref<IScheduleApplication> TProjectDataModelComponent::get_Application() { return ProjectDataModel_->get_Application(); }

void TProjectDataModelComponent::set_Application(const Ref<IScheduleApplication>& value) {
  ProjectDataModel_->set_Application(value);
  Application_.Set(*this, value);
}

AddingNewEventHandler TProjectDataModelComponent::get_AddingNewTask() { return ProjectDataModel_->get_AddingNewTask(); }

void TProjectDataModelComponent::set_AddingNewTask(const AddingNewEventHandler& value) {
  ProjectDataModel_->set_AddingNewTask(value);
}

// The relay reads FilterRecord_ when the event fires. After assigning A and then B, the event
// holds one relay and it calls B; an empty value leaves no relay.
void TProjectDataModelComponent::set_FilterRecord(const FilterEventHandlerProc& value) {
  FilterRecord_ = value;
  auto relay = FilterEventHandlerProc::Of<&TProjectDataModelComponent::RelayFilterRecord>(this);
  Ref<FilterEventHandler> event = DataModelView()->get_FilterRecord();
  // One registration of the relay whatever the number of assignments.
  event->Remove(relay);
  if (FilterRecord_) event->Add(relay);
}

void TProjectDataModelComponent::set_TaskListChanged(const ListChangedEventHandlerProc& value) {
  TaskListChanged_ = value;
  auto relay = ListChangedEventHandlerProc::Of<&TProjectDataModelComponent::RelayTaskListChanged>(this);
  Ref<IEventHandlerList<ListChangedEventArgs>> event = ProjectDataModel_->get_TaskListChanged();
  event->Remove(relay);
  if (TaskListChanged_) event->Add(relay);
}

void TProjectDataModelComponent::RelayTaskListChanged(TObject*, ListChangedEventArgs* e) {
  // The model's own sender is dropped here, so a handler shared by several components can tell
  // them apart.
  if (TaskListChanged_) TaskListChanged_(this, e);
}

void TProjectDataModelComponent::RelayFilterRecord(TObject* sender, FilterEventArgs* e) {
  if (FilterRecord_) FilterRecord_(sender, e);
}

void TProjectDataModelComponent::set_ProjectPropertyChanged(const PropertyChangedEventHandlerProc& value) {
  // No relay here: the handler sits on the model's event and gets the sender the model passes.
  internal::Reregister(ProjectPropertyChanged_, value, ProjectDataModel_->get_ProjectPropertyChanged());
}

void TProjectDataModelComponent::set_ResourceRequirementsChanged(const NotifyCollectionChangedEventHandlerProc& value) {
  internal::Reregister(ResourceRequirementsChanged_, value, ProjectDataModel_->get_ResourceRequirementsChanged());
}

void TProjectDataModelComponent::set_TaskDependenciesChanged(const NotifyCollectionChangedEventHandlerProc& value) {
  internal::Reregister(TaskDependenciesChanged_, value, ProjectDataModel_->get_TaskDependenciesChanged());
}

Ref<IDataModel> TProjectDataModelComponent::get_TaskDataModel() {
  return RemoteData_ ? ProjectDataModel_->get_TaskDataModel() : nullptr;
}

// The old model must give up this component's reference before line order replaces it, since
// afterwards the project model no longer leads to it. RemoteData_ is true just while a model
// assigned here is in place, so a model set directly on the project model skips that step, yet is
// still replaced. Null stops after the reset, with no watch and no controller.
void TProjectDataModelComponent::set_TaskDataModel(const Ref<IDataModel>& value) {
  if (RemoteData_) {
    if (Ref<IRemoteQueryControllerSupport> current =
            Query<IRemoteQueryControllerSupport>(ProjectDataModel_->get_TaskDataModel()))
      current->RemoveQueryController(Reference_.get());
    TaskDataModel_.Set(*this, nullptr);
  }
  ProjectDataModel_->set_TaskDataModel(value);
  RemoteData_ = static_cast<bool>(value);
  if (!value) return;
  TaskDataModel_.Set(*this, value);
  if (Ref<IRemoteQueryControllerSupport> host = Query<IRemoteQueryControllerSupport>(ProjectDataModel_->get_TaskDataModel()))
    host->AddQueryController(Reference_.get());
}

Ref<IDataModelView> TProjectDataModelComponent::DataModelView() const { return DataModel_->get_DefaultView(); }

// The returned interface holds a reference of its own and can keep the model alive after the
// component is gone.
Ref<IProjectDataModel> TProjectDataModelComponent::ProjectDataModel() const { return Query<IProjectDataModel>(DataModel_); }

Ref<IProject> TProjectDataModelComponent::Project() const { return Query<IProject>(DataModel_); }

void TProjectDataModelComponent::Notification(platform::TComponent* component, platform::TOperation operation) {
  platform::TComponent::Notification(component, operation);
  if (operation != platform::TOperation::opRemove) return;
  // The two checks are independent because one component may stand behind both the task data model
  // and the application.
  if (TaskDataModel_.Ended(component)) {
    // Its reference is gone with it: only the model lets go.
    ProjectDataModel_->set_TaskDataModel(nullptr);
    // Makes get_TaskDataModel return null and keeps a later assignment from looking for a
    // controller to remove.
    RemoteData_ = false;
  }
  if (Application_.Ended(component)) ProjectDataModel_->set_Application(nullptr);
}

}  // namespace zelqo
