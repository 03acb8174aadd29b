/*
 * Checks the edge rules of integer rectangles and the rounding of floating sizes to integer ones.
 * Most tests run a table of cases through one loop and stream the inputs or a label, so a failure
 * tells which row broke. Expected rectangles are written as position and size, not as edges.
 */
#include "framework/drawing/CRectangle.h"

#include <gtest/gtest.h>

#include "framework/system/CException.h"

namespace zelqo {
namespace {

CRectangle R(int32_t x, int32_t y, int32_t w, int32_t h) { return CRectangle::Create(x, y, w, h); }

TEST(CRectangle, ContainsTheLeftAndTopEdgesOnly) {
  const CRectangle r = R(0, 0, 10, 10);
  const struct {
    int32_t x, y;
    bool inside;
  } cases[] = {{0, 0, true}, {9, 9, true}, {10, 10, false}, {10, 0, false}, {0, 10, false}, {-1, 5, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(r.Contains(c.x, c.y), c.inside) << c.x << "," << c.y;
    EXPECT_EQ(r.Contains(CPoint::Create(c.x, c.y)), c.inside) << c.x << "," << c.y;
  }
  EXPECT_TRUE(r.Contains(R(0, 0, 10, 10)));
  // The right edge is 1 + 10 = 11, past 10, while the bottom edge 1 + 9 = 10 still fits, so the
  // width alone decides.
  EXPECT_FALSE(r.Contains(R(1, 1, 10, 9)));
}

TEST(CRectangle, IntersectionOfTouchingOverlappingAndDisjointRectangles) {
  const struct {
    const char* what;
    CRectangle a, b;
    bool intersects;
    CRectangle intersection;
  } cases[] = {
      {"touching at x = 10", R(0, 0, 10, 10), R(10, 0, 5, 5), false, R(10, 0, 0, 5)},
      {"overlapping", R(0, 0, 10, 10), R(5, 5, 10, 10), true, R(5, 5, 5, 5)},
      {"disjoint", R(0, 0, 10, 10), R(20, 20, 5, 5), false, R(0, 0, 0, 0)},
      {"inside", R(0, 0, 10, 10), R(2, 3, 4, 5), true, R(2, 3, 4, 5)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.a.IntersectsWith(c.b), c.intersects) << c.what;
    // Intersect overwrites its own object, so it works on a copy of the constant table row.
    CRectangle i = c.a;
    i.Intersect(c.b);
    EXPECT_EQ(i, c.intersection) << c.what;
  }
}

TEST(CRectangle, EmptyMeansWidthOrHeightBelowOne) {
  const struct {
    CRectangle r;
    bool empty;
  } cases[] = {{R(5, 5, 0, 10), true}, {R(5, 5, 10, -1), true}, {R(-5, -5, 3, 3), false}, {CRectangle::Empty(), true}};
  for (const auto& c : cases) EXPECT_EQ(c.r.IsEmpty(), c.empty) << c.r.X() << "," << c.r.Y() << "," << c.r.Width() << "," << c.r.Height();
}

TEST(CRectangle, InflateOffsetUnionAndEdges) {
  CRectangle r = R(10, 10, 4, 4);
  // Each side moves outward: x is 10 - 2 = 8 and the width 4 + 2 * 2 = 8; y is 10 - 1 = 9 and the
  // height 4 + 2 * 1 = 6.
  r.Inflate(2, 1);
  EXPECT_EQ(r, R(8, 9, 8, 6));
  r.Offset(-8, 1);
  EXPECT_EQ(r, R(0, 10, 8, 6));
  EXPECT_EQ(r.Right(), 8);
  EXPECT_EQ(r.Bottom(), 16);
  // The edges are left 0, top -1, right max(2, 6) = 6 and bottom max(2, 0) = 2, hence a height of
  // 3.
  EXPECT_EQ(CRectangle::Union(R(0, 0, 2, 2), R(5, -1, 1, 1)), R(0, -1, 6, 3));
  EXPECT_EQ(CRectangle::FromLTRB(1, 2, 4, 8), R(1, 2, 3, 6));
}

TEST(CSize, CeilingAndTruncateOfAFloatingSize) {
  const struct {
    float w, h;
    CSize ceiling, truncated;
  } cases[] = {
      {2.1f, 3.0f, CSize::Create(3, 3), CSize::Create(2, 3)},
      {2.9f, -1.5f, CSize::Create(3, -1), CSize::Create(2, -1)},
      {0.0f, -0.2f, CSize::Create(0, 0), CSize::Create(0, 0)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CSize::Ceiling(CSizeF::Create(c.w, c.h)), c.ceiling) << c.w << "," << c.h;
    EXPECT_EQ(CSize::Truncate(CSizeF::Create(c.w, c.h)), c.truncated) << c.w << "," << c.h;
  }
  // 3e10 lies beyond the 32-bit range, which Ceiling reports by raising.
  EXPECT_THROW(CSize::Ceiling(CSizeF::Create(3e10f, 0)), OverflowException);
}

}  // namespace
}  // namespace zelqo
