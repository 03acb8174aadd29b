// Whether a project window's chart draws each task's bar at the dates its grid shows: for
// every task row in view (summaries aside) whose grid shows a Start and a Stop, the row's
// task bar is found in a picture of the chart along its middle, and its ends must lie at the
// time scale's x of those dates (within two pixels: the bar's border and the rounding of the
// scale). The shading outside the project's dates, painted over the bars, cuts a bar there.
//
//   EXPECT_EQ(BarsOffTheirGridDates(gantt), std::vector<std::string>{});
//
// Each entry names a row whose bar is drawn elsewhere: "row 5 (Task 5) 1/3/2036 8:00:00 AM -
// 1/3/2036 5:00:00 PM: drawn 0..1000 for 120..131".
#pragma once

#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/testing/TreeCellText.h"
#include "app/windows/project/TfrmDockableGantt.h"
#include "gantt/TBackgroundOptions.h"
#include "gantt/TGanttControl.h"
#include "timebar/TTimebar.h"

namespace zelqo::testing {

inline std::vector<std::string> BarsOffTheirGridDates(TfrmDockableGantt* gantt) {
  TTreeControl* tree = gantt->TreeControl;
  TGanttControl* chart = gantt->GanttChart;
  const QImage picture = chart->viewport()->grab().toImage();
  std::vector<std::string> off;
  Ref<ITreeRowList> rows = tree->get_View();
  const Ref<IGanttRowList>& chartRows = chart->get_View();
  if (!rows || !chartRows) return {"no rows"};
  for (int32_t i = std::max(rows->get_TopRow(), 0); i < rows->Count(); ++i) {
    const std::string start = CellText(tree, i, u"Start"), stop = CellText(tree, i, u"Stop");
    if (start.empty() || stop.empty()) continue;
    Ref<IGanttRow> row = chartRows->GetRow(i);
    if (row->HasChildren()) continue;
    const CRectangle rowRect = chart->ContentToClient(CRectangle(0, row->get_Top(), 1, row->get_Height()));
    if (rowRect.Y() >= picture.height()) break;
    const int32_t want1 = gantt->Timebar->DateTime2X(CDateTime::Parse(CString(start.c_str())));
    const int32_t want2 = gantt->Timebar->DateTime2X(CDateTime::Parse(CString(stop.c_str())));
    // The body of the task bar: its row's lane, the body's height from the style.
    Ref<IGanttBar> bar;
    for (int32_t b = 0; b < row->get_Bars()->Count(); ++b)
      if (row->get_Bars()->get_Item_bar(b)->get_Template()->get_Name() == CString(u"Taskbar"))
        bar = row->get_Bars()->get_Item_bar(b);
    const std::string name = "row " + std::to_string(i) + " (" + CellText(tree, i, u"Description") + ") " + start +
                             " - " + stop + ": ";
    if (!bar) {
      off.push_back(name + "no bar");
      continue;
    }
    const int32_t y = rowRect.Y() + bar->get_BarRectangle().Y() + bar->get_BarRectangle().Height() / 2;
    const int32_t middle = (want1 + want2) / 2;
    if (middle < 0 || middle >= picture.width() || y < 0 || y >= picture.height()) continue;
    // The body's ends as drawn: inside a border of a pixel on each side, cut where the shading
    // outside the project's dates begins.
    int32_t from = want1 + 1, to = want2 - 2;
    const TBackgroundOptions* background = chart->get_BackgroundOptions();
    if (background->get_ProjectStartDate() != CDateTime::MinValue()) {
      const int32_t shade = gantt->Timebar->DateTime2X(background->get_ProjectStartDate());
      if (middle < shade) to = std::min(to, shade - 1);
      else from = std::max(from, shade);
    }
    if (background->get_ProjectEndDate() != CDateTime::MinValue()) {
      const int32_t shade = gantt->Timebar->DateTime2X(background->get_ProjectEndDate());
      if (middle >= shade) from = std::max(from, shade);
      else to = std::min(to, shade - 1);
    }
    // The run of the body's colour through the middle of the dates.
    const QRgb body = picture.pixel(middle, y);
    int32_t left = middle, right = middle;
    while (left > 0 && picture.pixel(left - 1, y) == body) --left;
    while (right + 1 < picture.width() && picture.pixel(right + 1, y) == body) ++right;
    if (std::abs(left - from) > 2 || std::abs(right - to) > 2)
      off.push_back(name + "drawn " + std::to_string(left) + ".." + std::to_string(right) + " for " +
                    std::to_string(from) + ".." + std::to_string(to));
  }
  return off;
}

}  // namespace zelqo::testing
