// CBrush and its kinds: SolidBrush (one colour) and TextureBrush (an image, tiled as its wrap
// mode says). Plain objects owned by whoever made them; Brushes::White and
// SystemBrushes::Control are shared and must not be deleted.
//
//   SolidBrush red(CColor::Red());
//   graphics->FillRectangle(red, CRectangle::Create(0, 0, 10, 10));
#pragma once

#include <QBrush>
#include <QTransform>

#include <memory>

#include "drawing/GdiplusObject.h"
#include "drawing/Matrix.h"
#include "framework/drawing/CColor.h"
#include "framework/drawing/WrapMode.h"
#include "framework/resources/CBitmap.h"

namespace zelqo {

class CBrush : public GdiplusObject {
 public:
  // How the brush paints, in Qt's terms.
  virtual QBrush ToQBrush() const = 0;
  // The area outside which the brush paints nothing (a clamped texture); empty: everywhere.
  virtual QRectF PaintedArea() const { return QRectF(); }

 protected:
  CBrush() = default;
};

class SolidBrush : public CBrush {
 public:
  // The fill colour is the colour's ARGB value.
  explicit SolidBrush(const CColor& color) : Argb_(color.ToArgb()) {}
  // immutable marks a shared brush; nothing reads it.
  SolidBrush(const CColor& color, bool immutable) : Argb_(color.ToArgb()), Immutable_(immutable) {}

  // Built with the signed FromArgb.
  CColor Color() const noexcept { return CColor::FromArgb(Argb_); }
  void SetColor(const CColor& color) noexcept { Argb_ = color.ToArgb(); }
  QBrush ToQBrush() const override;

 private:
  int32_t Argb_;
  bool Immutable_ = false;
};

class TextureBrush : public CBrush {
 public:
  // Takes its own copy of the image's pixels, so the image may change or go afterwards.
  TextureBrush(const CImage& image, WrapMode wrapMode = WrapMode::Tile);

  WrapMode GetWrapMode() const noexcept { return WrapMode_; }
  // A new Matrix holding a copy of the brush's transform.
  std::unique_ptr<Matrix> Transform() const { return std::make_unique<Matrix>(Transform_); }
  void SetTransform(const Matrix& matrix) { Transform_ = matrix.ToQTransform(); }
  QBrush ToQBrush() const override;
  QRectF PaintedArea() const override;

 private:
  QImage Tile_;  // the image, or the mirrored 2 x 2 image of a flip mode
  QSize ImageSize_;
  WrapMode WrapMode_;
  QTransform Transform_;
};

}  // namespace zelqo
