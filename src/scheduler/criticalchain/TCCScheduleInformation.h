// TCCScheduleInformation: the task schedule information of a critical-chain run. It can
// carry the task's make span of the first phase beside the base information; the run keeps
// that in the information's own make span and leaves this one empty.
//
// Lifetime: as TTaskScheduleInformation's.
#pragma once

#include "scheduler/core/TTaskScheduleInformation.h"

namespace zelqo {

class ICCScheduleInformation : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{C09660F5-0135-4527-990B-5732814451D1}");

  virtual TimeInterval get_Fase_0_MakeSpan() = 0;
  virtual void set_Fase_0_MakeSpan(const TimeInterval& value) = 0;

 protected:
  ~ICCScheduleInformation() = default;
};

class TCCScheduleInformation : public Implements<TTaskScheduleInformation, ICCScheduleInformation> {
 public:
  explicit TCCScheduleInformation(const CObject& identifier) : Implements(identifier) {}

  TimeInterval get_Fase_0_MakeSpan() override { return Fase_0_MakeSpan_; }
  void set_Fase_0_MakeSpan(const TimeInterval& value) override { Fase_0_MakeSpan_ = value; }

 private:
  TimeInterval Fase_0_MakeSpan_;
};

}  // namespace zelqo
