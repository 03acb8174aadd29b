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

#include "drawing/CGraphics.h"
#include "framework/system/CDateTime.h"
#include "grid/TRowHeightCollection.h"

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
  // The frozen columns lead the layout's columns.
  int32_t FrozenColumnCount();
  int32_t FrozenWidth();
  // The height of the tree's header with the border above it: where its rows begin.
  int32_t TreeTop();

  // The tree through its own paint into rect: its header ending top below rect's top, under
  // it the rows from firstRow on (rowsHeight high), the columns from the layout column left
  // on; the frozen columns lead (withFrozen) or are left out when left is past them.
  void PaintTree(CGraphics& graphics, const CRectangle& rect, int32_t left, bool withFrozen, int32_t top,
                 int32_t firstRow, int32_t rowsHeight);
  // The height the copies give the view's row: the chart's (made when first asked), else the
  // tree's; 0 without either.
  int32_t RowHeight(int32_t row);
  // The bands of the dates from start into rect.
  void PaintTimebar(CGraphics& graphics, const CRectangle& rect, const CDateTime& start);
  // The chart's rows from firstRow on, with the dates from start, into rect.
  void PaintChart(CGraphics& graphics, const CRectangle& rect, const CDateTime& start, int32_t firstRow);

 private:
  class ChartCopy;
  class TreeCopy;
  void MakeTreeCopy(TTreeControl* tree, const Ref<IRowHeightCollection>& heights);
  int32_t ChartRowHeight(int32_t row);
  std::unique_ptr<TreeCopy> Tree_;
  std::unique_ptr<TTimebar> Timebar_;
  std::unique_ptr<ChartCopy> Chart_;
};

}  // namespace zelqo
