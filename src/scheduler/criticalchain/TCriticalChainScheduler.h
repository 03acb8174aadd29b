// TCriticalChainScheduler: the component of the critical-chain engine. One Reschedule
// schedules every project of the application in four phases over one loader, sorter and
// placement: a backward ISA-95 placement, a forward pass that marks the tasks without slack
// as the critical chain, the buffers that protect the chain (written into the projects), and
// the full placement with the buffers in place. ClearBuffers takes buffers out again.
//
//   TCriticalChainScheduler engine(nullptr);
//   engine.set_Application(application);
//   engine.ClearBuffers(BufferType(BufferType::FeedingBuffers));
//   engine.Reschedule(project, BufferType(BufferType::AllBuffers));
//   ... read engine.Scheduler()->get_ScheduleData()
//
// The buffer tasks and links stay in the projects whether or not the run finishes.
//
// Lifetime and thread rules: those of TSchedulerComponent.
#pragma once

#include "projectmodel/ProjectEnums.h"
#include "scheduler/components/TSchedulerComponent.h"

namespace zelqo {

class TCriticalChainScheduler : public TSchedulerComponent {
 public:
  explicit TCriticalChainScheduler(platform::TComponent* owner) : TSchedulerComponent(owner) {}

  // With every kind of buffer.
  void Reschedule(const Ref<IProject>& project) override;
  // Schedules every project of the application (project itself is not used), adding the
  // buffers of autoCreateBuffers.
  void Reschedule(const Ref<IProject>& project, BufferType autoCreateBuffers);
  // Removes the buffer tasks of bufferTypes from every project of the application;
  // ArgumentNullException when a kind is asked for and the component has no application.
  void ClearBuffers(BufferType bufferTypes);

 protected:
  // The steps of Reschedule, in their order.
  void CreateTaskStrategies();
  void ScheduleFase0();
  void ScheduleFase1();
  void InsertBuffers(BufferType bufferTypes);
  void ScheduleFase3();

 private:
  Ref<ITaskLoader> TaskLoader_;
  Ref<ITaskSorter> TaskSorter_;
  Ref<ITaskScheduler> TaskScheduler_;
};

}  // namespace zelqo
