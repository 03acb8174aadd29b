/*
 * Compares the points of step lines, polylines and shadows with fixed pixel coordinates. Each
 * table row gives a line's points, the axis offset and the visible x range; LineOf turns the
 * points into a FakeGraphLine, LinearMapping supplies a simple scale, and the result must equal
 * the row's list exactly, order and repeats included. The last two tests look at which dates a
 * line is asked to prepare and at how a shadow is displaced.
 */
#include "graph/GraphLinePoints.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "graph/testing/FakeGraphLine.h"

namespace zelqo::graph {
namespace {

using testing::FakeGraphLine;

const CDateTime Day0 = CDateTime::Create(2010, 1, 1);

// Rounds to the nearest tick, so part days such as 0.1 compare equal however they were reached.
CDateTime Day(double day) { return Day0.AddTicks(static_cast<int64_t>(std::llround(day * CTimeSpan::TicksPerDay))); }

// 10 px per day from Day0 at x 0; 20 px per unit up from y 180; CalcX adds ypos when positive.
class LinearMapping : public GraphMapping {
 public:
  explicit LinearMapping(int32_t ypos) : Ypos(ypos) {}
  // Takes no account of Ypos, so a round trip through CalcX shifts by it: with Ypos 30, x 1
  // becomes day 0.1 and comes back as 31.
  CDateTime X2DateTime(int32_t x) override { return Day(x / 10.0); }
  int32_t CalcX(const CDateTime& date) override {
    // Multiplying before dividing keeps part days: day 0.1 gives 1, where dividing first would
    // give 0.
    return static_cast<int32_t>((date - Day0).Ticks() * 10 / CTimeSpan::TicksPerDay) + (Ypos > 0 ? Ypos : 0);
  }
  int32_t CalcY(double units) override { return 180 - static_cast<int32_t>(20 * units); }
  int32_t Ypos;
};

struct LineCase {
  const char* name;
  std::vector<std::pair<double, double>> points;  // (day, units)
  int32_t ypos;
  int32_t x1;
  int32_t x2;
  PointArray expected;
};

Ref<FakeGraphLine> LineOf(bool stepped, const std::vector<std::pair<double, double>>& points) {
  Ref<FakeGraphLine> line = MakeRef<FakeGraphLine>(stepped, std::initializer_list<std::pair<CDateTime, double>>{});
  for (const auto& [day, units] : points) line->get_Points()->Add(Day(day), units, AvailabilityPointFlags());
  return line;
}

// A step line enters at x1 with the units of the last point at or before it, and holds its last
// units up to x2. Without such a point it begins at the first point inside the range, which then
// appears twice.
TEST(GraphLinePoints, StepLines) {
  // y(1) = 160, y(2) = 140, y(3) = 120; the visible range runs from x1 to x2 (days x / 10).
  const LineCase cases[] = {
      {"a point before the range and one inside", {{-2, 2}, {5, 3}}, 0, 1, 100, {{1, 140}, {50, 140}, {50, 120}, {100, 120}}},
      {"the same with room for the y axis", {{-2, 2}, {5, 3}}, 30, 1, 100, {{31, 140}, {80, 140}, {80, 120}, {130, 120}}},
      {"no point at or before the start: from the first point", {{3, 1}, {6, 2}}, 0, 1, 100,
       {{30, 160}, {30, 160}, {60, 160}, {60, 140}, {100, 140}}},
      {"a point after the range is not drawn", {{-2, 2}, {20, 3}}, 0, 1, 100, {{1, 140}, {100, 140}}},
      {"the only point after the range: nothing", {{20, 2}}, 0, 1, 100, {}},
      {"no points: nothing", {}, 0, 1, 100, {}},
      {"one column: the step at that x", {{-2, 2}, {5, 3}}, 0, 50, 50, {{50, 140}, {50, 120}}},
      {"one column without a point before it: nothing", {{6, 2}, {8, 3}}, 0, 50, 50, {}},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.name);
    LinearMapping mapping(c.ypos);
    Ref<FakeGraphLine> line = LineOf(true, c.points);
    EXPECT_EQ(StepLinePoints(*line, mapping, c.ypos, c.x1, c.x2), c.expected);
  }
}

// Unlike a step line, a polyline is not cut at x1 or x2: a segment crossing an edge keeps its real
// end point, as with x -10 and x 200 below. Only past its last point is it extended, level, to x2.
TEST(GraphLinePoints, Polylines) {
  const LineCase cases[] = {
      {"the start on a point", {{2, 1}, {4, 2}, {6, 1}}, 0, 20, 100, {{20, 160}, {40, 140}, {60, 160}, {100, 160}}},
      {"the start before the first point", {{3, 1}, {5, 2}, {20, 3}}, 0, 1, 100, {{30, 160}, {50, 140}, {200, 120}}},
      {"the start after the last point", {{-5, 1}, {-2, 2}}, 0, 1, 100, {{-20, 140}, {100, 140}}},
      {"the start between two points", {{-1, 1}, {5, 2}}, 0, 1, 100, {{-10, 160}, {50, 140}, {100, 140}}},
      {"the start on the last point", {{-1, 1}, {2, 2}}, 0, 20, 100, {{20, 140}, {100, 140}}},
      {"a single point inside the range", {{3, 1}}, 0, 1, 100, {{30, 160}, {100, 160}}},
      {"a single point after the range: nothing", {{20, 1}}, 0, 1, 100, {}},
      {"no points: nothing", {}, 0, 1, 100, {}},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.name);
    LinearMapping mapping(c.ypos);
    Ref<FakeGraphLine> line = LineOf(false, c.points);
    EXPECT_EQ(PolylinePoints(*line, mapping, c.ypos, c.x1, c.x2), c.expected);
  }
}

TEST(GraphLinePoints, OnlyTheVisibleRangeIsPrepared) {
  LinearMapping mapping(0);
  Ref<FakeGraphLine> stepped = LineOf(true, {{-2, 2}});
  StepLinePoints(*stepped, mapping, 0, 1, 100);
  EXPECT_EQ(stepped->Prepared, 0) << "a step line prepares only when it asks for it";
  stepped->RequiresPrepare = true;
  StepLinePoints(*stepped, mapping, 0, 1, 100);
  // Prepared counts calls and is not reset, so 1 means that the first walk added nothing. The
  // dates below are x1 = 1 and x2 = 100 mapped back to days 0.1 and 10.
  EXPECT_EQ(stepped->Prepared, 1);
  EXPECT_EQ(stepped->PreparedStart, Day(0.1));
  EXPECT_EQ(stepped->PreparedStop, Day(10));
  Ref<FakeGraphLine> poly = LineOf(false, {{-2, 2}});
  PolylinePoints(*poly, mapping, 0, 1, 100);
  EXPECT_EQ(poly->Prepared, 1) << "a polyline always prepares its range";
}

TEST(GraphLinePoints, TheShadowKeepsTheEndsX) {
  // The middle point moves by 3 both ways, while the ends move only down: x 0 and 20 stay, y
  // becomes 3 and 23.
  EXPECT_EQ(ShadowPoints({{0, 0}, {10, 10}, {20, 20}}, 3, 3), (PointArray{{0, 3}, {13, 13}, {20, 23}}));
  EXPECT_TRUE(ShadowPoints({}, 3, 3).empty());
}

}  // namespace
}  // namespace zelqo::graph
