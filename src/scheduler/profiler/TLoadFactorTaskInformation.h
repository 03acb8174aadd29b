// TLoadFactorTaskInformation: the task schedule information of a load-factor run. Beside the
// base information it keeps the crunch state of a late task: whether its speed factor was set
// by crunching, and the memoised length of the longest chain that ends in it (its own
// estimate and the longest chain of its predecessors, or of its successors backwards).
//
// Lifetime: as TTaskScheduleInformation's.
#pragma once

#include "scheduler/core/TTaskScheduleInformation.h"

namespace zelqo {

class TLoadFactorTaskInformation : public Implements<TTaskScheduleInformation, ILoadFactorTaskInformation> {
 public:
  explicit TLoadFactorTaskInformation(const CObject& identifier) : Implements(identifier) {}

  bool get_CrunchFactorIsSet() override { return CrunchFactorIsSet_; }
  void set_CrunchFactorIsSet(bool value) override { CrunchFactorIsSet_ = value; }
  bool get_CrunchPathIsSet() override { return CrunchPathIsSet_; }
  void set_CrunchPathIsSet(bool value) override { CrunchPathIsSet_ = value; }
  CTimeSpan get_CrunchPathLength() override { return CrunchPathLength_; }
  // Also sets CrunchPathIsSet.
  void set_CrunchPathLength(const CTimeSpan& value) override {
    CrunchPathLength_ = value;
    CrunchPathIsSet_ = true;
  }

 private:
  bool CrunchFactorIsSet_ = false;
  CTimeSpan CrunchPathLength_;
  bool CrunchPathIsSet_ = false;
};

}  // namespace zelqo
