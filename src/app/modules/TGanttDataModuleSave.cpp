// SaveData: the change cache sent to the service in its order.
#include "app/modules/TGanttDataModule.h"

#include <set>
#include <utility>
#include <vector>

#include "app/modules/ServerEventHoldScope.h"
#include "app/modules/TServerUpdateFailed.h"
#include "app/modules/TdmMaster.h"
#include "app/modules/UpdateRecords.h"
#include "app/modules/internal/ChangeSender.h"
#include "framework/threading/EventPump.h"
#include "remote/DataAccess.h"
#include "remote/RemoteData.h"
#include "remote/extenders/ExtenderInterfaces.h"

namespace zelqo {

namespace {

// Every task's SortOrder above the one before it, written through the table so that each
// repair is recorded like an edit.
void RepairSortOrders(const Ref<IProject>& project, const Ref<IDataModel>& table) {
  Ref<ITaskList> tasks = project->get_Tasks();
  bool first = true;
  int32_t previous = 0;
  for (int32_t i = 0; i < tasks->Count(); ++i) {
    LetEventsThrough();
    Ref<IExtendedTask> task = Query<IExtendedTask>(tasks->get_Item_task(i));
    if (!task) continue;
    int32_t order = task->get_SortOrder();
    if (!first && order <= previous) {
      order = previous + 1;
      // The table has no writer for SortOrder: the edit bracket records the task's change.
      Ref<IDataRow> row = task->get_Row();
      table->BeginEdit(row.get());
      task->set_SortOrder(order);
      table->EndEdit(row.get());
    }
    first = false;
    previous = order;
  }
}

void ClearHandledMarks(const Ref<CArrayList>& cache) {
  for (int32_t i = 0; i < cache->Count(); ++i) {
    LetEventsThrough();
    if (DataUpdate* record = AsDataUpdate(cache->get_Item(i))) record->set_IsHandled(false);
  }
}

// The objects the answer refused, by the kind of record that sends them.
std::set<UpdatedObject> RefusedObjects(const Ref<CArrayList>& refusals) {
  static const std::pair<const char16_t*, UpdateKind> kinds[] = {{u"Project", UpdateKind::Project},
                                                                 {u"Task", UpdateKind::Task},
                                                                 {u"Dependency", UpdateKind::Dependency},
                                                                 {u"Resource requirement", UpdateKind::Requirement}};
  std::set<UpdatedObject> refused;
  const int32_t count = refusals ? refusals->Count() : 0;
  for (int32_t i = 0; i < count; ++i) {
    auto* refusal = dynamic_cast<TServerUpdateFailed*>(refusals->get_Item(i).ToInterface().get());
    if (!refusal) continue;
    for (const auto& [type, kind] : kinds)
      if (refusal->get_TypeName() == CString(type)) refused.insert({kind, refusal->get_ObjectID()});
  }
  return refused;
}

void ReportProgress(const ScheduleProgressEventHandler& handler, TObject* sender, int32_t phase, int32_t position,
                    int32_t count) {
  if (!handler) return;
  ScheduleProgressEventArgs args(phase, position, count);
  handler(sender, &args);
}

}  // namespace

void TGanttDataModule::SaveData() {
  if (Saving_ || !DataChanged()) return;
  Saving_ = true;
  struct Saved {
    bool& Saving;
    ~Saved() { Saving = false; }
  } saved{Saving_};
  ServerEventHoldScope hold;
  Ref<IRemoteData> remote = RemoteData();
  remote->ClearUpdates();
  // A save that failed left its marks: this send queues every record anew.
  ClearHandledMarks(ListChangedEventCache_);
  Ref<IDataModel> table = ProjectDataModel->DataModel();
  RepairSortOrders(Project(), table);

  table->BeginUpdate();
  DataModelViewDataset->Close();
  ++UpdateCount_;
  try {
    internal::ChangeSender sender(ListChangedEventCache_, Project(), remote);
    sender.SendProjectRecord();
    const int32_t count = sender.Count();
    for (int32_t position = 0; position < count; ++position) {
      if (position % 10 == 0) ReportProgress(OnProgress_, this, 2, position, count);
      sender.Send(position);
      LetEventsThrough();
    }
    sender.RetrySkipped();
    Ref<TdmMaster> master = dmMaster();
    if (master->ApplyClientUpdates()) {
      // Records still waiting for a parent that never went, and refused changes, stay for
      // the next save.
      const std::vector<CObject> kept = sender.RecordsToKeep(RefusedObjects(master->RefusedUpdates()));
      ListChangedEventCache_->Clear();
      for (const CObject& record : kept) ListChangedEventCache_->Add(record);
      // The cache grew with the changes just sent (a whole imported project): it keeps room
      // for what stays only.
      ListChangedEventCache_->SetCapacity(ListChangedEventCache_->Count());
      sender.ReleaseRecords();
    } else {
      // No answer: every record stays, to be sent again by the next save.
      ClearHandledMarks(ListChangedEventCache_);
    }
    ReportProgress(OnProgress_, this, -1, -1, -1);
  } catch (...) {
    --UpdateCount_;
    table->EndUpdate();
    Open();
    throw;
  }
  // The sender's memory went back to the heap at once, tens of milliseconds for a large
  // project; the table's views are made anew next.
  LetEventsThrough();
  --UpdateCount_;
  table->EndUpdate();
  LetEventsThrough();
  Open();
}

}  // namespace zelqo
