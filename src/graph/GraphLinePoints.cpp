/*
 * Turns a line's availability points into the client pixels that the painter joins up. Both
 * builders take an x range counted from the y axis, map it to dates and prepare the line for them,
 * and only then open a reader, so that it sees the prepared points. The shadow is derived from the
 * finished pixels.
 */
#include "graph/GraphLinePoints.h"

#include <algorithm>

#include "projectmodel/AvailabilityPointReader.h"

namespace zelqo::graph {

// Units hold until the next point, so a change gives two pixels at one x. With 20 px units and
// baseline 180, 2 units rising to 3 at x gives (left,140), (x,140), (x,120), (right,120).
PointArray StepLinePoints(IGraphLine& line, GraphMapping& mapping, int32_t ypos, int32_t x1, int32_t x2) {
  PointArray points;
  CDateTime t1 = mapping.X2DateTime(x1);
  const bool prepare = line.get_RequiresPrepare();
  Ref<IAvailabilityPointList> list = line.get_Points();
  if (x1 == x2 && list->Count() > 1) {
    if (prepare) line.PrepareDate(t1);
    AvailabilityPointReader reader(line.get_Points().get());
    const int32_t i = reader.FindDateIndex(t1);
    // The vertical step needs a point before t1 and one at or after it.
    if (i < 1 || i > reader.Count() - 1) return points;
    points.push_back(CPoint{ypos + x1, mapping.CalcY(reader[i - 1]->get_Units())});
    points.push_back(CPoint{ypos + x1, mapping.CalcY(reader[i]->get_Units())});
    return points;
  }
  const CDateTime t2 = mapping.X2DateTime(x2);
  if (prepare) line.PrepareDateRange(t1, t2);
  AvailabilityPointReader reader(line.get_Points().get());
  const int32_t count = reader.Count();
  if (count == 0) return points;
  // Without a point at or before t1 the line starts at the first point.
  int32_t i = std::max(reader.FindDateIndex(t1), 0);
  double units = reader[i]->get_Units();
  if (reader[i]->get_DateTime() < t1) {
    points.push_back(CPoint{ypos + x1, mapping.CalcY(units)});
    ++i;
  }
  for (; i < count; ++i) {
    ReadPoint point = reader[i];
    if (point->get_DateTime() > t2) break;
    const int32_t x = mapping.CalcX(point->get_DateTime());
    // If the line starts at this point, units already holds its value, so the same pixel is added
    // twice and no vertical step appears.
    points.push_back(CPoint{x, mapping.CalcY(units)});
    units = point->get_Units();
    points.push_back(CPoint{x, mapping.CalcY(units)});
  }
  if (!points.empty() && points.back().X < x2 + ypos) points.push_back(CPoint{x2 + ypos, mapping.CalcY(units)});
  return points;
}

// Takes in the neighbours just outside the range, so the edge segments keep their slope; the
// painter's clip trims them. For points on days 1, 5 and 9 and a range from day 3 to 7, Find gives
// 1, the walk starts at 0 and all three are returned.
PointArray PolylinePoints(IGraphLine& line, GraphMapping& mapping, int32_t ypos, int32_t x1, int32_t x2) {
  PointArray points;
  if (line.get_Points()->Count() == 0) return points;
  CDateTime t1 = mapping.X2DateTime(x1);
  const CDateTime t2 = mapping.X2DateTime(x2);
  line.PrepareDateRange(t1, t2);
  AvailabilityPointReader reader(line.get_Points().get());
  const int32_t count = reader.Count();
  if (count == 0) return points;
  auto at = [&](int32_t index) {
    ReadPoint point = reader[index];
    return CPoint{mapping.CalcX(point->get_DateTime()), mapping.CalcY(point->get_Units())};
  };
  int32_t index = 0;
  const bool found = reader.Find(t1, index);
  int32_t current;
  if (found) {
    current = index;
  } else if (index == count) {
    // All points lie before the range: the last units run on flat to the right edge.
    const CPoint last = at(count - 1);
    return PointArray{last, CPoint{x2 + ypos, last.Y}};
  } else if (index == 0) {
    current = 0;
    const CDateTime first = reader[0]->get_DateTime();
    if (first > t1) t1 = first;
    if (t1 >= t2) return points;
  } else {
    current = index - 1;
  }
  while (true) {
    points.push_back(at(current));
    // No next point: the line runs on at the last units to the right edge.
    if (current == count - 1) {
      points.push_back(CPoint{x2 + ypos, points.back().Y});
      return points;
    }
    const int32_t next = current + 1;
    if (reader[next]->get_DateTime() >= t2) {
      points.push_back(at(next));
      return points;
    }
    if (next == count - 1) {
      points.push_back(at(next));
      points.push_back(CPoint{x2 + ypos, points.back().Y});
      return points;
    }
    current = next;
  }
}

// The ends keep their x, so the shadow spans the same width as the line. With offsets of 3,
// (31,140), (100,140), (100,120), (199,120) becomes (31,143), (103,143), (103,123), (199,123).
PointArray ShadowPoints(const PointArray& points, int32_t offsetX, int32_t offsetY) {
  PointArray shadow;
  shadow.reserve(points.size());
  for (size_t i = 0; i < points.size(); ++i) {
    const bool end = i == 0 || i + 1 == points.size();
    shadow.push_back(CPoint{end ? points[i].X : points[i].X + offsetX, points[i].Y + offsetY});
  }
  return shadow;
}

}  // namespace zelqo::graph
