// The points of one graph line inside the visible time range, as the graph draws them: a
// step line (horizontal runs and vertical steps) or a polyline, and the shadow of either.
// The walks prepare the line's range first, so lazily computed lines cost only what shows.
//
//   PointArray p = StepLinePoints(*line, mapping, ypos, x1, x2);   // empty: nothing to draw
//
// Thread rules: the caller's; the line is prepared, so not while another thread reads it.
#pragma once

#include <cstdint>

#include "framework/drawing/PointArray.h"
#include "framework/system/CDateTime.h"
#include "projectmodel/AvailabilityInterfaces.h"

namespace zelqo::graph {

// Dates to x and units to y, as the graph maps them.
class GraphMapping {
 public:
  virtual CDateTime X2DateTime(int32_t x) = 0;
  virtual int32_t CalcX(const CDateTime& date) = 0;
  virtual int32_t CalcY(double units) = 0;

 protected:
  ~GraphMapping() = default;
};

// x1, x2: the time scale's x range shown; ypos: the y axis's x (the points' offset).
PointArray StepLinePoints(IGraphLine& line, GraphMapping& mapping, int32_t ypos, int32_t x1, int32_t x2);
PointArray PolylinePoints(IGraphLine& line, GraphMapping& mapping, int32_t ypos, int32_t x1, int32_t x2);
// The points moved by the offset, the first and last keeping their x.
PointArray ShadowPoints(const PointArray& points, int32_t offsetX, int32_t offsetY);

}  // namespace zelqo::graph
