// TDateEdit: a date field with its calendar drop-down that also takes a date typed or pasted
// whole over its text, read when the field is left or Return is pressed: in the current
// culture's short and general patterns ("2/22/2027"), the sortable form ("2027-02-22",
// "2027-02-22 08:00"; the field holds the day) or the field's own format ("5 January 2027"),
// whichever way the field is left: Return, Tab, a click elsewhere, another window, its own
// calendar button (which then opens on the date typed). Text that is no date ("hello",
// nothing, "30 Feb 2027") is refused with a message naming it and the field shows its old date
// again. Qt's own field let only keys of its display format through, without a word, wrote the
// last day of the month over a day the month does not have, and dropped a date typed in its
// own format when the field was left with the mouse. A text typed part of the way stays while
// the calendar opens and closes and while the planner clicks into it; a day picked in the
// calendar replaces it.
//
//   auto* start = new TDateEdit(panel);
//   start->setDisplayFormat(QStringLiteral("d MMMM yyyy"));
//   start->setDate(internal::ToQDate(project.Start()));
//
// A refusal shows in a message box, or where set_RefusalShown says (a pop-up panel that a box
// would close tells it inside itself).
//
// GUI thread only.
#pragma once

#include <QDateEdit>

#include <functional>

#include "framework/system/CString.h"

namespace zelqo {

class TDateEdit : public QDateEdit {
 public:
  explicit TDateEdit(QWidget* parent = nullptr);

  // Reads the typed text: true when it is a date (now taken) or the field's own text; false
  // after the refusal's message, the old date shown again.
  bool Take();

  // Where a refusal's message goes instead of the message box.
  void set_RefusalShown(std::function<void(const CString& message)> show) { RefusalShown_ = std::move(show); }

 protected:
  QValidator::State validate(QString& text, int& pos) const override;
  void keyPressEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  bool focusNextPrevChild(bool next) override;
  void changeEvent(QEvent* e) override;
  void childEvent(QChildEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  // The text reads as a date of the display format as it stands, letter case aside (Qt's own
  // sections then apply): Qt's reading of "30 Feb 2027" gave 28 February.
  bool ShowsOwnFormat() const;
  static bool ReadsAsTyped(const QString& typed, const QString& read);

  std::function<void(const CString&)> RefusalShown_;
  // The refusal's box takes the focus, which would read the text a second time.
  bool Reading_ = false;
  // A mouse event handed on to the text box by the filter itself.
  bool Forwarding_ = false;
};

}  // namespace zelqo
