/*
 * Shows a field as a tick and writes a click back: the link's data event calls ShowField, and
 * nextCheckState sends the new text to the field and then shows what the field holds.
 */
#include "app/widgets/TDBCheckBox.h"

#include "data/dataset/TField.h"
#include "forms/UnhandledException.h"

namespace zelqo {

TDBCheckBox::TDBCheckBox(QWidget* parent) : QCheckBox(parent) {
  Link_.OnDataChange = [this] { ShowField(); };
  Link_.OnEditingChange = [this] { setEnabled(Link_.CanModify()); };
  ShowField();
}

void TDBCheckBox::SetValueChecked(const CString& value) {
  ValueChecked_ = value;
  ShowField();
}

void TDBCheckBox::SetValueUnchecked(const CString& value) {
  ValueUnchecked_ = value;
  ShowField();
}

void TDBCheckBox::ShowField() {
  TField* field = Link_.Field();
  setEnabled(Link_.CanModify());
  setChecked(field != nullptr && CString::CompareIgnoreCase(field->Text(), ValueChecked_) == 0);
}

// The box changes only when the field took the new value.
void TDBCheckBox::nextCheckState() {
  GuardQtEntry([this] {
    TField* field = Link_.Field();
    if (field == nullptr || !Link_.Edit()) {
      ShowField();
      return;
    }
    // The box still has its old state here, so a ticked box writes the unticked value.
    Link_.WriteText(isChecked() ? ValueUnchecked_ : ValueChecked_);
    ShowField();
  });
}

}  // namespace zelqo
