#include "app/widgets/TDBMemo.h"

#include <QKeyEvent>

#include "data/dataset/TField.h"
#include "drawing/internal/QtText.h"
#include "forms/UnhandledException.h"

namespace zelqo {

TDBMemo::TDBMemo(QWidget* parent) : QPlainTextEdit(parent) {
  Link_.OnDataChange = [this] { ShowField(); };
  Link_.OnEditingChange = [this] { setReadOnly(!Link_.CanModify()); };
  Link_.OnUpdateData = [this] { UpdateRecord(); };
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
  if (!Link_.Edit()) {
    ShowField();
    return;
  }
  if (toPlainText() != typed) {
    Showing_ = true;
    setPlainText(typed);
    moveCursor(QTextCursor::End);
    Showing_ = false;
  }
  Modified_ = true;
}

void TDBMemo::UpdateRecord() {
  TField* field = Link_.Field();
  if (!Modified_ || field == nullptr) return;
  Modified_ = false;
  field->SetText(internal::FromQString(toPlainText()));
}

void TDBMemo::focusOutEvent(QFocusEvent* e) {
  GuardQtEntry([this] {
    try {
      UpdateRecord();
    } catch (...) {
      Modified_ = true;
      throw;
    }
  });
  QPlainTextEdit::focusOutEvent(e);
}

void TDBMemo::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape && Modified_) {
    ShowField();
    return;
  }
  QPlainTextEdit::keyPressEvent(e);
}

}  // namespace zelqo
