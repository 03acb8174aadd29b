// A graph line over a real point list, for the graph's tests: stepped or not, and counting
// what it was asked to prepare.
//
// Test code only.
#pragma once

#include <initializer_list>
#include <utility>

#include "framework/system/BaseInterface.h"
#include "projectmodel/AvailabilityPointList.h"

namespace zelqo::graph::testing {

class FakeGraphLine : public Implements<TBaseInterfacedObject, IGraphLine> {
 public:
  FakeGraphLine(bool stepped, std::initializer_list<std::pair<CDateTime, double>> points) : Stepped_(stepped) {
    for (const auto& [date, units] : points) Points_->Add(date, units, AvailabilityPointFlags());
  }

  Ref<IAvailabilityPointList> get_Points() override { return Points_; }
  TimeInterval get_PreparedRange() override { return TimeInterval(); }
  bool get_RequiresPrepare() override { return RequiresPrepare; }
  CTimeSpan get_PrepareBlockSize() override { return CTimeSpan(); }
  void set_PrepareBlockSize(const CTimeSpan&) override {}
  bool IsStepped() override { return Stepped_; }
  bool PrepareDateRange(const TimeInterval&) override { return ++Prepared, true; }
  bool PrepareDateRange(const CDateTime& start, const CDateTime& stop) override {
    ++Prepared;
    PreparedStart = start;
    PreparedStop = stop;
    return true;
  }
  bool PrepareDate(const CDateTime&) override { return ++Prepared, true; }

  bool RequiresPrepare = false;
  int Prepared = 0;
  CDateTime PreparedStart;
  CDateTime PreparedStop;

 private:
  bool Stepped_;
  Ref<AvailabilityPointList> Points_ = MakeRef<AvailabilityPointList>();
};

}  // namespace zelqo::graph::testing
