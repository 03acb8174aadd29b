// The arguments of a run's three events (messages, progress, each rescheduled task) and
// their handler and delegate types. The engine is the sender.
//
//   scheduler->get_ScheduleProgress()->Add(ScheduleProgressEventHandler::Of<&TView::Progress>(this));
//   void TView::Progress(TObject*, ScheduleProgressEventArgs* e) { e->SetContinue(!Cancelled); }
//
// Lifetime: plain objects owned by the raiser, one per event. Every handler sees the same
// object, so the Continue that the last handler leaves is the one the engine reads.
#pragma once

#include <cstdint>

#include "framework/system/Delegate.h"
#include "framework/system/EventArgs.h"
#include "projectmodel/SchedulerInterfaces.h"
#include "projectmodel/ScheduleInformationInterfaces.h"
#include "projectmodel/TaskInterfaces.h"

namespace zelqo {

class ScheduleMessageEventArgs : public EventArgs {
 public:
  explicit ScheduleMessageEventArgs(const Ref<IScheduleMessage>& message) : Message_(message) {}

  const Ref<IScheduleMessage>& Message() const { return Message_; }

 private:
  Ref<IScheduleMessage> Message_;
};

// Phase 0 loading, 1 scheduling (MaxPos -1 while the total is unknown), 2 saving.
class ScheduleProgressEventArgs : public EventArgs {
 public:
  ScheduleProgressEventArgs(int32_t phase, int32_t position, int32_t maxPos)
      : MaxPos_(maxPos), Position_(position), Phase_(phase) {}

  bool GetContinue() const { return Continue_; }
  void SetContinue(bool value) { Continue_ = value; }
  int32_t MaxPos() const { return MaxPos_; }
  int32_t Position() const { return Position_; }
  int32_t Phase() const { return Phase_; }

 private:
  bool Continue_ = true;
  int32_t MaxPos_;
  int32_t Position_;
  int32_t Phase_;
};

class TaskRescheduledEventArgs : public EventArgs {
 public:
  TaskRescheduledEventArgs(const Ref<ITask>& task, const Ref<ITaskScheduleInformation>& information)
      : Task_(task), Information_(information) {}

  const Ref<ITask>& Task() const { return Task_; }
  const Ref<ITaskScheduleInformation>& Information() const { return Information_; }
  bool GetContinue() const { return Continue_; }
  void SetContinue(bool value) { Continue_ = value; }

 private:
  Ref<ITask> Task_;
  Ref<ITaskScheduleInformation> Information_;
  bool Continue_ = true;
};

using ScheduleMessageEventHandler = EventProc<ScheduleMessageEventArgs>;
using ScheduleProgressEventHandler = EventProc<ScheduleProgressEventArgs>;
using TaskRescheduledEventHandler = EventProc<TaskRescheduledEventArgs>;

using ScheduleMessagesDelegate = TEventDelegate<ScheduleMessageEventArgs>;
using ScheduleProgressDelegate = TEventDelegate<ScheduleProgressEventArgs>;
using TaskRescheduledDelegate = TEventDelegate<TaskRescheduledEventArgs>;

}  // namespace zelqo
