/*
 * Lays a month out as a grid, paints it and turns clicks and arrow keys into a new date.
 * UpdateCalendar derives the month offset and the current cell from Date_, and painting looks up
 * the day of each cell with the same offset. User input goes the other way: it moves the current
 * cell first and then writes that cell's day through set_Day, which ends in UpdateCalendar again.
 * Code that changes Date_ or WeekStart_ has to call UpdateCalendar afterwards, or the offset and
 * the current cell stay behind.
 */
#include "app/widgets/TCalendarGridControl.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

#include "app/widgets/CalendarGridLayout.h"
#include "drawing/internal/QtText.h"
#include "framework/globalization/DateTimeFormatInfo.h"
#include "framework/system/CInteger.h"
#include "framework/system/Exception.h"

namespace zelqo {

namespace {

constexpr int32_t kCols = 7;
constexpr int32_t kRows = 7;
// The grid lines between cells are one pixel wide.
constexpr int32_t kGridLineWidth = 1;

// Clears a flag for as long as it lives, also when an exception leaves the scope.
class FlagScope {
 public:
  // The flag is cleared at the end and not put back to its earlier value, so an inner scope on the
  // same flag would end the outer one early.
  explicit FlagScope(bool& flag) : Flag_(flag) { Flag_ = true; }
  ~FlagScope() { Flag_ = false; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  bool& Flag_;
};

}  // namespace

TCalendarGridControl::TCalendarGridControl(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("CalendarGrid"));
  setFrameStyle(QFrame::Box | QFrame::Plain);
  setLineWidth(1);
  setFocusPolicy(Qt::StrongFocus);
  setAutoFillBackground(false);
  Date_ = CDateTime::Now().Date();
  UpdateCalendar();
}

void TCalendarGridControl::set_Date(const CDateTime& value) {
  Date_ = value;
  UpdateCalendar();
  Change();
}

// Index 1 is the year, 2 the month and 3 the day. The -1 that GetCellDay gives for a cell without
// a day ends at the first check, which is why Click can pass it on unchecked.
void TCalendarGridControl::SetDatePart(int32_t index, int32_t value) {
  if (value <= 0) return;
  int32_t year = Date_.Year();
  int32_t month = Date_.Month();
  int32_t day = Date_.Day();
  switch (index) {
    case 1:
      if (value == year) return;
      year = value;
      break;
    case 2:
      if (value > 12 || value == month) return;
      month = value;
      break;
    case 3:
      if (value > DaysThisMonth() || value == day) return;
      day = value;
      break;
    default:
      return;
  }
  // The old day may not exist in the new month: 30 January 2010 moved to February becomes the
  // 28th.
  day = std::min(day, CDateTime::DaysInMonth(year, month));
  Date_ = CDateTime::Create(year, month, day);
  UseCurrentDate_ = false;
  UpdateCalendar();
  Change();
}

void TCalendarGridControl::set_WeekStart(DayOfWeek value) {
  if (value == WeekStart_) return;
  WeekStart_ = value;
  UpdateCalendar();
}

void TCalendarGridControl::set_UseCurrentDate(bool value) {
  if (value == UseCurrentDate_) return;
  UseCurrentDate_ = value;
  if (value) UpdateCalendar();
}

void TCalendarGridControl::set_DefaultDrawing(bool value) {
  DefaultDrawing_ = value;
  update();
}

CDateTime TCalendarGridControl::GetCellDate(int32_t col, int32_t row) const {
  const int32_t day = GetCellDay(col, row);
  return day < 0 ? CDateTime() : CDateTime::Create(Date_.Year(), Date_.Month(), day);
}

CString TCalendarGridControl::GetCellText(int32_t col, int32_t row) const {
  if (row == 0) {
    // The modulo wraps the week round: with a week start of 1, column 6 gives 7 % 7 = 0.
    const int32_t weekday = (col + WeekStart_.ToInteger()) % 7;
    ZELQO_ASSERT(weekday >= 0 && weekday <= 6);
    return CDateTimeFormatInfo::CurrentInfo()->GetAbbreviatedDayName(weekday);
  }
  const int32_t day = GetCellDay(col, row);
  return day < 0 ? CString() : CInteger(day).ToString();
}

int32_t TCalendarGridControl::GetCellDay(int32_t col, int32_t row) const {
  return CalendarDayOfCell(col, row, MonthOffset_, DaysThisMonth());
}

QRect TCalendarGridControl::CellRect(int32_t col, int32_t row) const {
  const QRect client = contentsRect();
  const int32_t width = DefaultColWidth();
  const int32_t height = DefaultRowHeight();
  return QRect(client.left() + col * (width + kGridLineWidth), client.top() + row * (height + kGridLineWidth), width,
               height);
}

void TCalendarGridControl::NextMonth() {
  Date_ = Date_.AddMonths(1);
  UpdateCalendar();
}

void TCalendarGridControl::PrevMonth() {
  Date_ = Date_.AddMonths(-1);
  UpdateCalendar();
}

void TCalendarGridControl::NextYear() {
  // set_Day reports a change of its own, so stepping on from 29 February 2024 raises OnChange
  // twice, once for the 28th and once for 2025.
  if (CDateTime::IsLeapYear(get_Year()) && get_Month() == 2 && get_Day() == 29) set_Day(28);
  set_Year(get_Year() + 1);
}

void TCalendarGridControl::PrevYear() {
  if (CDateTime::IsLeapYear(get_Year()) && get_Month() == 2 && get_Day() == 29) set_Day(28);
  set_Year(get_Year() - 1);
}

void TCalendarGridControl::UpdateCalendar() {
  FlagScope updating(Updating_);
  MonthOffset_ = CalendarMonthOffset(Date_.Year(), Date_.Month(), WeekStart_);
  // The offset has to be current before the cell is computed. For 15 June 2010 with weeks from
  // Monday it is -1, which puts the 15th in column 1 of row 3.
  const CalendarCell cell = CalendarCellOfDay(Date_.Day(), MonthOffset_);
  MoveTo(cell.Col, cell.Row);
  // The cells show another month or another selection.
  update();
}

int32_t TCalendarGridControl::DaysThisMonth() const { return CDateTime::DaysInMonth(Date_.Year(), Date_.Month()); }

QSize TCalendarGridControl::sizeHint() const { return QSize(7 * 32, 7 * 22); }

bool TCalendarGridControl::SelectCell(int32_t col, int32_t row) {
  if (ReadOnly_ && !Updating_) return false;
  return !CString::IsNullOrEmpty(GetCellText(col, row)) && row >= 1;
}

void TCalendarGridControl::Click() {
  if (!Updating_) set_Day(GetCellDay(Col_, Row_));
}

void TCalendarGridControl::MoveTo(int32_t col, int32_t row) {
  if (col == Col_ && row == Row_) return;
  Col_ = col;
  Row_ = row;
  update();
}

void TCalendarGridControl::Change() {
  if (OnChange) OnChange();
}

int32_t TCalendarGridControl::DefaultColWidth() const {
  // A client width of 286 gives (286 - 6) / 7 = 40. Pixels left over by the division stay as a
  // strip at the right edge.
  return std::max(0, (contentsRect().width() - 6 * kGridLineWidth) / kCols);
}

int32_t TCalendarGridControl::DefaultRowHeight() const {
  return std::max(0, (contentsRect().height() - 6 * kGridLineWidth) / kRows);
}

void TCalendarGridControl::mousePressEvent(QMouseEvent* event) {
  QFrame::mousePressEvent(event);
  if (event->button() != Qt::LeftButton) return;
  const QPoint at = event->position().toPoint();
  for (int32_t row = 0; row < kRows; ++row) {
    for (int32_t col = 0; col < kCols; ++col) {
      if (!CellRect(col, row).contains(at)) continue;
      if (SelectCell(col, row)) MoveTo(col, row);
      // After a refused cell the current one is unchanged and its day is already the date's, so
      // set_Day ignores the call.
      Click();
      return;
    }
  }
}

void TCalendarGridControl::keyPressEvent(QKeyEvent* event) {
  int32_t col = Col_;
  int32_t row = Row_;
  switch (event->key()) {
    case Qt::Key_Left: --col; break;
    case Qt::Key_Right: ++col; break;
    case Qt::Key_Up: --row; break;
    case Qt::Key_Down: ++row; break;
    default: QFrame::keyPressEvent(event); return;
  }
  // Left from column 0 or right from column 6 stops at the edge and does not go on to the
  // neighbouring week.
  if (col < 0 || col >= kCols || row < 1 || row >= kRows || !SelectCell(col, row)) return;
  MoveTo(col, row);
  Click();
}

void TCalendarGridControl::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  QPainter painter(this);
  // The grid lines are what shows between the cells.
  painter.fillRect(contentsRect(), palette().mid());
  Canvas_ = &painter;
  try {
    for (int32_t row = 0; row < kRows; ++row)
      for (int32_t col = 0; col < kCols; ++col) DrawCell(painter, col, row);
  } catch (...) {
    // The painter is a local of this method, so the pointer must not outlive it even when a
    // handler throws.
    Canvas_ = nullptr;
    throw;
  }
  Canvas_ = nullptr;
}

