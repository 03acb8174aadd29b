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

#include "app/widgets/TFieldDataLink.h"

namespace zelqo {

class TDBEdit : public QLineEdit {
 public:
  explicit TDBEdit(QWidget* parent = nullptr);

  TDataSource* DataSource() const noexcept { return Link_.DataSource(); }
  void SetDataSource(TDataSource* source) { Link_.SetDataSource(source); }
  const CString& DataField() const noexcept { return Link_.FieldName(); }
  void SetDataField(const CString& name) { Link_.SetFieldName(name); }
  TField* Field() const noexcept { return Link_.Field(); }
  // Typed text not yet written to the field.
  bool Modified() const noexcept { return Modified_; }
  // Writes typed text to the field (nothing when none is pending).
  void UpdateRecord();

 protected:
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  // Shows the field's text and drops what was typed.
  void ShowField();
  void TextEdited();

  TFieldDataLink Link_;
  bool Modified_ = false;
};

}  // namespace zelqo
