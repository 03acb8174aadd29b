// The printer's pagination: the date bounds, each page's tree columns, dates and rows, the
// page counts across and down, and the scale-to-fit search over the scales.
#include <algorithm>
#include <string>

#include "gantt/TCustomGanttChart.h"
#include "gantt/printing/BarLegend.h"
#include "gantt/printing/PrintControls.h"
#include "gantt/printing/TZelqoPrinter.h"
#include "grid/TTreeControl.h"
#include "timebar/TTimebar.h"

namespace zelqo {

namespace {

// A row never measured prints at the height of a chart row without a style.
constexpr int32_t DefaultRowHeight = 20;
// The time scale and chart join the tree's last page only with at least this much room.
constexpr int32_t MinimumTimeWidth = 100;
// The scale-to-fit search stops here: more pages than the content can fill are never met.
constexpr int32_t LargestScale = 1000;

CString FitMessage(int32_t hPages, int32_t vPages) {
  const std::u16string text = u"Cannot scale output to fit on " + Utf8ToUtf16(std::to_string(hPages)) + u" by " +
                              Utf8ToUtf16(std::to_string(vPages)) + u" pages.";
  return CString(text);
}

}  // namespace

void TZelqoPrinter::CalcDateBounds(PrintRange& range) {
  range.StartDate = CDateTime::MinValue();
  range.EndDate = CDateTime::MinValue();
  PrintControls& controls = Controls();
  if (GanttControl_ && controls.HasTimeAxis()) {
    TBackgroundOptions* options = GanttControl_->get_BackgroundOptions();
    CDateTime start = options->get_ProjectStartDate();
    CDateTime end = options->get_ProjectEndDate();
    if (start.Ticks() == 0 || end.Ticks() == 0) {
      // The dates the time scale shows.
      start = Timebar_->get_Date();
      end = Timebar_->X2DateTime(Timebar_->width());
    }
    range.StartDate = controls.AlignDate(start);
    range.EndDate = end;
  }
  range.DateBoundsOK = true;
}

bool TZelqoPrinter::HasTimeAxis(const PrintRange& range) {
  return GanttControl_ && Controls().HasTimeAxis() && range.StartDate < range.EndDate;
}

void TZelqoPrinter::CalcPage(PrintRange& range, const PageCoordinate& page) {
  if (!HasData()) return;
  ReadScreenDpi();
  if (!range.PageSettingsOK) CalcPageGeometry(range);
  if (!range.DateBoundsOK) CalcDateBounds(range);
  range.LeftColumn = -1;
  range.RightColumn = -1;
  range.GridWidth = 0;
  range.FrozenWidth = 0;
  range.TimebarWidth = 0;
  range.ShowSeperator = false;
  range.PageStartDate = CDateTime();
  range.PageEndDate = CDateTime();
  range.PageCoord = page;
  LayoutAcross(range, page.HPage);
  LayoutDown(range, page.VPage);
}

void TZelqoPrinter::LayoutAcross(PrintRange& range, int32_t hPage) {
  PrintControls& controls = Controls();
  // The content that fits across at the horizontal scale.
  const int32_t width = MulDiv(range.PrintWidth(), 100, ScaleToFit_->get_ScaleHoriz());
  const int32_t columns = controls.ColumnCount();
  const bool time = HasTimeAxis(range);
  const int32_t cellWidth = time ? controls.CellWidth() : 0;
  const int32_t frozen = controls.FrozenColumnCount();
  const int32_t frozenWidth = controls.FrozenWidth();
  int32_t nextColumn = 0;
  CDateTime nextDate = range.StartDate;
  for (int32_t h = 0; h <= hPage; ++h) {
    int32_t left = -1, right = -1, gridWidth = 0, repeated = 0, timeWidth = 0;
    bool separator = false;
    if (nextColumn < columns) {
      left = nextColumn;
      // The frozen columns lead every page of columns that leaves room beside them for one more.
      if (left >= frozen && frozen > 0 && frozenWidth + controls.ColumnWidth(left) <= width) repeated = frozenWidth;
      right = left;
      gridWidth = repeated + controls.ColumnWidth(left);
      while (right + 1 < columns && gridWidth + controls.ColumnWidth(right + 1) <= width)
        gridWidth += controls.ColumnWidth(++right);
      nextColumn = right + 1;
      if (nextColumn == columns && time && width - gridWidth >= MinimumTimeWidth) {
        separator = true;
        timeWidth = width - gridWidth;
      }
    } else if (time) {
      timeWidth = width;
    }
    // Whole cells, so that every page starts on a cell border.
    const int32_t cells = cellWidth > 0 ? timeWidth / cellWidth : 0;
    if (h == hPage) {
      range.LeftColumn = left;
      range.RightColumn = right;
      range.GridWidth = gridWidth;
      range.FrozenWidth = repeated;
      range.ShowSeperator = separator;
      if (cells > 0) {
        range.TimebarWidth = cells * cellWidth;
        range.PageStartDate = nextDate;
        range.PageEndDate = controls.AdvanceCells(nextDate, cells);
      }
      return;
    }
    if (cells > 0) nextDate = controls.AdvanceCells(nextDate, cells);
  }
}

int32_t TZelqoPrinter::TopHeight() {
  PrintControls& controls = Controls();
  return std::max(controls.TimebarHeight(), controls.TreeTop());
}

int32_t TZelqoPrinter::RowCount() {
  Ref<IDataModelView> view = get_DataModelView();
  return view->get_Rows()->Count();
}

int32_t TZelqoPrinter::RowHeight(int32_t row) {
  // The copies measure their rows as they lay them out.
  if (const int32_t measured = Controls().RowHeight(row); measured > 0) return measured;
  Ref<IRowHeightCollection> heights;
  if (GanttControl_) heights = GanttControl_->get_RowHeights();
  if (!heights && TreeControl_) heights = TreeControl_->get_RowHeights();
  if (!heights) return DefaultRowHeight;
  Ref<IDataRow> dataRow = get_DataModelView()->get_Rows()->get_RowView(row)->get_Row();
  const int32_t height = heights->get_RowHeight(CObject(dataRow));
  return height > 0 ? height : DefaultRowHeight;
}

void TZelqoPrinter::LayoutDown(PrintRange& range, int32_t vPage) {
  const int32_t rows = RowCount();
  range.RecordCount = rows;
  range.LegendRect = CRectangle();
  const int32_t scale = ScaleToFit_->get_ScaleVert();
  // The rows that fit under the header at the vertical scale; at least one per page.
  const int32_t height = MulDiv(range.PrintHeight(), 100, scale) - TopHeight();
  // The legend, at paper size: at the foot of the last page of rows when it fits under them,
  // else at the top of a page of its own after it.
  const int32_t legend = range.PrintLegend ? std::min(Legend().Height(range.PrintWidth()), range.PrintHeight()) : 0;
  const CRectangle& print = range.PrintRect;
  int32_t next = 0;
  for (int32_t v = 0; v <= vPage; ++v) {
    // A view without rows has one page of them, without any.
    if (next >= rows && (rows > 0 || v > 0)) {
      // The first page past the rows: the legend's own page, when it has one.
      range.FirstRow = -1;
      range.LastRow = -1;
      if (legend > 0 && range.ExtraLegendPage && v == vPage)
        range.LegendRect = CRectangle(print.X(), print.Y(), print.Width(), legend);
      return;
    }
    int32_t last = next - 1;
    int32_t used = 0;
    if (next < rows) {
      last = next;
      used = RowHeight(next);
      while (last + 1 < rows && used + RowHeight(last + 1) <= height) used += RowHeight(++last);
    }
    if (last + 1 >= rows && legend > 0) {
      range.ExtraLegendPage = MulDiv(TopHeight() + used, scale, 100) + legend > range.PrintHeight();
      if (v == vPage && !range.ExtraLegendPage)
        range.LegendRect = CRectangle(print.X(), print.Bottom() - legend, print.Width(), legend);
    }
    if (v == vPage) {
      range.FirstRow = next < rows ? next : -1;
      range.LastRow = next < rows ? last : -1;
      return;
    }
    next = last + 1;
  }
}

void TZelqoPrinter::Paginate(PrintRange& range) {
  range.Pages = PageCount{0, 0};
  range.ExtraLegendPage = false;
  PageCoordinate page{0, 0};
  CalcPage(range, page);
  int32_t h = 0;
  while ((TreeControl_ && range.LeftColumn != -1 && range.RightColumn < Controls().ColumnCount() - 1) ||
         (HasTimeAxis(range) && range.PageEndDate < range.EndDate)) {
    DoProgress(0, h, -1);
    ++h;
    CalcPage(range, PageCoordinate{h, 0});
  }
  range.Pages.HPages = h + 1;
  int32_t v = 0;
  do {
    DoProgress(0, v, -1);
    ++v;
    CalcPage(range, PageCoordinate{0, v});
  } while (range.FirstRow != -1);
  range.Pages.VPages = v + (range.ExtraLegendPage ? 1 : 0);
}

void TZelqoPrinter::CalcPrintSize(PrintRange& range) {
  get_DataModelView();
  ScaleToFitSettings& fit = *ScaleToFit_;
  // Per axis: 0 undecided, -1 down (fewer pages wanted), +1 up (more pages wanted).
  int32_t directionH = 0, directionV = 0;
  while (true) {
    Paginate(range);
    if (fit.get_HPages() <= 0 || fit.get_VPages() <= 0) return;
    const int32_t wantH = fit.get_HPages(), wantV = fit.get_VPages();
    const int32_t haveH = range.Pages.HPages, haveV = range.Pages.VPages;
    if (directionH == 0 && wantH != haveH) directionH = wantH < haveH ? -1 : 1;
    if (directionV == 0 && wantV != haveV) directionV = wantV < haveV ? -1 : 1;
    const bool doneH = directionH < 0 ? wantH >= haveH : wantH <= haveH;
    const bool doneV = directionV < 0 ? wantV >= haveV : wantV <= haveV;
    if (doneH && doneV) return;
    int32_t scaleH = fit.get_ScaleHoriz(), scaleV = fit.get_ScaleVert();
    DoProgress(0, std::max(scaleH, scaleV), -1);
    if (fit.get_ScaleMin() >= scaleH || fit.get_ScaleMin() >= scaleV || scaleH >= LargestScale || scaleV >= LargestScale)
      throw ZelqoPrintException(FitMessage(wantH, wantV));
    if (directionH < 0 && wantH < haveH) scaleH -= fit.get_ScaleStep();
    if (directionH > 0 && wantH > haveH) scaleH += fit.get_ScaleStep();
    if (directionV < 0 && wantV < haveV) scaleV -= fit.get_ScaleStep();
    if (directionV > 0 && wantV > haveV) scaleV += fit.get_ScaleStep();
    fit.SetScalesDirectly(scaleH, scaleV);
    range.Reset(false, false);
  }
}

}  // namespace zelqo
