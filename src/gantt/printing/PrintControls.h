// PrintControls: the private copies of the tree, the time scale and the Gantt chart that a
// printer draws its pages through: the same view, columns, configuration and active scale,
// templates, style sheet and row heights, laid out for one page at a time, so that printing
// never scrolls or resizes the controls on screen. The copies are shown off screen (a
// control lays itself out only when shown).
//
//   PrintControls copies(tree, timebar, chart);
//   CDateTime end = copies.AdvanceCells(start, 12);      // 12 cells of the controlling band
//   copies.PaintChart(graphics, rect, start, firstRow);
//
// Lifetime: made for a print run and freed with it; the originals must outlive it.
// Thread rules: GUI thread only.
#pragma once

#include <memory>
#include <vector>

#include "drawing/CGraphics.h"
#include "framework/system/CDateTime.h"

namespace zelqo {

class TCustomGanttChart;
class TTimebar;
class TTreeControl;

class PrintControls {
 public:
  // Any of the three may be null.
  PrintControls(TTreeControl* tree, TTimebar* timebar, TCustomGanttChart* chart);
  ~PrintControls();
  PrintControls(const PrintControls&) = delete;
  PrintControls& operator=(const PrintControls&) = delete;

  // A time scale with an active scale and a controlling band of positive cell width.
  bool HasTimeAxis();
  int32_t CellWidth();
  // The start of the controlling band's cell that holds date.
  CDateTime AlignDate(const CDateTime& date);
  CDateTime AdvanceCells(const CDateTime& date, int32_t cells);
  // The height of the time scale's bands; 0 without one.
  int32_t TimebarHeight();

  // The tree's visible columns in display order.
  int32_t ColumnCount();
  int32_t ColumnWidth(int32_t column);
  CString ColumnCaption(int32_t column);
  // The text of a column's cell in the view's row.
  CString CellText(int32_t column, int32_t row);

  // The header captions of the layout columns left … right (headerHeight high) and their
  // cells in the rows (heights in order from firstRow), from the top left of rect.
  void PaintTree(CGraphics& graphics, const CRectangle& rect, int32_t left, int32_t right, int32_t headerHeight,
                 int32_t firstRow, const std::vector<int32_t>& rowHeights);
  // The height the chart copy gives the view's row (made when first asked); 0 without a chart.
  int32_t ChartRowHeight(int32_t row);
  // The bands of the dates from start into rect.
  void PaintTimebar(CGraphics& graphics, const CRectangle& rect, const CDateTime& start);
  // The chart's rows from firstRow on, with the dates from start, into rect.
  void PaintChart(CGraphics& graphics, const CRectangle& rect, const CDateTime& start, int32_t firstRow);

 private:
  class ChartCopy;
  std::unique_ptr<TTreeControl> Tree_;
  std::unique_ptr<TTimebar> Timebar_;
  std::unique_ptr<ChartCopy> Chart_;
};

}  // namespace zelqo
