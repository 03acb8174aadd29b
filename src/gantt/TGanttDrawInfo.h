// TGanttDrawInfo: the range of rows one paint pass of the chart draws, with its graphics,
// clip rectangle and the content y of the first row. The chart fills one per paint.
//
// Lifetime: reference-counted; lives for one paint, during which its graphics (not owned)
// exists. Thread rules: GUI thread only.
#pragma once

#include "gantt/GanttRowIntf.h"

namespace zelqo {

class TGanttDrawInfo : public Implements<TBaseInterfacedObject, IGanttDrawInfo> {
 public:
  CRectangle get_ClipRectangle() override { return ClipRectangle_; }
  void set_ClipRectangle(const CRectangle& value) override { ClipRectangle_ = value; }
  int32_t get_FirstRow() override { return FirstRow_; }
  void set_FirstRow(int32_t value) override { FirstRow_ = value; }
  CGraphics* get_Graphics() override { return Graphics_; }
  void set_Graphics(CGraphics* value) override { Graphics_ = value; }
  int32_t get_LastRow() override { return LastRow_; }
  void set_LastRow(int32_t value) override { LastRow_ = value; }
  int32_t get_TopRowPosition() override { return TopRowPosition_; }
  void set_TopRowPosition(int32_t value) override { TopRowPosition_ = value; }

 private:
  CRectangle ClipRectangle_;
  int32_t FirstRow_ = 0;
  int32_t LastRow_ = 0;
  CGraphics* Graphics_ = nullptr;
  int32_t TopRowPosition_ = 0;
};

}  // namespace zelqo
