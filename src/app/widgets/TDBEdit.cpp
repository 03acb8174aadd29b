#include "app/widgets/TDBEdit.h"

#include <QKeyEvent>

#include "data/dataset/TField.h"
#include "drawing/internal/QtText.h"
#include "forms/UnhandledException.h"

namespace zelqo {

TDBEdit::TDBEdit(QWidget* parent) : QLineEdit(parent) {
  Link_.OnDataChange = [this] { ShowField(); };
  Link_.OnEditingChange = [this] { setReadOnly(!Link_.CanModify()); };
  Link_.OnUpdateData = [this] { UpdateRecord(); };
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
  // Entering edit state shows the record again; the typed text stays.
  if (!Link_.Edit()) {
    ShowField();
    return;
  }
  setText(typed);
  setCursorPosition(cursor);
  Modified_ = true;
}

void TDBEdit::UpdateRecord() {
  TField* field = Link_.Field();
  if (!Modified_ || field == nullptr) return;
  Modified_ = false;
  field->SetText(internal::FromQString(text()));
}

void TDBEdit::focusInEvent(QFocusEvent* e) {
  QLineEdit::focusInEvent(e);
  if (!Modified_) ShowField();
}

void TDBEdit::focusOutEvent(QFocusEvent* e) {
  GuardQtEntry([this] {
    try {
      UpdateRecord();
    } catch (...) {
      // The typed text stays for the user to mend.
      Modified_ = true;
      throw;
    }
    ShowField();
  });
  QLineEdit::focusOutEvent(e);
}

void TDBEdit::keyPressEvent(QKeyEvent* e) {
  // Escape drops what was typed.
  if (e->key() == Qt::Key_Escape && Modified_) {
    ShowField();
    return;
  }
  QLineEdit::keyPressEvent(e);
}

}  // namespace zelqo
