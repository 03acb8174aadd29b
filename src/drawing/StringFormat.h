// StringFormat: how DrawString and MeasureString lay text out in a rectangle: the
// alignment along each axis, the GDI+ format flags (NoWrap, NoClip, ...) and the trimming of
// a line too long for its rectangle (GDI+'s StringTrimming; this layer honours None and
// EllipsisCharacter). A plain object owned by whoever made it.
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

  // GDI+'s StringTrimming values this layer honours.
  static constexpr int32_t TrimmingNone = 0;
  static constexpr int32_t TrimmingEllipsisCharacter = 3;
  int32_t Trimming() const noexcept { return Trimming_; }
  void SetTrimming(int32_t value) noexcept { Trimming_ = value; }

 private:
  StringAlignmentFlag Alignment_ = StringAlignment_Near;
  StringAlignmentFlag LineAlignment_ = StringAlignment_Near;
  int32_t FormatFlags_ = 0;
  int32_t Trimming_ = TrimmingNone;
};

}  // namespace zelqo
