/*
 * Checks the path's frozen points, the shared brushes, a brush's colour and the matrix's order of
 * operations. Each test builds its own objects, apart from the shared brushes and system colours.
 */
#include "drawing/GraphicsPath.h"

#include <gtest/gtest.h>

#include "drawing/DrawingCache.h"
#include "drawing/Brush.h"
#include "drawing/Matrix.h"
#include "drawing/SystemColors.h"
#include "framework/system/CException.h"

namespace zelqo {
namespace {

TEST(GraphicsPath, PathPointsKeepTheirFirstReading) {
  GraphicsPath path;
  const CPoint first[] = {{0, 0}, {5, 0}};
  path.AddLines(first);
  const PointArray before = path.PathPoints();
  const CPoint more[] = {{5, 5}, {0, 5}};
  // Joins the first two points, so the path now has four while the kept reading still has two.
  path.AddLines(more);
  EXPECT_EQ(path.PathPoints(), before);
  EXPECT_EQ(before, (PointArray{{0, 0}, {5, 0}}));
  EXPECT_EQ(path.PointCount(), 4);
  EXPECT_EQ(path.GetBounds(), CRectangle::Create(0, 0, 5, 5));
}

TEST(SharedBrushes, WhiteIsCachedAndControlIsTheSystemColour) {
  SolidBrush& white = Brushes::White();
  EXPECT_EQ(&white, &Brushes::White());
  EXPECT_EQ(white.Color(), CColor::FromArgb(static_cast<int32_t>(0xFFFFFFFFu)));
  EXPECT_EQ(SystemBrushes::Control().Color().ToArgb(), SystemColors::Control().ToArgb());
}

TEST(SolidBrush, ItsColourReadsBackWithTheSignedOverload) {
  SolidBrush brush(CColor::FromArgb(0xFF112233u));
  EXPECT_EQ(brush.Color(), CColor::FromArgb(static_cast<int32_t>(0xFF112233u)));
  // The same bits through the unsigned overload compare unequal, so the choice of overload matters
  // when comparing colours.
  EXPECT_NE(brush.Color(), CColor::FromArgb(0xFF112233u));
}

TEST(Matrix, OperationsComposeAndAMatrixWithoutInverseIsRefused) {
  Matrix m;
  m.Translate(10, 0);
  m.Scale(2, 2);  // prepended: scales before the translation
  // (1, 1) scales to (2, 2) and then moves to (12, 2); the other order would give (22, 2).
  EXPECT_EQ(m.ToQTransform().map(QPointF(1, 1)), QPointF(12, 2));
  Matrix flat(0, 0, 0, 0, 0, 0);
  EXPECT_THROW(flat.Invert(), ArgumentException);
  // The status is stored before the exception is raised, so it can still be read afterwards.
  EXPECT_EQ(flat.GetLastStatus(), GdiplusStatus::InvalidParameter);
}

}  // namespace
}  // namespace zelqo
