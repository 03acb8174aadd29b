// Where a project window's tree and chart draw each row: "row i: tree y+height | chart
// y+height" in the window's coordinates, for every row both show. Lined up, each line's two
// halves are equal:
//
//   const std::vector<std::string> rows = RowLines(gantt);
//   EXPECT_EQ(rows, LinedUp(rows));
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "app/windows/project/TfrmDockableGantt.h"
#include "gantt/TGanttControl.h"
#include "grid/TTreeControl.h"
#include "grid/row/TTreeCell.h"

namespace zelqo::testing {

inline std::vector<std::string> RowLines(TfrmDockableGantt* gantt) {
  TTreeControl* tree = gantt->TreeControl;
  TGanttControl* chart = gantt->GanttChart;
  std::vector<std::string> lines;
  Ref<ITreeRowList> treeRows = tree->get_View();
  const Ref<IGanttRowList>& chartRows = chart->get_View();
  if (!treeRows || !chartRows) return {"no rows"};
  const int32_t treeBottom = tree->get_ContentBounds().Bottom();
  const int32_t chartBottom = chart->GetContentBounds().Bottom();
  for (int32_t i = std::max(treeRows->get_TopRow(), 0); i < treeRows->Count(); ++i) {
    Ref<ITreeRow> row = treeRows->get_Row(i);
    const CRectangle cell = tree->GetCellRectangle(row->get_Cells()->get_Item_cell(2));
    if (cell.Y() >= treeBottom) break;
    Ref<IGanttRow> chartRow = chartRows->GetRow(i);
    const CRectangle bar = chart->ContentToClient(CRectangle(0, chartRow->get_Top(), 1, chartRow->get_Height()));
    if (bar.Y() >= chartBottom) break;
    const int32_t treeY = tree->mapTo(gantt, QPoint(0, cell.Y())).y();
    const int32_t chartY = chart->mapTo(gantt, QPoint(0, bar.Y())).y();
    lines.push_back("row " + std::to_string(i) + ": " + std::to_string(treeY) + "+" + std::to_string(cell.Height()) +
                    " | " + std::to_string(chartY) + "+" + std::to_string(bar.Height()));
  }
  return lines;
}

// The same lines as both controls would have them when lined up.
inline std::vector<std::string> LinedUp(const std::vector<std::string>& rows) {
  std::vector<std::string> lined;
  for (const std::string& line : rows) {
    const size_t bar = line.find(" | ");
    lined.push_back(line.substr(0, bar) + " | " + line.substr(line.find(": ") + 2, bar - line.find(": ") - 2));
  }
  return lined;
}

}  // namespace zelqo::testing
