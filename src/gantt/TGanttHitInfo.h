// TGanttHitInfo: what the chart's hit test found at a point: the bar (or none), the row, the
// position bits and the dependency line. The chart fills it through the class's setters.
//
// Two hit infos are equal when they hold equal bars (IGanttBar::Equals), wherever the points
// lie; a hit info without a bar equals nothing.
//
// Lifetime: reference-counted; holds its bar and line. Thread rules: GUI thread only.
#pragma once

#include "gantt/GanttHitIntf.h"

namespace zelqo {

class TGanttHitInfo : public Implements<TBaseInterfacedObject, IGanttHitInfo> {
 public:
  explicit TGanttHitInfo(CPoint location) : Location_(location) {}

  Ref<IGanttBar> get_Bar() override { return Bar_; }
  void set_Bar(const Ref<IGanttBar>& value) { Bar_ = value; }
  CPoint get_Location() override { return Location_; }
  HitPositionFlags get_Position() override { return Position_; }
  void set_Position(HitPositionFlags value) { Position_ = value; }
  int32_t get_Row() override { return Row_; }
  void set_Row(int32_t value) { Row_ = value; }
  Ref<IPredecessorLineInfo> get_PredecessorLine() const { return PredecessorLine_; }
  void set_PredecessorLine(const Ref<IPredecessorLineInfo>& value) { PredecessorLine_ = value; }

  bool Equals(const CObject& other) override;

 private:
  Ref<IGanttBar> Bar_;
  CPoint Location_;
  HitPositionFlags Position_;
  int32_t Row_ = -1;
  Ref<IPredecessorLineInfo> PredecessorLine_;
};

}  // namespace zelqo
