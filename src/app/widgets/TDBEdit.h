// TDBEdit: a one-line edit bound to a field. It shows the field's display text (its edit
// text while it has the focus), puts the dataset into edit state when the user types, and
// writes the typed text through the field's text event when it is left or when the dataset
// stores its record. A field that cannot be modified makes it read-only.
//
//   auto* name = new TDBEdit(page);
//   name->SetDataSource(dsTasks);
//   name->SetDataField(u"Description");
//
// GUI thread only.
#pragma once

#include <QLineEdit>

#include "app/widgets/TDBTextControl.h"

namespace zelqo {

class TDBEdit : public TDBTextControl<QLineEdit> {
 public:
  explicit TDBEdit(QWidget* parent = nullptr);

 protected:
  void focusInEvent(QFocusEvent* e) override;
  void ShowField() override;
  QString TypedText() const override { return text(); }

 private:
  void TextEdited();
};

}  // namespace zelqo
