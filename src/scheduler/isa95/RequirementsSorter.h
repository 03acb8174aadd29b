// TRequirementsSorter: orders a task's ISA-95 requirements longest work first, so that the
// first one leads the placement. The work compared is PlannedWork for the status of the
// task whose requirements are sorted.
//
//   requirements->Sort(MakeRef<TRequirementsSorter>(information->get_Status()));
//
// Lifetime: reference-counted. Thread rules: none.
#pragma once

#include "framework/system/BaseInterface.h"
#include "framework/system/IComparer.h"
#include "projectmodel/ProjectEnums.h"

namespace zelqo {

class TRequirementsSorter : public Implements<TBaseInterfacedObject, IComparer> {
 public:
  explicit TRequirementsSorter(StatusCode value) : StatusCode_(value) {}

  // x and y hold requirements: -1 when x asks for more work, 1 when for less, 0 when equal.
  int32_t Compare(const CObject& x, const CObject& y) override;

 private:
  const StatusCode StatusCode_;
};

}  // namespace zelqo
