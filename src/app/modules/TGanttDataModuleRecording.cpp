// What the module records of the model's change events, and the defaults of a new task.
#include "app/modules/TGanttDataModule.h"

#include "app/modules/TdmMaster.h"
#include "app/modules/UpdateRecords.h"
#include "data/EditedValueChangedEventArgs.h"
#include "data/TDataRow.h"
#include "framework/collections/ICloneable.h"
#include "framework/componentmodel/NestedEventArgs.h"
#include "projectmodel/Factory.h"

namespace zelqo {

namespace {

ListChangedType CollectionActionToChangeKind(NotifyCollectionChangedAction action) {
  switch (action.Value) {
    case NotifyCollectionChangedAction::Add:
      return ListChangedType::ItemAdded;
    case NotifyCollectionChangedAction::Remove:
      return ListChangedType::ItemDeleted;
    case NotifyCollectionChangedAction::Replace:
      return ListChangedType::ItemChanged;
    case NotifyCollectionChangedAction::Move:
      return ListChangedType::ItemMoved;
    default:
      return ListChangedType::Reset;
  }
}

}  // namespace

Ref<IDataRow> TGanttDataModule::SnapshotRow(const Ref<ITask>& task, int32_t level) {
  Ref<ICloneable> cloneable = Query<ICloneable>(task);
  CObject data = cloneable ? cloneable->Clone() : CObject(task);
  return MakeRef<TDataRow>(data, level, false);
}

void TGanttDataModule::ProjectDataModelProjectPropertyChanged(TObject*, PropertyChangedEventArgs*) {
  ProjectPropertiesChanged_ = true;
  if (UpdateCount_ > 0) return;
  UpdateDurationFactor();
  RecordProjectUpdate();
  RaiseProjectChanged();
}

void TGanttDataModule::ProjectDataModelTaskListChanged(TObject*, ListChangedEventArgs* e) {
  if (UpdateCount_ > 0 || TaskDeleting_ > 0) return;
  // A value of the row in edit: the row is recorded once, when its edit ends.
  if (dynamic_cast<const EditedValueChangedEventArgs*>(e)) return;
  const ListChangedType kind = e->GetListChangedType();
  if (kind == ListChangedType::ItemDeleted) {
    // A deletion that did not come through DeleteTask takes back the change before it.
    if (ListChangedEventCache_->Count() > 0) ListChangedEventCache_->RemoveAt(ListChangedEventCache_->Count() - 1);
  } else if (kind == ListChangedType::ItemAdded || kind == ListChangedType::ItemChanged ||
             kind == ListChangedType::ItemMoved) {
    const int32_t index = e->NewIndex();
    Ref<ITask> task = Project()->get_Tasks()->get_Item_task(index);
    const int32_t level = ProjectDataModel->DataModel()->get_Rows()->get_Row(index)->get_Level();
    AppendRecord(MakeRef<TaskUpdate>(NextModificationID(), SnapshotRow(task, level), kind));
  }
  RaiseProjectChanged();
}

void TGanttDataModule::ProjectDataModelResourceRequirementsChanged(TObject*, NotifyCollectionChangedEventArgs* e) {
  RecordCollectionChange(e, true);
}

void TGanttDataModule::ProjectDataModelTaskDependenciesChanged(TObject*, NotifyCollectionChangedEventArgs* e) {
  RecordCollectionChange(e, false);
}

void TGanttDataModule::RecordCollectionChange(NotifyCollectionChangedEventArgs* e, bool requirements) {
  if (UpdateCount_ > 0 || e->Action() == NotifyCollectionChangedAction::Reset) return;
  const bool oldSide =
      e->Action() == NotifyCollectionChangedAction::Remove || e->Action() == NotifyCollectionChangedAction::Replace;
  Ref<IList> items = oldSide ? e->OldItems() : e->NewItems();
  const ListChangedType kind = CollectionActionToChangeKind(e->Action());
  auto* nested = dynamic_cast<NestedNotifyCollectionChangedEventArgs*>(e);
  BeginUndoGroup();
  try {
    for (int32_t i = 0; items && i < items->Count(); ++i) {
      Ref<IBaseInterface> item = items->get_Item(i).ToInterface();
      if (e->Action() == NotifyCollectionChangedAction::Add) {
        if (Ref<IInterfaceWithID> withID = Query<IInterfaceWithID>(item))
          withID->set_ID(CObject(TdmMaster::NextObjectID()));
      }
      if (!requirements) {
        AppendRecord(MakeRef<TaskDependencyUpdate>(NextModificationID(), Query<ITaskDependency>(item), kind));
      } else if (nested) {
        AppendRecord(MakeRef<ResourceRequirementPropertyUpdate>(
            Query<IResourceRequirement>(nested->ParentItem().ToInterface()), NextModificationID(), kind,
            Query<IS95ResourceRequirementProperty>(item)));
      } else {
        AppendRecord(MakeRef<ResourceRequirementUpdate>(NextModificationID(), Query<IResourceRequirement>(item), kind));
      }
    }
  } catch (...) {
    EndUndoGroup();
    throw;
  }
  EndUndoGroup();
  RaiseProjectChanged();
}

void TGanttDataModule::ProjectDataModelAddingNewTask(TObject*, AddingNewEventArgs* e) {
  Ref<ITask> task = Factory::Instance()->CreateTask(CObject(TdmMaster::NextObjectID()), Project());
  task->set_Duration(CTimeSpan(CTimeSpan::TicksPerDay));
  const CDateTime windowStart = Project()->get_Window().Start();
  const CDateTime start = (windowStart == CDateTime::MinValue() ? CDateTime::Now() : windowStart).Date();
  task->set_Start(start);
  task->set_Stop(start + CTimeSpan(CTimeSpan::TicksPerDay));
  task->set_Priority(500);
  task->set_Status(StatusCode(StatusCode::Scheduling));
  e->SetNewObject(CObject(task));
}

}  // namespace zelqo
