// TDBRTaskInformation: the task schedule information of a drum-buffer-rope run. Beside the
// base information it keeps the window in which the task is estimated to run, its load
// factor, and the lengths of the longest chains of predecessors and of successors (without
// the task itself), each with a flag that says it was computed.
//
// Lifetime: as TTaskScheduleInformation's.
#pragma once

#include "projectmodel/DBRInterfaces.h"
#include "scheduler/core/TTaskScheduleInformation.h"

namespace zelqo {

class TDBRTaskInformation : public Implements<TTaskScheduleInformation, IDBRTaskInformation> {
 public:
  explicit TDBRTaskInformation(const CObject& identifier) : Implements(identifier) {}

  // The empty interval until estimated.
  TimeInterval get_EstimatedScheduleWindow() override { return EstimatedScheduleWindow_; }
  void set_EstimatedScheduleWindow(const TimeInterval& value) override { EstimatedScheduleWindow_ = value; }
  double get_LoadFactor() override { return LoadFactor_; }
  void set_LoadFactor(double value) override { LoadFactor_ = value; }
  CTimeSpan get_PredecessorLength() override { return PredecessorLength_; }
  void set_PredecessorLength(const CTimeSpan& value) override { PredecessorLength_ = value; }
  bool get_PredecessorLengthSet() override { return PredecessorLengthSet_; }
  void set_PredecessorLengthSet(bool value) override { PredecessorLengthSet_ = value; }
  CTimeSpan get_SuccessorLength() override { return SuccessorLength_; }
  void set_SuccessorLength(const CTimeSpan& value) override { SuccessorLength_ = value; }
  bool get_SuccessorLengthSet() override { return SuccessorLengthSet_; }
  void set_SuccessorLengthSet(bool value) override { SuccessorLengthSet_ = value; }

 private:
  TimeInterval EstimatedScheduleWindow_;
  double LoadFactor_ = 0.0;
  bool PredecessorLengthSet_ = false;
  CTimeSpan PredecessorLength_;
  bool SuccessorLengthSet_ = false;
  CTimeSpan SuccessorLength_;
};

}  // namespace zelqo
