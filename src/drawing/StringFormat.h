// StringFormat: how DrawString and MeasureString lay text out in a rectangle: the
// alignment along each axis and the GDI+ format flags (NoWrap, NoClip, ...). A plain object
// owned by whoever made it.
#pragma once

#include <cstdint>

#include "drawing/GdiplusObject.h"
#include "framework/drawing/StringAlignmentFlag.h"

namespace zelqo {

class StringFormat : public GdiplusObject {
 public:
  // The GDI+ flags this layer honours.
  static constexpr int32_t FlagsNoWrap = 0x1000;
  static constexpr int32_t FlagsNoClip = 0x4000;

  StringFormat() = default;
  explicit StringFormat(int32_t formatFlags) : FormatFlags_(formatFlags) {}

  StringAlignmentFlag Alignment() const noexcept { return Alignment_; }
  void SetAlignment(StringAlignmentFlag value) noexcept { Alignment_ = value; }
  StringAlignmentFlag LineAlignment() const noexcept { return LineAlignment_; }
  void SetLineAlignment(StringAlignmentFlag value) noexcept { LineAlignment_ = value; }
  int32_t FormatFlags() const noexcept { return FormatFlags_; }
  void SetFormatFlags(int32_t value) noexcept { FormatFlags_ = value; }

 private:
  StringAlignmentFlag Alignment_ = StringAlignment_Near;
  StringAlignmentFlag LineAlignment_ = StringAlignment_Near;
  int32_t FormatFlags_ = 0;
};

}  // namespace zelqo
