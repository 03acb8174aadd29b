/*
 * Lays out captioned run totals in a grid and rewrites their values after a run. The constructor
 * creates the value labels once, and Show then changes their text and, for the error count, its
 * font and colour. Show keeps no totals of its own, so each call replaces what the last one
 * displayed.
 */
#include "app/windows/resourceload/TStatisticsBar.h"

#include <QGridLayout>
#include <QLabel>

#include "app/modules/TdmMaster.h"
#include "drawing/internal/QtText.h"

namespace zelqo {

namespace {

// The parent owns the label, so the bar's label pointers are never deleted here. The initial "0"
// stands until the first Show.
QLabel* ValueLabel(const char* name, QWidget* parent) {
  auto* label = new QLabel(QStringLiteral("0"), parent);
  label->setObjectName(QString::fromUtf8(name));
  label->setMinimumWidth(40);
  return label;
}

}  // namespace

TStatisticsBar::TStatisticsBar(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("pnlStatistics"));
  // Without this a child widget would not paint the Window colour set below.
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, QColor(0xF5, 0xF5, 0xF5));  // colour 16119285
  setPalette(palette);
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(6, 3, 6, 3);
  grid->setHorizontalSpacing(6);
  grid->setVerticalSpacing(1);
  lblTasks = ValueLabel("lblTasks", this);
  lblIgnored = ValueLabel("lblIgnored", this);
  lblErrors = ValueLabel("lblErrors", this);
  lblResourceAssignments = ValueLabel("lblResourceAssignments", this);
  lblTotalWork = ValueLabel("lblTotalWork", this);
  // Column is the caption's; the value goes one to the right, so the pairs fill columns 0 and 1,
  // and 2 and 3.
  const struct {
    const char* Caption;
    QLabel* Value;
    int Row, Column;
  } cells[] = {{"Tasks:", lblTasks, 0, 0},
               {"Ignored:", lblIgnored, 1, 0},
               {"Errors:", lblErrors, 2, 0},
               {"Resource assignments:", lblResourceAssignments, 0, 2},
               {"Total work:", lblTotalWork, 1, 2}};
  for (const auto& cell : cells) {
    grid->addWidget(new QLabel(QString::fromUtf8(cell.Caption), this), cell.Row, cell.Column);
    // The error count with its warnings reaches under the second column, empty in its row.
    grid->addWidget(cell.Value, cell.Row, cell.Column + 1, 1, cell.Value == lblErrors ? 4 : 1);
  }
  // The spare column 4 takes the surplus width, which keeps the pairs together on the left.
  grid->setColumnStretch(4, 1);
}

void TStatisticsBar::Show(const RunTotals& totals) {
  lblTasks->setText(QString::number(totals.Tasks));
  lblIgnored->setText(QString::number(totals.Ignored));
  lblResourceAssignments->setText(QString::number(totals.ResourceAssignments));
  lblTotalWork->setText(internal::ToQString(TdmMaster::FormatWorkingHours(totals.TotalWork, false, false)));
  // Warnings alone are enough: 0 errors and 1 warning give a red "0 (1 warning)". Font and colour
  // are set in both cases, so a run without messages takes back the emphasis of the one before.
  const bool messages = totals.Errors + totals.Warnings > 0;
  QFont font = lblErrors->font();
  font.setBold(messages);
  font.setUnderline(messages);
  lblErrors->setFont(font);
  QPalette palette = lblErrors->palette();
  palette.setColor(QPalette::WindowText, messages ? QColor(Qt::red) : QColor(Qt::black));
  lblErrors->setPalette(palette);
  QString text = QString::number(totals.Errors);
  if (totals.Warnings > 0)
    text += totals.Warnings == 1 ? QStringLiteral(" (1 warning)") : QStringLiteral(" (%1 warnings)").arg(totals.Warnings);
  lblErrors->setText(text);
}

}  // namespace zelqo
