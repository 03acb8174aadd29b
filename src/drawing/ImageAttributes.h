// ImageAttributes: how DrawImage changes an image's pixels: a colour key (pixels whose red,
// green and blue lie in [low, high] become transparent), a 5 x 5 colour matrix (channels
// multiplied; a matrix that only scales alpha becomes the painter's opacity) and a wrap
// mode, which only decides how a scaled image samples its edges. A plain object owned by
// whoever made it.
#pragma once

#include <QImage>

#include <array>
#include <optional>

#include "drawing/GdiplusObject.h"
#include "framework/drawing/CColor.h"
#include "framework/drawing/WrapMode.h"

namespace zelqo {

// Row-vector convention, as GDI+'s: [r g b a 1] × matrix.
using ColorMatrix = std::array<std::array<float, 5>, 5>;

ColorMatrix IdentityColorMatrix();

class ImageAttributes : public GdiplusObject {
 public:
  // The border colour is Black and there is no clamping.
  void SetWrapMode(WrapMode mode) { WrapMode_ = mode; }
  WrapMode GetWrapMode() const noexcept { return WrapMode_; }
  void SetColorKey(const CColor& low, const CColor& high) { Key_ = Range{low, high}; }
  void ClearColorKey() { Key_.reset(); }
  void SetColorMatrix(const ColorMatrix& matrix) { Matrix_ = matrix; }
  void ClearColorMatrix() { Matrix_.reset(); }

  // The alpha factor of a matrix that is the identity but for element (3, 3), else 1.
  float Opacity() const;
  // The image with the colour key and any matrix other than a pure alpha scaling applied;
  // the image itself when neither is set.
  QImage Apply(const QImage& image) const;

 private:
  struct Range {
    CColor Low, High;
  };
  bool IsAlphaScaling() const;

  WrapMode WrapMode_ = WrapMode::Tile;
  std::optional<Range> Key_;
  std::optional<ColorMatrix> Matrix_;
};

}  // namespace zelqo
