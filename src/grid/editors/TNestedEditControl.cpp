#include "grid/editors/TNestedEditControl.h"

#include <QKeyEvent>

#include "forms/KeyCodes.h"
#include "forms/UnhandledException.h"

namespace zelqo {

TNestedEditControl::TNestedEditControl(QWidget* parent) : QLineEdit(parent) {
  setObjectName(QStringLiteral("__NestedEditControl__"));
  setFrame(false);
  // Reached by the editor, never by Tab.
  setFocusPolicy(Qt::ClickFocus);
}

void TNestedEditControl::DoLeave() {
  if (Leave_) Leave_(this, EventArgs::Empty());
}

void TNestedEditControl::keyPressEvent(QKeyEvent* e) {
  KeyEventArgs args(VirtualKeyFromQt(e->key(), e->modifiers()), static_cast<int32_t>(KeyDataFromQt(e, false)));
  if (KeyDown_) GuardQtEntry([&] { KeyDown_(this, &args); });
  if (!args.Handled() && !args.SuppressKeyPress()) QLineEdit::keyPressEvent(e);
  e->accept();
}

void TNestedEditControl::focusOutEvent(QFocusEvent* e) {
  GuardQtEntry([this] { DoLeave(); });
  QLineEdit::focusOutEvent(e);
}

}  // namespace zelqo
