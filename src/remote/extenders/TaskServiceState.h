// TaskFields: the values of a task that its service struct carries (those WriteTask sends),
// as one value; a task of the application keeps the TaskFields the service last sent or
// stored for it (IServiceState<TaskFields>, see ServiceState.h). The owner compares by
// identity.
#pragma once

#include <array>
#include <cstdint>
#include <tuple>

#include "framework/system/CDateTime.h"
#include "framework/system/CString.h"
#include "framework/system/CTimeSpan.h"
#include "projectmodel/ProjectEnums.h"
#include "projectmodel/ResourceInterfaces.h"
#include "projectmodel/TaskInterfaces.h"
#include "remote/extenders/ServiceState.h"

namespace zelqo {

struct TaskFields {
  static constexpr GUID StateIID = Guid("{6E0B3C5A-1F47-4F0B-9D3E-2A7C5B81D4E9}");

  CString Description;
  CTimeSpan Duration;
  Constraint TaskConstraint;
  CDateTime ConstraintDate;
  int32_t Priority = 0;
  int32_t Progress = 0;
  CDateTime Start;
  CDateTime ActualStart;
  CDateTime Stop;
  CDateTime ActualStop;
  TaskType Type;
  StatusCode Status;
  int32_t SortOrder = 0;
  CString Comments;
  CString Comments2;
  Ref<IResource> Owner;
  int64_t ParentID = 0;

  // The task's values, under parentID (the task's place may not be set yet when it is read).
  static TaskFields Of(const Ref<ITask>& task, int64_t parentID);
  // The task's values under the parent of its place.
  static TaskFields Of(const Ref<ITask>& task);
  // Writes every value but the parent into the task (its parent is its row's place).
  void ApplyTo(const Ref<ITask>& task) const;

  static constexpr auto Members() {
    return std::make_tuple(&TaskFields::Description, &TaskFields::Duration, &TaskFields::TaskConstraint,
                           &TaskFields::ConstraintDate, &TaskFields::Priority, &TaskFields::Progress,
                           &TaskFields::Start, &TaskFields::ActualStart, &TaskFields::Stop, &TaskFields::ActualStop,
                           &TaskFields::Type, &TaskFields::Status, &TaskFields::SortOrder, &TaskFields::Comments,
                           &TaskFields::Comments2, &TaskFields::Owner, &TaskFields::ParentID);
  }
  static constexpr auto Names() {
    return std::array{u"Name",       u"Duration",    u"Constraint", u"Constraint date", u"Priority", u"Progress",
                      u"Start",      u"Actual start", u"Stop",      u"Actual stop",     u"Task type", u"Status",
                      u"Sort order", u"Comments",    u"Comments 2", u"Owner",           u"Parent"};
  }
};

}  // namespace zelqo
