// TCalendarGridControl: a month calendar of seven columns (the days of a week from WeekStart)
// and seven rows (the abbreviated day names, then six weeks) that fill the control. It shows
// and selects one date (Date); a click on a day of the month selects that day. The owner can
// paint cells itself through OnDrawCell, on the painter that Canvas() gives while a cell is
// drawn; cells it leaves to the default drawing get their text centred.
//
//   TCalendarGridControl grid(parent);
//   grid.OnChange = [&] { show(grid.get_Date()); };
//   grid.set_Date(CDateTime::Create(2010, 3, 1));
//
// The cell arithmetic is CalendarGridLayout.h. GUI thread only.
#pragma once

#include <QFrame>

#include <cstdint>
#include <functional>

#include "framework/system/CDateTime.h"
#include "framework/system/CString.h"
#include "framework/system/DayOfWeek.h"

class QPainter;

namespace zelqo {

class TCalendarGridControl : public QFrame {
 public:
  // How a cell is drawn: the header row is fixed; the current cell is selected and, while the
  // control has the focus, focused.
  enum GridDrawStateFlag : uint32_t { gdSelected = 1, gdFocused = 2, gdFixed = 4 };
  using GridDrawState = uint32_t;
  // Runs before the default drawing of a cell; clearing defaultDrawing leaves the cell to it.
  using DrawCellEvent = std::function<void(TCalendarGridControl& sender, int32_t col, int32_t row, const QRect& rect,
                                           GridDrawState state, bool& defaultDrawing)>;

  // Today, the week from Monday, UseCurrentDate set.
  explicit TCalendarGridControl(QWidget* parent = nullptr);

  const CDateTime& get_Date() const noexcept { return Date_; }
  // Keeps the time of day and UseCurrentDate; raises OnChange.
  void set_Date(const CDateTime& value);
  int32_t get_Year() const noexcept { return Date_.Year(); }
  int32_t get_Month() const noexcept { return Date_.Month(); }
  int32_t get_Day() const noexcept { return Date_.Day(); }
  // Each ignores values of 0 or less, out-of-range months and days and the current value;
  // otherwise the date becomes that day at midnight (the day limited to the month),
  // UseCurrentDate is cleared and OnChange raised.
  void set_Year(int32_t value) { SetDatePart(1, value); }
  void set_Month(int32_t value) { SetDatePart(2, value); }
  void set_Day(int32_t value) { SetDatePart(3, value); }

  DayOfWeek get_WeekStart() const noexcept { return WeekStart_; }
  void set_WeekStart(DayOfWeek value);
  bool get_UseCurrentDate() const noexcept { return UseCurrentDate_; }
  void set_UseCurrentDate(bool value);
  // The user cannot move the selection.
  bool get_ReadOnly() const noexcept { return ReadOnly_; }
  void set_ReadOnly(bool value) { ReadOnly_ = value; }
  // What OnDrawCell's defaultDrawing starts with.
  bool get_DefaultDrawing() const noexcept { return DefaultDrawing_; }
  void set_DefaultDrawing(bool value);

  // The day number of the cell in row 1, column 0, minus 1.
  int32_t get_MonthOffset() const noexcept { return MonthOffset_; }
  // The current (selected) cell.
  int32_t Col() const noexcept { return Col_; }
  int32_t Row() const noexcept { return Row_; }

  // The date of a cell; the empty date for the header row and cells outside the month.
  CDateTime GetCellDate(int32_t col, int32_t row) const;
  // The header's abbreviated day name, the day number, or a null string outside the month.
  CString GetCellText(int32_t col, int32_t row) const;
  // The day number of a cell, -1 for the header row and cells outside the month.
  int32_t GetCellDay(int32_t col, int32_t row) const;
  // A cell's rectangle in the control's coordinates.
  QRect CellRect(int32_t col, int32_t row) const;
  // The seven columns and rows fill the client area, one-pixel grid lines between them.
  int32_t DefaultColWidth() const;
  int32_t DefaultRowHeight() const;

  // Month steps keep the time of day, limit the day to the target month and raise no OnChange.
  void NextMonth();
  void PrevMonth();
  void NextYear();
  void PrevYear();

  // Recomputes the month offset and moves the current cell to the date's day.
  virtual void UpdateCalendar();
  virtual int32_t DaysThisMonth() const;

  // The painter of the cell being drawn; null outside the paint event.
  QPainter* Canvas() const noexcept { return Canvas_; }

  std::function<void()> OnChange;
  DrawCellEvent OnDrawCell;

  QSize sizeHint() const override;

 protected:
  // Refused while ReadOnly (except during UpdateCalendar) and for cells without text.
  virtual bool SelectCell(int32_t col, int32_t row);
  // Selects the day of the current cell.
  virtual void Click();

  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void SetDatePart(int32_t index, int32_t value);
  void Change();
  void MoveTo(int32_t col, int32_t row);
  void DrawCell(QPainter& painter, int32_t col, int32_t row);

  CDateTime Date_;
  int32_t MonthOffset_ = 0;
  DayOfWeek WeekStart_ = DayOfWeek::Monday;
  bool ReadOnly_ = false;
  bool Updating_ = false;
  bool UseCurrentDate_ = true;
  bool DefaultDrawing_ = true;
  int32_t Col_ = 0;
  int32_t Row_ = 1;
  QPainter* Canvas_ = nullptr;
};

}  // namespace zelqo
