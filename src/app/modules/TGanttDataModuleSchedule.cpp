// Rescheduling: the project's engine, the critical-chain dialog loop and the write-back of a
// schedule into the tasks.
#include "app/modules/TGanttDataModule.h"

#include <memory>
#include <vector>

#include "app/modules/AppShell.h"
#include "app/modules/ServerEventHoldScope.h"
#include "app/modules/TdmMaster.h"
#include "app/modules/UpdateRecords.h"
#include "framework/collections/IDictionary.h"
#include "framework/threading/EventPump.h"
#include "projectmodel/IntervalInterfaces.h"
#include "scheduler/criticalchain/TCriticalChainScheduler.h"
#include "scheduler/isa95/TS95SchedulerComponent.h"

namespace zelqo {

namespace {

CriticalChainBuffers BuffersOf(int32_t mask) {
  CriticalChainBuffers buffers;
  buffers.ResourceBuffers = (mask & BufferType::ResourceBuffers) != 0;
  buffers.FeedingBuffers = (mask & BufferType::FeedingBuffers) != 0;
  buffers.ProjectBuffers = (mask & BufferType::ProjectBuffers) != 0;
  return buffers;
}

int32_t MaskOf(const CriticalChainBuffers& buffers) {
  return (buffers.ResourceBuffers ? BufferType::ResourceBuffers : 0) |
         (buffers.FeedingBuffers ? BufferType::FeedingBuffers : 0) |
         (buffers.ProjectBuffers ? BufferType::ProjectBuffers : 0);
}

// Writing the computed dates back into the tasks is the reschedule's last part: its progress
// is scheduling (phase 1). As saving (phase 2) the status bar said "saving" during a
// reschedule, while nothing went to the service.
void ReportProgress(const ScheduleProgressEventHandler& handler, TObject* sender, int32_t position, int32_t count) {
  if (!handler) return;
  ScheduleProgressEventArgs args(1, position, count);
  handler(sender, &args);
}

// The run's data goes entry by entry, the windows getting their events in between: freed with
// the engine at once, the data of 50,000 tasks held the window for a tenth of a second.
void ReleaseEach(const Ref<ITaskScheduleInformationDictionary>& scheduleData) {
  if (!scheduleData) return;
  std::vector<CObject> tasks;
  tasks.reserve(static_cast<size_t>(scheduleData->Count()));
  for (Ref<IDictionaryEnumerator> e = Query<IDictionaryEnumerator>(scheduleData->GetEnumerator()); e->MoveNext();)
    tasks.push_back(e->Key());
  for (const CObject& task : tasks) {
    scheduleData->Remove(task);
    LetEventsThroughWhileFreeing();
  }
}

}  // namespace

TSchedulerComponent* TGanttDataModule::CreateScheduleEngine() {
  TSchedulerComponent* engine = nullptr;
  switch (Project()->get_ScheduleEngine().ToInteger()) {
    // The standard engine as soon as possible and just in time, as the engine menu names
    // them: from the project's start, towards its end, and no buffers. In critical-path order,
    // as the scheduling benchmarks run it: the standard order measures no chains, and the
    // engine would mark every task critical.
    case 0:
    case 1:
      engine = new TSchedulerComponent(Form_.get());
      engine->set_SortDirection(SortDirection(1));
      if (Project()->get_ScheduleEngine().ToInteger() == 1)
        engine->set_DefaultDirection(ScheduleDirection(Direction_Backwards));
      break;
    case 2:
      engine = new TS95SchedulerComponent(Form_.get());
      engine->set_DefaultDirection(ScheduleDirection(Direction_Forwards));
      break;
    case 3:
      engine = new TS95SchedulerComponent(Form_.get());
      engine->set_DefaultDirection(ScheduleDirection(Direction_Backwards));
      break;
    default:
      engine = new TCriticalChainScheduler(Form_.get());
      break;
  }
  engine->set_Application(dmMaster()->Application());
  return engine;
}

void TGanttDataModule::Reschedule(const ScheduleMessageEventHandler& onMessage,
                                  const ScheduleProgressEventHandler& onProgress) {
  ServerEventHoldScope hold;
  std::unique_ptr<TSchedulerComponent> engine(CreateScheduleEngine());
  engine->set_OnScheduleMessage(onMessage);
  engine->set_OnProgress(onProgress);
  if (!AppShell()->IsStandardApplication() && Project()->get_ScheduleEngine().ToInteger() == 6) {
    auto& criticalChain = static_cast<TCriticalChainScheduler&>(*engine);
    for (;;) {
      CriticalChainBuffers buffers = BuffersOf(SelectedBufferTypes_);
      const int32_t result = AppShell()->RunCriticalChainDialog(*this, buffers);
      SelectedBufferTypes_ = MaskOf(buffers);
      if (result == PromptResult::OK) break;
      if (result == PromptResult::Cancel) return;
      if (result == PromptResult::Yes) criticalChain.ClearBuffers(BufferType(SelectedBufferTypes_));
    }
    criticalChain.Reschedule(Project(), BufferType(SelectedBufferTypes_));
  } else {
    engine->Reschedule(Project());
  }
  SaveScheduleData(engine->Scheduler()->get_ScheduleData(), true, false);
  SaveScheduleWindow(engine->Scheduler()->get_Projects());
  ReleaseEach(engine->Scheduler()->get_ScheduleData());
}

void TGanttDataModule::SaveScheduleWindow(const Ref<IProjectScheduleInformationDictionary>& projects) {
  Ref<IProject> project = Project();
  Ref<IProjectScheduleInformation> information = projects ? projects->get_Item_information(project) : nullptr;
  if (!information) return;
  // The run began from the project's schedule window, and only ever widened it.
  const TimeInterval run = information->get_Window(), began = project->get_ScheduleWindow();
  const TimeInterval window = project->get_Window();
  CDateTime start = window.Start(), stop = window.Stop();
  if (run.Start().Ticks() != 0 && run.Start() < began.Start()) start = run.Start();
  if (began.Stop().Ticks() != 0 && run.Stop() > began.Stop()) stop = run.Stop();
  if (start != window.Start() || stop != window.Stop()) project->set_Window(TimeInterval::Create(start, stop));
}

void TGanttDataModule::SaveScheduleData(const Ref<ITaskScheduleInformationDictionary>& scheduleData,
                                        bool saveUpdates, bool saveAllProperties) {
  MasterDataWriteScope master;
  Ref<IDataModel> table = ProjectDataModel->DataModel();
  Ref<IProject> project = Project();
  const bool scheduling = project->get_Status() == StatusCode(StatusCode::Scheduling);
  const int32_t count = scheduleData->Count();
  int32_t written = 0;
  table->BeginUpdate();
  try {
    for (Ref<IDictionaryEnumerator> e = Query<IDictionaryEnumerator>(scheduleData->GetEnumerator()); e->MoveNext();) {
      if (written % 10 == 0) ReportProgress(OnProgress_, this, written, count);
      LetEventsThrough();
      Ref<ITask> task = Query<ITask>(e->Key().ToInterface());
      Ref<ITaskScheduleInformation> information = Query<ITaskScheduleInformation>(e->Value().ToInterface());
      if (!task || !information || !project->Equals(CObject(task->get_Project()))) continue;
      // An entry the run never placed has no make span to write.
      if (!information->get_Flags().Contains(ScheduleResult_OK) || !information->IsScheduled()) continue;
      if (information->get_Constraint() == Constraint(Constraint_Ignore)) continue;

      Ref<IDataRow> row = task->get_Row();
      const TimeInterval span = information->get_MakeSpan();
      // A task without Start outside Scheduling gets every date, that task alone.
      const bool writeAll = saveAllProperties || (!scheduling && task->get_Start() == CDateTime::MinValue());
      const bool typeChanged = task->get_TaskType() != information->get_TaskType();
      bool changed = writeAll || typeChanged;
      if (!changed && scheduling) changed = task->get_Start() != span.Start() || task->get_Stop() != span.Stop();
      if (!changed && !scheduling)
        changed = task->get_ActualStart() != span.Start() || task->get_ActualStop() != span.Stop();

      ++written;
      if (!changed) {
        table->SetPropertyValue(u"ScheduledIntervals", row.get(), CObject(information->get_ScheduledIntervals()));
        continue;
      }
      table->BeginEdit(row.get());
      if (writeAll) {
        table->SetPropertyValue(u"Start", row.get(), span.Start().ToCObject());
        table->SetPropertyValue(u"ActualStart", row.get(), span.Start().ToCObject());
        table->SetPropertyValue(u"Stop", row.get(), span.Stop().ToCObject());
        table->SetPropertyValue(u"ActualStop", row.get(), span.Stop().ToCObject());
      } else if (scheduling) {
        table->SetPropertyValue(u"Start", row.get(), span.Start().ToCObject());
        table->SetPropertyValue(u"Stop", row.get(), span.Stop().ToCObject());
        table->SetPropertyValue(u"ActualStart", row.get(), CDateTime::MinValue().ToCObject());
        table->SetPropertyValue(u"ActualStop", row.get(), CDateTime::MinValue().ToCObject());
      } else if (information->get_Status() == StatusCode(StatusCode::Started)) {
        table->SetPropertyValue(u"ActualStop", row.get(), span.Stop().ToCObject());
      } else {
        table->SetPropertyValue(u"ActualStart", row.get(), span.Start().ToCObject());
        table->SetPropertyValue(u"ActualStop", row.get(), span.Stop().ToCObject());
      }
      table->SetPropertyValue(u"TaskType", row.get(), CObject(information->get_TaskType().ToInteger()));
      table->SetPropertyValue(u"ScheduledIntervals", row.get(), CObject(information->get_ScheduledIntervals()));
      table->EndEdit(row.get());
      if (saveUpdates)
        AppendRecord(MakeRef<TaskUpdate>(NextModificationID(), SnapshotRow(task, row->get_Level()),
                                         ListChangedType::ItemChanged));
    }
  } catch (...) {
    table->EndUpdate();
    throw;
  }
  table->EndUpdate();
}

}  // namespace zelqo
