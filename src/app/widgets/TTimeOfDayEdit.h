// TTimeOfDayEdit: a field for a time of day that takes what the planner types as typed and
// reads it when the field is left or Return is pressed: "8", "8:30", "08:30" or "08:30:15".
// A time no clock shows ("25:61", "8:61", "abc") is refused with a message naming it and the
// field shows its old time again; a spin box's sections dropped such keys without a word and
// kept the rest ("25:61" became 00:06).
//
//   auto* from = new TTimeOfDayEdit(panel);
//   from->setTime(QTime(8, 0));
//   if (!from->Take()) return false;   // on OK: a refused text keeps the dialog open
//
// GUI thread only.
#pragma once

#include <QLineEdit>
#include <QTime>

namespace zelqo {

class TTimeOfDayEdit : public QLineEdit {
 public:
  explicit TTimeOfDayEdit(QWidget* parent = nullptr);

  // The last time taken (00:00 at first).
  QTime time() const noexcept { return Time_; }
  // Takes value and shows it as "HH:mm" (with its seconds when it has any).
  void setTime(const QTime& value);
  // Reads the typed text: true when it is a time (now taken) or unchanged; false after the
  // refusal's message, the old time shown again.
  bool Take();

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  QTime Time_{0, 0};
  // The refusal's box takes the focus, which would read the text a second time.
  bool Reading_ = false;
};

}  // namespace zelqo
