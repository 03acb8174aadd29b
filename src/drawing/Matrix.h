// Matrix: an affine transform (m11, m12, m21, m22, dx, dy), over a QTransform. A plain
// object owned by whoever made it.
#pragma once

#include <QTransform>

#include "drawing/GdiplusObject.h"

namespace zelqo {

class Matrix : public GdiplusObject {
 public:
  // The identity.
  Matrix() = default;
  Matrix(float m11, float m12, float m21, float m22, float dx, float dy) : Transform_(m11, m12, m21, m22, dx, dy) {}
  explicit Matrix(const QTransform& transform) : Transform_(transform) {}

  const QTransform& ToQTransform() const noexcept { return Transform_; }
  bool IsIdentity() const { return Transform_.isIdentity(); }
  float OffsetX() const { return static_cast<float>(Transform_.dx()); }
  float OffsetY() const { return static_cast<float>(Transform_.dy()); }
  // Each applies after the current transform (GDI+'s MatrixOrderAppend) or before it (the
  // default, MatrixOrderPrepend).
  void Translate(float dx, float dy, bool append = false);
  void Scale(float sx, float sy, bool append = false);
  void Rotate(float degrees, bool append = false);
  void Multiply(const Matrix& other, bool append = false);
  // InvalidParameter for a matrix without inverse.
  void Invert();
  void Reset() { Transform_.reset(); }

 private:
  void Combine(const QTransform& step, bool append) { Transform_ = append ? Transform_ * step : step * Transform_; }

  QTransform Transform_;
};

}  // namespace zelqo
