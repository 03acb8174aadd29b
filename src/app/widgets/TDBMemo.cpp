#include "app/widgets/TDBMemo.h"

namespace zelqo {

TDBMemo::TDBMemo(QWidget* parent) : TDBTextControl(parent) {
  // As the platform's memo, Tab goes on to the next field instead of typing a tab into the text:
  // otherwise the window's Tab round stops in the box.
  setTabChangesFocus(true);
  connect(this, &QPlainTextEdit::textChanged, this, [this] { GuardQtEntry([this] { TextChanged(); }); });
  ShowField();
}

void TDBMemo::ShowField() {
  Modified_ = false;
  TField* field = Link_.Field();
  setReadOnly(!Link_.CanModify());
  Showing_ = true;
  setPlainText(field != nullptr ? internal::ToQString(field->DisplayText()) : QString());
  Showing_ = false;
}

void TDBMemo::TextChanged() {
  if (Showing_ || Modified_) return;
  const QString typed = toPlainText();
  if (!BeginTyping()) return;
  if (toPlainText() != typed) {
    Showing_ = true;
    setPlainText(typed);
    moveCursor(QTextCursor::End);
    Showing_ = false;
  }
  Modified_ = true;
}

}  // namespace zelqo
