// TStatisticsBar: the resource-load window's statistics bar (pnlStatistics): the totals of
// the last profiler run, "Tasks:", "Ignored:" and "Errors:" in the first column, "Resource
// assignments:" and "Total work:" in the second. The count of errors (fatal ones included)
// stands red, bold and underlined when the run raised messages, "0" in black otherwise; the
// warnings follow it by name ("0 (1 warning)"), so that the count and the list it opens name
// the same severity.
//
//   bar->Show({tasks, ignored, assignments, totalWork, errors, warnings});
//
// GUI thread only.
#pragma once

#include <cstdint>

#include <QWidget>

#include "framework/system/CTimeSpan.h"

class QLabel;

namespace zelqo {

struct RunTotals {
  int32_t Tasks = 0;
  int32_t Ignored = 0;
  int32_t ResourceAssignments = 0;
  CTimeSpan TotalWork;
  int32_t Errors = 0;
  int32_t Warnings = 0;
};

class TStatisticsBar : public QWidget {
 public:
  explicit TStatisticsBar(QWidget* parent);

  void Show(const RunTotals& totals);

  QLabel* lblTasks = nullptr;
  QLabel* lblIgnored = nullptr;
  QLabel* lblErrors = nullptr;
  QLabel* lblResourceAssignments = nullptr;
  QLabel* lblTotalWork = nullptr;
};

}  // namespace zelqo
