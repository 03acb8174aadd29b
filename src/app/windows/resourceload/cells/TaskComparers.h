// The orders of the resource-load window's task lists: tasks by Start, then Stop
// (TStartDateComparer, over tasks and over CObjects holding tasks) and load-profile tasks by
// their task's Start, then Stop (TCCRTaskStartDateComparer). Both ascending, by ticks.
//
//   tasks->Sort(Ref<IComparerOf<Ref<ITask>>>(MakeRef<TStartDateComparer>()));
//
// Lifetime: reference-counted, stateless. Thread rules: any thread.
#pragma once

#include "framework/collections/generic/GenericComparers.h"
#include "framework/system/IComparer.h"
#include "projectmodel/CCRInterfaces.h"
#include "projectmodel/TaskInterfaces.h"

namespace zelqo {

class TStartDateComparer : public Implements<TBaseInterfacedObject, IComparer>, public virtual IComparerOf<Ref<ITask>> {
 public:
  // x and y hold tasks.
  int32_t Compare(const CObject& x, const CObject& y) override;
  int32_t Compare(const Ref<ITask>& x, const Ref<ITask>& y) override;
};

class TCCRTaskStartDateComparer : public TBaseInterfacedObject, public virtual IComparerOf<Ref<ICCRTask>> {
 public:
  int32_t Compare(const Ref<ICCRTask>& x, const Ref<ICCRTask>& y) override;
};

}  // namespace zelqo
