// Schedule messages as a run reports them, for the schedule-messages window's tests and its
// zelqo_screens picture.
#pragma once

#include "scheduler/core/ScheduleMessage.h"

namespace zelqo::testing {

inline Ref<IScheduleMessage> SampleMessage(const Ref<ITask>& task, const Ref<IResource>& resource,
                                           MessageSeverityFlag severity, const char16_t* text) {
  auto message = MakeRef<TScheduleMessage>(CObject(CString(u"Key")));
  message->set_Task(task);
  message->set_Resource(resource);
  message->set_Severity(severity);
  message->set_MessageText(CString(text));
  return message;
}

}  // namespace zelqo::testing
