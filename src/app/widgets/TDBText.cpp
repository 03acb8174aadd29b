#include "app/widgets/TDBText.h"

#include "data/dataset/TField.h"
#include "drawing/internal/QtText.h"

namespace zelqo {

TDBText::TDBText(QWidget* parent) : QLabel(parent) {
  Link_.OnDataChange = [this] { ShowField(); };
  ShowField();
}

void TDBText::ShowField() {
  TField* field = Link_.Field();
  setText(field != nullptr ? internal::ToQString(field->DisplayText()) : QString());
}

}  // namespace zelqo
