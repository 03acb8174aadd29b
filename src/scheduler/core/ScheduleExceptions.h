// The exceptions that end a run: AbortException when a listener answered Continue = false,
// EScheduleException for a fatal schedule message, and ECircularDependency when a walk
// along dependencies ran in a circle.
//
//   catch (ECircularDependency& e) {
//     scheduler->AddScheduleMessage(task, key, ECircularDependency::FormatCircularDependencyMessage(task, e),
//                                   Severity_Fatal);
//   }
#pragma once

#include <span>

#include "framework/collections/CArrayList.h"
#include "framework/system/CException.h"
#include "projectmodel/TaskInterfaces.h"

namespace zelqo {

// "Scheduler aborted".
class AbortException : public CException {
 public:
  AbortException();
};

// The fatal message's text, exactly as given.
class EScheduleException : public CException {
 public:
  explicit EScheduleException(const CString& messageText);
};

// Empty text. Trace holds the tasks of the cycle a walk along dependencies ran into, each
// once, in the order of their links: each task is a predecessor of the next, and the last a
// predecessor of the first. Only the cycle: the tasks that led the walk into it are not part
// of what the planner has to mend.
class ECircularDependency : public CException {
 public:
  // A trace of task alone.
  explicit ECircularDependency(const Ref<ITask>& task);
  // The cycle of a walk. walked holds the walk's tasks from where it began, each linked to the
  // one before it (its successor when the walk followed successors, else its predecessor),
  // and ends with a task met again; the trace is the cycle that closed last. A walk that met
  // no task twice gives its tasks in link order.
  static ECircularDependency OfWalk(std::span<const Ref<ITask>> walked, bool followedSuccessors);

  // The list of tasks; copies of the exception share it.
  const Ref<CArrayList>& Trace() const noexcept { return Trace_; }

  // The CircularDependencies catalogue text with {0} = task's identifier and {1} = the cycle:
  // the identifiers of the trace from task (from its first task when task is not on it),
  // joined by " -> " and closed with that first identifier again, so that the text names the
  // links to mend, say "302 -> 304 -> 305 -> 302".
  static CString FormatCircularDependencyMessage(const Ref<ITask>& task, const ECircularDependency& e);

 private:
  Ref<CArrayList> Trace_;
};

}  // namespace zelqo
