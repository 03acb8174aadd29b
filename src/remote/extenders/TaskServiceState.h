// TaskFields: the values of a task that its service struct carries (those WriteTask sends),
// as one value. A task of the application keeps the TaskFields the service last sent or
// stored for it (ITaskServiceState), so that when a newer version of the task comes in while
// the planner has unsaved changes, the fields the planner changed can be told from those the
// other side changed:
//
//   TaskFields merged = TaskFields::Merged(incoming, *state->get_ServiceState(), planner);
//   merged.ApplyTo(task);   // the planner's changes on top of the newer version
//
// Texts compare as the wire sends them (null and empty alike); the owner by identity.
#pragma once

#include <cstdint>
#include <optional>

#include "framework/system/BaseInterface.h"
#include "framework/system/CDateTime.h"
#include "framework/system/CString.h"
#include "framework/system/CTimeSpan.h"
#include "projectmodel/ProjectEnums.h"
#include "projectmodel/ResourceInterfaces.h"
#include "projectmodel/TaskInterfaces.h"

namespace zelqo {

struct TaskFields {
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
  // Writes every value but the parent into the task (its parent is its row's place).
  void ApplyTo(const Ref<ITask>& task) const;
  // incoming, with each value that local holds other than base taken from local.
  static TaskFields Merged(const TaskFields& incoming, const TaskFields& base, const TaskFields& local);
};

// What the service last sent or stored of a task; none before the service ever did.
class ITaskServiceState : public virtual IInterface {
 public:
  static constexpr GUID IID = Guid("{6E0B3C5A-1F47-4F0B-9D3E-2A7C5B81D4E9}");

  virtual const std::optional<TaskFields>& get_ServiceState() = 0;
  virtual void set_ServiceState(const TaskFields& value) = 0;

 protected:
  ~ITaskServiceState() = default;
};

}  // namespace zelqo