void TCalendarGridControl::DrawCell(QPainter& painter, int32_t col, int32_t row) {
  const QRect rect = CellRect(col, row);
  GridDrawState state = 0;
  if (row == 0) state |= gdFixed;
  if (col == Col_ && row == Row_) {
    state |= gdSelected;
    if (hasFocus()) state |= gdFocused;
  }
  const bool selected = (state & gdSelected) != 0;
  painter.save();
  painter.fillRect(rect, row == 0 ? palette().button() : (selected ? palette().highlight() : palette().base()));
  painter.setPen(row == 0 ? palette().buttonText().color()
                          : (selected ? palette().highlightedText().color() : palette().text().color()));
  painter.setFont(font());
  // A fresh copy for each cell, so a handler that clears it affects that cell alone.
  bool defaultDrawing = DefaultDrawing_;
  if (OnDrawCell) OnDrawCell(*this, col, row, rect, state, defaultDrawing);
  // Takes back the pen, font or clipping that a handler set on the painter; the pen for the text
  // is therefore set again below.
  painter.restore();
  if (!defaultDrawing) return;
  const CString text = GetCellText(col, row);
  if (CString::IsNullOrEmpty(text)) return;
  painter.save();
  painter.setPen(row == 0 ? palette().buttonText().color()
                          : (selected ? palette().highlightedText().color() : palette().text().color()));
  const QString shown = internal::ToQString(text);
  const QFontMetrics metrics(font());
  const int32_t width = metrics.horizontalAdvance(shown);
  const int32_t height = metrics.height();
  // drawText takes the baseline and not the top of the text, hence the ascent. A text 14 pixels
  // wide in a cell of 40 starts 13 pixels in.
  painter.drawText(rect.left() + (rect.width() - width) / 2, rect.top() + (rect.height() - height) / 2 + metrics.ascent(),
                   shown);
  painter.restore();
}

}  // namespace zelqo
