/*
 * Changes an affine transform by handing one elementary step to Combine, which puts it before or
 * after the current one.
 */
#include "drawing/Matrix.h"

namespace zelqo {

void Matrix::Translate(float dx, float dy, bool append) { Combine(QTransform::fromTranslate(dx, dy), append); }
void Matrix::Scale(float sx, float sy, bool append) { Combine(QTransform::fromScale(sx, sy), append); }
void Matrix::Rotate(float degrees, bool append) { Combine(QTransform().rotate(degrees), append); }
void Matrix::Multiply(const Matrix& other, bool append) { Combine(other.Transform_, append); }

void Matrix::Invert() {
  bool invertible = false;
  // QTransform returns the identity when there is no inverse, so only the flag tells the failure.
  const QTransform inverse = Transform_.inverted(&invertible);
  if (!invertible) Check(GdiplusStatus::InvalidParameter);
  Transform_ = inverse;
}

}  // namespace zelqo
