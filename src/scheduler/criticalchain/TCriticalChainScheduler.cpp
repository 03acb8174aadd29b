/*
 * Drives one engine through the phases of a run, calling Load once and Schedule three times.
 * Loader, sorter and placement all work on the engine's schedule data, so each phase builds on
 * what the one before left there. The strategies are made anew for each run because loader and
 * sorter start at phase 0 and ignore a phase they are already in.
 */
#include "scheduler/criticalchain/TCriticalChainScheduler.h"

#include "projectmodel/ApplicationInterfaces.h"
#include "scheduler/criticalchain/BufferRemoval.h"
#include "scheduler/criticalchain/TCCBufferManager.h"
#include "scheduler/criticalchain/TCCScheduler.h"
#include "scheduler/criticalchain/TCCTaskLoader.h"
#include "scheduler/criticalchain/TCCTaskSorter.h"

namespace zelqo {

namespace {

// The strategy must implement ICCUpdateScheduleFase, as the query's result is called directly.
void SetFaseOf(const Ref<IBaseInterface>& strategy, const Ref<IScheduler>& scheduler, int32_t fase) {
  Query<ICCUpdateScheduleFase>(strategy)->SetFase(scheduler, fase);
}

}  // namespace

void TCriticalChainScheduler::Reschedule(const Ref<IProject>& project) {
  Reschedule(project, BufferType(BufferType::AllBuffers));
}

void TCriticalChainScheduler::Reschedule(const Ref<IProject>&, BufferType autoCreateBuffers) {
  CreateTaskStrategies();
  ScheduleFase0();
  ScheduleFase1();
  InsertBuffers(autoCreateBuffers);
  ScheduleFase3();
}

void TCriticalChainScheduler::ClearBuffers(BufferType bufferTypes) {
  ::zelqo::ClearBuffers(get_Application(), bufferTypes);
}

void TCriticalChainScheduler::CreateTaskStrategies() {
  TaskLoader_ = MakeRef<TCCTaskLoader>();
  TaskSorter_ = MakeRef<TCCTaskSorter>(TaskLoader_);
  TaskScheduler_ = MakeRef<TCCScheduler>();
}

void TCriticalChainScheduler::ScheduleFase0() {
  Scheduler_->Load(TaskLoader_, Ref<IProjectList>());
  Scheduler_->Sort(TaskSorter_, SortDirection_);
  Scheduler_->Schedule(TaskScheduler_);
}

void TCriticalChainScheduler::ScheduleFase1() {
  SetFaseOf(TaskLoader_, Scheduler_, 1);
  SetFaseOf(TaskSorter_, Scheduler_, 1);
  // Hands out the list that SetFase has just re-sorted, so it has to follow that call.
  Scheduler_->Sort(TaskSorter_, SortDirection_);
  SetFaseOf(TaskScheduler_, Scheduler_, 1);
  Scheduler_->Schedule(TaskScheduler_);
}

void TCriticalChainScheduler::InsertBuffers(BufferType bufferTypes) {
  // Set before any buffer is created, so that a new buffer keeps its constraint when it is
  // validated.
  SetFaseOf(TaskLoader_, Scheduler_, 2);
  MakeRef<TCCBufferManager>(TaskLoader_, TaskSorter_)->CreateBuffers(Scheduler_, bufferTypes);
}

void TCriticalChainScheduler::ScheduleFase3() {
  // Has to precede Schedule, which would otherwise find the tasks still placed and flagged by
  // phase 1.
  SetFaseOf(TaskLoader_, Scheduler_, 3);
  SetFaseOf(TaskSorter_, Scheduler_, 3);
  Scheduler_->Sort(TaskSorter_, SortDirection_);
  SetFaseOf(TaskScheduler_, Scheduler_, 3);
  Scheduler_->Schedule(TaskScheduler_);
}

}  // namespace zelqo
