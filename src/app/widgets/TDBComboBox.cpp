/*
 * Keeps a combo box and a field in step. ShowField brings the field's text into the box, Chosen
 * writes a picked item at once, and typed text only sets Modified_ until UpdateRecord writes it,
 * on exit or when the link asks for the data. Modified_ is thus the sign that text is pending, and
 * ShowField drops it.
 */
#include "app/widgets/TDBComboBox.h"

#include <QLineEdit>

#include "data/dataset/TField.h"
#include "drawing/internal/QtText.h"
#include "forms/UnhandledException.h"
#include "forms/services/Refusal.h"
#include "framework/globalization/TypedText.h"

namespace zelqo {

TDBComboBox::TDBComboBox(QWidget* parent) : TDropDownComboBox(parent) {
  OnExit = [this] { UpdateRecord(); };
  Link_.OnDataChange = [this] { ShowField(); };
  Link_.OnUpdateData = [this] { UpdateRecord(); };
  connect(this, &QComboBox::activated, this, [this](int index) { GuardQtEntry([this, index] { Chosen(index); }); });
  ShowField();
}

void TDBComboBox::AddItem(const CString& text) {
  int at = count();
  if (Sorted_) {
    // Goes past items that sort before the text or equal to it, so equal texts keep the order they
    // were added in.
    at = 0;
    while (at < count() && CString::Compare(internal::FromQString(itemText(at)), text) <= 0) ++at;
  }
  insertItem(at, internal::ToQString(text));
}

void TDBComboBox::ClearItems() { clear(); }

void TDBComboBox::DropDown() {
  TDropDownComboBox::DropDown();
  ShowField();
}

void TDBComboBox::ShowField() {
  Modified_ = false;
  TField* field = Link_.Field();
  const QString text = field != nullptr ? internal::ToQString(field->DisplayText()) : QString();
  // No match gives -1, which leaves no item selected.
  setCurrentIndex(findText(text));
  if (isEditable()) setEditText(text);
  // A list whose items do not hold the text yet still shows it.
  else setPlaceholderText(text);
}

void TDBComboBox::MakeEditable() {
  setEditable(true);
  setInsertPolicy(QComboBox::NoInsert);
  // The line edit exists only once the box is editable.
  connect(lineEdit(), &QLineEdit::textEdited, this, [this] { GuardQtEntry([this] { TextEdited(); }); });
  ShowField();
}

void TDBComboBox::Chosen(int index) {
  TField* field = Link_.Field();
  if (field == nullptr || index < 0) return;
  const CString text = internal::FromQString(itemText(index));
  if (!Link_.Edit()) {
    ShowField();
    return;
  }
  Modified_ = false;
  if (!Link_.WriteText(text)) ShowField();
}

void TDBComboBox::TextEdited() {
  if (Modified_) return;
  const QString typed = currentText();
  if (!Link_.Edit()) {
    ShowField();
    return;
  }
  // Starting the edit can make the link call ShowField, which puts the field's text in the box, so
  // the typed text is put back.
  setEditText(typed);
  Modified_ = true;
}

void TDBComboBox::UpdateRecord() {
  TField* field = Link_.Field();
  if (!Modified_ || field == nullptr) return;
  const CString typed = internal::FromQString(currentText());
  // Cleared before the write, so that an UpdateRecord called during it finds nothing to write.
  Modified_ = false;
  if (!Link_.WriteText(typed)) {
    ShowField();
    return;
  }
  // A text event that finds no value for the text leaves the field as it was: the user is
  // told once and the field's value shows again.
  if (field->DisplayText() != typed) {
    ShowRefusal(CString::Format(CString(u"'{0}' is not a valid {1}"), CObject(TypedText::Shortened(typed)),
                                CObject(field->DisplayName())));
    ShowField();
  }
}

}  // namespace zelqo
