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

bool TNestedEditControl::event(QEvent* e) {
  // Tab is the editor's key: Qt's widget moved the focus on before any handler saw it.
  if (e->type() == QEvent::KeyPress && KeyDown_) {
    auto* key = static_cast<QKeyEvent*>(e);
    const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
    if (tab && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
      KeyEventArgs args(VK_TAB, static_cast<int32_t>(KeyDataFromQt(key, false)));
      GuardQtEntry([&] { KeyDown_(this, &args); });
      if (args.Handled()) {
        e->accept();
        return true;
      }
    }
  }
  return QLineEdit::event(e);
}

void TNestedEditControl::focusOutEvent(QFocusEvent* e) {
  GuardQtEntry([this] { DoLeave(); });
  QLineEdit::focusOutEvent(e);
}

}  // namespace zelqo
