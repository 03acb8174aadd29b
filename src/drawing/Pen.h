// Pen: how lines and outlines are drawn: colour, width in world units, dash style,
// alignment and the caps at both ends (flat by default, as GDI+ draws). A plain object owned
// by whoever made it.
#pragma once

#include "drawing/GdiplusObject.h"
#include "framework/drawing/CColor.h"
#include "framework/drawing/DashStyle.h"
#include "framework/drawing/LineCap.h"
#include "framework/drawing/PenAlignment.h"

namespace zelqo {

class Pen : public GdiplusObject {
 public:
  explicit Pen(uint32_t argb, float width = 1.0f) : Argb_(argb), Width_(width) {}
  explicit Pen(const CColor& color, float width = 1.0f) : Pen(static_cast<uint32_t>(color.ToArgb()), width) {}

  CColor Color() const noexcept { return CColor::FromArgb(static_cast<int32_t>(Argb_)); }
  void SetColor(const CColor& color) noexcept { Argb_ = static_cast<uint32_t>(color.ToArgb()); }
  float Width() const noexcept { return Width_; }
  void SetWidth(float width) noexcept { Width_ = width; }
  zelqo::DashStyle DashStyle() const noexcept { return DashStyle_; }
  void SetDashStyle(zelqo::DashStyle style) noexcept { DashStyle_ = style; }
  PenAlignment Alignment() const noexcept { return Alignment_; }
  void SetAlignment(PenAlignment alignment) noexcept { Alignment_ = alignment; }
  LineCap StartCap() const noexcept { return StartCap_; }
  void SetStartCap(LineCap cap) noexcept { StartCap_ = cap; }
  LineCap EndCap() const noexcept { return EndCap_; }
  void SetEndCap(LineCap cap) noexcept { EndCap_ = cap; }

 private:
  uint32_t Argb_;
  float Width_;
  zelqo::DashStyle DashStyle_ = zelqo::DashStyle::Solid;
  PenAlignment Alignment_ = PenAlignment::Center;
  LineCap StartCap_ = LineCap::Flat;
  LineCap EndCap_ = LineCap::Flat;
};

}  // namespace zelqo
