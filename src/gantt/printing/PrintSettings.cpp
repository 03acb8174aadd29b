/*
 * Keeps the print settings consistent as they change. Page lengths go through the owning printer's
 * current units on each read and write. In the scale-to-fit setters, a changed page request puts
 * both scales back to 100, a changed scale drops both requests, and either change resets the
 * printer's print range.
 */
#include "gantt/printing/PrintSettings.h"

#include <algorithm>

#include "gantt/printing/TZelqoPrinter.h"

namespace zelqo {

namespace {

// Limits of the step, the minimum and the scales, in percent.
constexpr int32_t SmallestStep = 5;
constexpr int32_t LargestStep = 50;
constexpr int32_t SmallestScale = 5;
constexpr int32_t LargestMinimum = 100;

}  // namespace

int32_t MulDiv(int64_t a, int64_t b, int64_t c) {
  if (c == 0) return 0;
  const int64_t product = a * b;
  // Integer division truncates, so half the divisor is added to the magnitude and the sign put
  // back last: 7 / 2 gives (7 + 1) / 2 = 4, and -7 / 2 gives -4.
  const int64_t half = (c < 0 ? -c : c) / 2;
  const bool negative = (product < 0) != (c < 0);
  const int64_t magnitude = ((product < 0 ? -product : product) + half) / (c < 0 ? -c : c);
  return static_cast<int32_t>(negative ? -magnitude : magnitude);
}

int32_t PageSettings::Shown(int32_t native) const {
  return Printer_ ? Printer_->ToUnit(native, Printer_->get_Units()) : native;
}

int32_t PageSettings::Native(int32_t value) const {
  return Printer_ ? Printer_->ToNative(value, Printer_->get_Units()) : value;
}

void PageSettings::Assign(platform::TPersistent* source) {
  auto* other = dynamic_cast<PageSettings*>(source);
  if (!other) {
    platform::TPersistent::Assign(source);
    return;
  }
  Printer_ = other->Printer_;
  Margins = other->Margins;
  PageSize = other->PageSize;
}

void ScaleToFitSettings::set_HPages(int32_t value) { SetPages(HPages_, value); }

void ScaleToFitSettings::set_VPages(int32_t value) { SetPages(VPages_, value); }

// The field is HPages_ or VPages_; the other request stays. The scales are written directly
// because SetScale would clear the request just stored.
void ScaleToFitSettings::SetPages(int32_t& field, int32_t value) {
  if (field == value) return;
  field = value;
  ScaleHoriz_ = 100;
  ScaleVert_ = 100;
  ResetPrintRange();
}

void ScaleToFitSettings::set_ScaleStep(int32_t value) { ScaleStep_ = std::clamp(value, SmallestStep, LargestStep); }

void ScaleToFitSettings::set_ScaleMin(int32_t value) {
  ScaleMin_ = std::clamp(value, SmallestScale, LargestMinimum);
  // Raising goes through the setter, so it also drops the page requests: with a scale of 60, a
  // minimum of 70 sets it to 70 and both requests to -1.
  if (ScaleHoriz_ < ScaleMin_) set_ScaleHoriz(ScaleMin_);
  if (ScaleVert_ < ScaleMin_) set_ScaleVert(ScaleMin_);
}

void ScaleToFitSettings::set_ScaleHoriz(int32_t value) { SetScale(ScaleHoriz_, value); }

void ScaleToFitSettings::set_ScaleVert(int32_t value) { SetScale(ScaleVert_, value); }

void ScaleToFitSettings::SetScale(int32_t& field, int32_t value) {
  // Limited before the comparison, so writing 3 to a scale already at 5 changes nothing and keeps
  // the page requests.
  const int32_t scale = std::max(SmallestScale, value);
  if (field == scale) return;
  field = scale;
  HPages_ = -1;
  VPages_ = -1;
  ResetPrintRange();
}

void ScaleToFitSettings::set_Scale(int32_t value) {
  set_ScaleVert(value);
  set_ScaleHoriz(value);
}

void ScaleToFitSettings::ResetPrintRange() {
  if (Printer_) Printer_->get_PrintRange()->Reset(true, true);
}

void ScaleToFitSettings::Assign(platform::TPersistent* source) {
  auto* other = dynamic_cast<ScaleToFitSettings*>(source);
  if (!other) {
    platform::TPersistent::Assign(source);
    return;
  }
  Printer_ = other->Printer_;
  HPages_ = other->HPages_;
  VPages_ = other->VPages_;
  ScaleStep_ = other->ScaleStep_;
  ScaleMin_ = other->ScaleMin_;
  ScaleHoriz_ = other->ScaleHoriz_;
  ScaleVert_ = other->ScaleVert_;
}

}  // namespace zelqo
