// The exceptions that end a run: AbortException when a listener answered Continue = false,
// EScheduleException for a fatal schedule message, and ECircularDependency when a walk
// along dependencies got deeper than the run has tasks.
//
//   catch (ECircularDependency& e) {
//     scheduler->AddScheduleMessage(task, key, ECircularDependency::FormatCircularDependencyMessage(task, e),
//                                   Severity_Fatal);
//   }
#pragma once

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

// Empty text. Trace holds the tasks of the walk that ran in a circle, each once: the task at
// which the depth limit was reached first, then the tasks the failure passed on its way back
// to where the walk began.
class ECircularDependency : public CException {
 public:
  explicit ECircularDependency(const Ref<ITask>& task);

  // The list of tasks; copies of the exception share it.
  const Ref<CArrayList>& Trace() const noexcept { return Trace_; }
  // Appends task unless the trace holds it already.
  void AddToTrace(const Ref<ITask>& task) const;

  // The CircularDependencies catalogue text with {0} = task's identifier and {1} = the
  // identifiers of the trace from its last element to its first, joined by " -> ".
  static CString FormatCircularDependencyMessage(const Ref<ITask>& task, const ECircularDependency& e);

 private:
  Ref<CArrayList> Trace_;
};

}  // namespace zelqo
