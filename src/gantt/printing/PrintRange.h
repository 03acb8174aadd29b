// PrintRange: the state of one print run of TZelqoPrinter: whether the page geometry and
// the date bounds are computed, the page counts, the page in progress with its tree
// columns, rows, dates and widths, and the page's rectangles. Rectangles and widths are in
// screen pixels, in the paper's coordinates.
//
// Lifetime: a plain object owned by its printer. Thread rules: GUI thread only.
#pragma once

#include <cstdint>

#include "framework/drawing/CRectangle.h"
#include "framework/system/CDateTime.h"
#include "gantt/printing/PrintSettings.h"

namespace zelqo {

class PrintRange {
 public:
  PrintRange() { Reset(true, true); }

  // pageSettings: the geometry is computed again (and the page in progress forgotten);
  // dateBounds: the dates are taken again.
  void Reset(bool pageSettings, bool dateBounds);

  int32_t PrintWidth() const { return PrintRect.Width(); }
  int32_t PrintHeight() const { return PrintRect.Height(); }

  bool PageSettingsOK = false;
  bool DateBoundsOK = false;
  PageCount Pages;
  PageCoordinate PageCoord;
  // The tree's layout columns on the page in progress; -1 for none.
  int32_t LeftColumn = -1;
  int32_t RightColumn = -1;
  int32_t GridWidth = 0;
  // The part of GridWidth taken by the frozen columns repeated before LeftColumn.
  int32_t FrozenWidth = 0;
  CDateTime PageStartDate;
  CDateTime PageEndDate;
  CDateTime StartDate;
  CDateTime EndDate;
  int32_t TimebarWidth = 0;
  // The time scale and chart share the page with the tree's last columns.
  bool ShowSeperator = false;
  bool PrintLegend = false;
  bool ExtraLegendPage = false;
  int32_t RecordCount = 0;
  // The view's rows on the page in progress; -1 when the rows are exhausted.
  int32_t FirstRow = -1;
  int32_t LastRow = -1;
  int64_t PagePhysicalWidth = 0;
  int64_t PagePhysicalHeight = 0;
  CRectangle PrinterBounds;
  CRectangle PageBounds;
  CRectangle HeaderRect;
  CRectangle PrintRect;
  CRectangle FooterRect;
  CRectangle EdgeRect;
  CRectangle LegendRect;
};

}  // namespace zelqo
