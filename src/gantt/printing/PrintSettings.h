// The chart printer's settings: the page (size and margins, kept in 1/100 mm and shown in
// the printer's Units), the scale-to-fit request (pages across and down, or scales in
// percent), and the small records of a print run (a page's coordinate, the page counts).
//
//   printer->get_PageSettings()->set_LeftMargin(20);        // 20 mm with Units millimetres
//   printer->get_ScaleToFit()->set_HPages(2);                // both scales back to 100 %
//
// Lifetime: owned by their TZelqoPrinter (a plain pointer back to it).
// Thread rules: GUI thread only.
#pragma once

#include <cstdint>

#include "framework/drawing/CSize.h"
#include "platform/TPersistent.h"

namespace zelqo {

class TZelqoPrinter;

// The units PageSettings shows its lengths in; native is 1/100 mm.
enum class TVyUnit { vuMillimeters, vuInches, vuPixels, vuNative };

struct Margin {
  int32_t Left = 1250;
  int32_t Top = 1250;
  int32_t Right = 1250;
  int32_t Bottom = 1250;
};

struct PageCoordinate {
  int32_t HPage = 0;
  int32_t VPage = 0;
  friend bool operator==(const PageCoordinate&, const PageCoordinate&) = default;
};

struct PageCount {
  int32_t HPages = 0;
  int32_t VPages = 0;
  friend bool operator==(const PageCount&, const PageCount&) = default;
};

// Windows' MulDiv: a × b / c rounded to the nearest integer, halves away from zero; 0 for c 0.
int32_t MulDiv(int64_t a, int64_t b, int64_t c);

class PageSettings : public platform::TPersistent {
 public:
  // printer: the owner, whose Units the published lengths use; null shows native values.
  explicit PageSettings(TZelqoPrinter* printer) : Printer_(printer) {}

  Margin Margins;
  // An A4 page.
  CSize PageSize{21000, 29700};

  // In the printer's Units, rounded down; the writers take that unit.
  int32_t get_LeftMargin() const { return Shown(Margins.Left); }
  void set_LeftMargin(int32_t value) { Margins.Left = Native(value); }
  int32_t get_TopMargin() const { return Shown(Margins.Top); }
  void set_TopMargin(int32_t value) { Margins.Top = Native(value); }
  int32_t get_RightMargin() const { return Shown(Margins.Right); }
  void set_RightMargin(int32_t value) { Margins.Right = Native(value); }
  int32_t get_BottomMargin() const { return Shown(Margins.Bottom); }
  void set_BottomMargin(int32_t value) { Margins.Bottom = Native(value); }
  int32_t get_PageWidth() const { return Shown(PageSize.Width()); }
  void set_PageWidth(int32_t value) { PageSize.SetWidth(Native(value)); }
  int32_t get_PageLength() const { return Shown(PageSize.Height()); }
  void set_PageLength(int32_t value) { PageSize.SetHeight(Native(value)); }

  // From other page settings: every field, the owning printer included. Anything else: the
  // platform's refusal.
  void Assign(platform::TPersistent* source) override;

 private:
  int32_t Shown(int32_t native) const;
  int32_t Native(int32_t value) const;

  TZelqoPrinter* Printer_;
};

class ScaleToFitSettings : public platform::TPersistent {
 public:
  explicit ScaleToFitSettings(TZelqoPrinter* printer) : Printer_(printer) {}

  // Requested pages across and down; -1 = no request.
  int32_t get_HPages() const noexcept { return HPages_; }
  // A new request sets both scales back to 100 % and resets the printer's print range.
  void set_HPages(int32_t value);
  int32_t get_VPages() const noexcept { return VPages_; }
  void set_VPages(int32_t value);
  // Clamped to 5 … 50.
  int32_t get_ScaleStep() const noexcept { return ScaleStep_; }
  void set_ScaleStep(int32_t value);
  // Clamped to 5 … 100; a scale below it is raised to it.
  int32_t get_ScaleMin() const noexcept { return ScaleMin_; }
  void set_ScaleMin(int32_t value);
  // At least 5; a change clears both page requests and resets the print range.
  int32_t get_ScaleHoriz() const noexcept { return ScaleHoriz_; }
  void set_ScaleHoriz(int32_t value);
  int32_t get_ScaleVert() const noexcept { return ScaleVert_; }
  void set_ScaleVert(int32_t value);
  // The smaller scale; writing sets ScaleVert, then ScaleHoriz.
  int32_t get_Scale() const noexcept { return ScaleHoriz_ < ScaleVert_ ? ScaleHoriz_ : ScaleVert_; }
  void set_Scale(int32_t value);

  // The search of scale-to-fit sets the scales without the setters' side effects.
  void SetScalesDirectly(int32_t horizontal, int32_t vertical) noexcept {
    ScaleHoriz_ = horizontal;
    ScaleVert_ = vertical;
  }

  // From other scale-to-fit settings: every field, the owning printer included.
  void Assign(platform::TPersistent* source) override;

 private:
  void SetScale(int32_t& field, int32_t value);
  void SetPages(int32_t& field, int32_t value);
  void ResetPrintRange();

  TZelqoPrinter* Printer_;
  int32_t HPages_ = -1;
  int32_t VPages_ = -1;
  int32_t ScaleStep_ = 5;
  int32_t ScaleMin_ = 50;
  int32_t ScaleHoriz_ = 100;
  int32_t ScaleVert_ = 100;
};

}  // namespace zelqo
