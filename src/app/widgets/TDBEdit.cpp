#include "app/widgets/TDBEdit.h"

namespace zelqo {

TDBEdit::TDBEdit(QWidget* parent) : TDBTextControl(parent) {
  connect(this, &QLineEdit::textEdited, this, [this] { GuardQtEntry([this] { TextEdited(); }); });
  ShowField();
}

void TDBEdit::ShowField() {
  Modified_ = false;
  TField* field = Link_.Field();
  setReadOnly(!Link_.CanModify());
  if (field == nullptr) {
    setText(QString());
    return;
  }
  const CString text = hasFocus() ? field->Text() : field->DisplayText();
  setText(internal::ToQString(text));
}

void TDBEdit::TextEdited() {
  if (Modified_) return;
  const QString typed = text();
  const int cursor = cursorPosition();
  if (!BeginTyping()) return;
  setText(typed);
  setCursorPosition(cursor);
  Modified_ = true;
}

void TDBEdit::focusInEvent(QFocusEvent* e) {
  QLineEdit::focusInEvent(e);
  if (!Modified_) ShowField();
}

}  // namespace zelqo
