// TDateEdit: a date field with its calendar drop-down that also takes a date typed or pasted
// whole over its text, read when the field is left or Return is pressed: in the current
// culture's short and general patterns ("2/22/2027") or the sortable form ("2027-02-22",
// "2027-02-22 08:00"; the field holds the day). Text that is no date ("hello", nothing) is
// refused with a message naming it and the field shows its old date again. Qt's own field let
// only keys of its display format through, without a word. A text typed part of the way stays
// while the calendar opens and closes and while the planner clicks into it; a day picked in the
// calendar replaces it.
//
//   auto* start = new TDateEdit(panel);
//   start->setDisplayFormat(QStringLiteral("d MMMM yyyy"));
//   start->setDate(internal::ToQDate(project.Start()));
//
// GUI thread only.
#pragma once

#include <QDateEdit>

namespace zelqo {

class TDateEdit : public QDateEdit {
 public:
  explicit TDateEdit(QWidget* parent = nullptr);

  // Reads the typed text: true when it is a date (now taken) or the field's own text; false
  // after the refusal's message, the old date shown again.
  bool Take();

 protected:
  QValidator::State validate(QString& text, int& pos) const override;
  void keyPressEvent(QKeyEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  bool focusNextPrevChild(bool next) override;
  void changeEvent(QEvent* e) override;
  void childEvent(QChildEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  // The text reads as a date of the display format (Qt's own sections then apply).
  bool ShowsOwnFormat() const;
  // The refusal's box takes the focus, which would read the text a second time.
  bool Reading_ = false;
  // A mouse event handed on to the text box by the filter itself.
  bool Forwarding_ = false;
};

}  // namespace zelqo
