/*
 * Recolours images by an optional colour key and an optional 5x5 matrix. A matrix that only scales
 * alpha is left out of Apply and reported by Opacity instead, so the caller has to use both.
 */
#include "drawing/ImageAttributes.h"

#include <algorithm>

namespace zelqo {

ColorMatrix IdentityColorMatrix() {
  ColorMatrix m{};
  for (int i = 0; i < 5; ++i) m[i][i] = 1.0f;
  return m;
}

bool ImageAttributes::IsAlphaScaling() const {
  if (!Matrix_) return true;
  ColorMatrix m = *Matrix_;
  // Neutralises the alpha factor, so any other difference from identity makes the matrix general.
  m[3][3] = 1.0f;
  return m == IdentityColorMatrix();
}

float ImageAttributes::Opacity() const { return Matrix_ && IsAlphaScaling() ? (*Matrix_)[3][3] : 1.0f; }

QImage ImageAttributes::Apply(const QImage& image) const {
  const bool general = !IsAlphaScaling();
  if (!Key_ && !general) return image;
  // Straight, not premultiplied, alpha, so the key and matrix see the true colours.
  QImage out = image.convertToFormat(QImage::Format_ARGB32);
  auto inRange = [this](QRgb p) {
    auto within = [](int v, int lo, int hi) { return lo <= v && v <= hi; };
    return within(qRed(p), Key_->Low.GetR(), Key_->High.GetR()) &&
           within(qGreen(p), Key_->Low.GetG(), Key_->High.GetG()) &&
           within(qBlue(p), Key_->Low.GetB(), Key_->High.GetB());
  };
  for (int y = 0; y < out.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < out.width(); ++x) {
      QRgb& p = line[x];
      // The key is tested on the original colour, ignoring alpha; a match becomes transparent and
      // skips the matrix.
      if (Key_ && inRange(p)) {
        p = 0;
        continue;
      }
      if (!general) continue;
      const float in[5] = {qRed(p) / 255.0f, qGreen(p) / 255.0f, qBlue(p) / 255.0f, qAlpha(p) / 255.0f, 1.0f};
      int c[4];
      for (int j = 0; j < 4; ++j) {
        float v = 0;
        // Row i is the input, column j the output; the fifth input is 1, so row 4 adds an offset.
        // With 0.5 there and nothing else, v * 255 + 0.5 gives 128.
        for (int i = 0; i < 5; ++i) v += in[i] * (*Matrix_)[i][j];
        c[j] = std::clamp(static_cast<int>(v * 255.0f + 0.5f), 0, 255);
      }
      p = qRgba(c[0], c[1], c[2], c[3]);
    }
  }
  return out;
}

}  // namespace zelqo
