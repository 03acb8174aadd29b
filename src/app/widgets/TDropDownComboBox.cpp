#include "app/widgets/TDropDownComboBox.h"

#include "forms/UnhandledException.h"

namespace zelqo {

void TDropDownComboBox::showPopup() {
  GuardQtEntry([this] { DropDown(); });
  QComboBox::showPopup();
}

void TDropDownComboBox::DropDown() {
  if (OnDropDown) OnDropDown();
}

void TDropDownComboBox::focusOutEvent(QFocusEvent* e) {
  GuardQtEntry([this] {
    if (OnExit) OnExit();
  });
  QComboBox::focusOutEvent(e);
}

}  // namespace zelqo
