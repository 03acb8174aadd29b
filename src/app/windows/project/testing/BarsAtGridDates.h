// Whether a project window's chart draws each task's bar at the dates its grid shows: for
// every task row in view (summaries aside) whose grid shows a Start and a Stop, the row's
// task bar is found in a picture of the chart along its middle, and its ends must lie at the
// time scale's x of those dates: the bar's colour fills the inside (a dependency line may
// cross it) and stops just outside both ends (the border and the scale's rounding aside).
// The shading outside the project's dates, painted over the bars, cuts a bar there.
//
//   EXPECT_EQ(BarsOffTheirGridDates(gantt), std::vector<std::string>{});
//
// Each entry names a row whose bar is drawn elsewhere: "row 5 (Task 5) 1/3/2036 8:00:00 AM -
// 1/3/2036 5:00:00 PM: not drawn at x 120..131 (not filled)".
#pragma once

#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <map>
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
    if (y < 0 || y >= picture.height()) continue;
    // The body inside a border of a pixel on each side, cut where the shading outside the
    // project's dates begins (it is painted over the bars) and at the picture's edges.
    int32_t from = want1 + 2, to = want2 - 3;
    bool cutLeft = false, cutRight = false;
    const auto cut = [&](const CDateTime& date) {
      if (date == CDateTime::MinValue()) return;
      const int32_t shade = gantt->Timebar->DateTime2X(date);
      if ((from + to) / 2 < shade) {
        if (shade <= to) {
          to = shade - 1;
          cutRight = true;
        }
      } else if (shade > from) {
        from = shade;
        cutLeft = true;
      }
    };
    cut(chart->get_BackgroundOptions()->get_ProjectStartDate());
    cut(chart->get_BackgroundOptions()->get_ProjectEndDate());
    if (from < 0) {
      from = 0;
      cutLeft = true;
    }
    if (to >= picture.width()) {
      to = picture.width() - 1;
      cutRight = true;
    }
    if (to - from < 2) continue;
    // The body's colour is the one most of its pixels have (a dependency line may cross it).
    std::map<QRgb, int32_t> colours;
    for (int32_t x = from; x <= to; ++x) ++colours[picture.pixel(x, y)];
    const auto body = std::max_element(colours.begin(), colours.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    // Drawn at its dates: that colour fills the inside, and stops at both ends.
    const bool filled = body->second * 10 >= (to - from + 1) * 9;
    const auto stops = [&](int32_t x) { return x < 0 || x >= picture.width() || picture.pixel(x, y) != body->first; };
    const bool endsLeft = cutLeft || (stops(want1 - 3) && stops(want1 - 4));
    const bool endsRight = cutRight || (stops(want2 + 2) && stops(want2 + 3));
    if (!filled || !endsLeft || !endsRight)
      off.push_back(name + "not drawn at x " + std::to_string(want1) + ".." + std::to_string(want2) +
                    (filled ? "" : " (not filled)") + (endsLeft ? "" : " (goes on left)") +
                    (endsRight ? "" : " (goes on right)"));
  }
  return off;
}

}  // namespace zelqo::testing
