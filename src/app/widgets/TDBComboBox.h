// TDBComboBox: a drop-down list (or, made editable, a combo box) bound to a field. Its items
// are the texts the owner gives; it selects the item equal to the field's display text (none
// when no item is), and a choice of the user puts the dataset into edit state and writes the
// item's text through the field's text event at once. Typed text of an editable box is
// written when the box is left or the dataset stores its record. The field's text is shown
// again after OnDropDown filled the items.
//
//   auto* owner = new TDBComboBox(page);
//   owner->SetDataSource(dsTasks);
//   owner->SetDataField(u"Owner");
//   owner->OnDropDown = [owner] { ...fill owner's items... };
//
// GUI thread only.
#pragma once

#include "app/widgets/TDropDownComboBox.h"
#include "app/widgets/TFieldDataLink.h"

namespace zelqo {

class TDBComboBox : public TDropDownComboBox {
 public:
  explicit TDBComboBox(QWidget* parent = nullptr);

  void SetDataSource(TDataSource* source) { Link_.SetDataSource(source); }
  void SetDataField(const CString& name) { Link_.SetFieldName(name); }
  TField* Field() const noexcept { return Link_.Field(); }
  // Sorted items: each added item goes to its place in the culture's order.
  bool Sorted() const noexcept { return Sorted_; }
  void SetSorted(bool value) noexcept { Sorted_ = value; }
  // A combo box: the user may also type a text.
  void MakeEditable();
  void AddItem(const CString& text);
  void ClearItems();
  // Shows the field's text again (after the items changed).
  void ShowField();
  // Writes typed text of an editable box (nothing when none is pending). Text that the
  // field's text event takes no value for is refused once with a message, and the field's
  // text shows again.
  void UpdateRecord();

 protected:
  void DropDown() override;

 private:
  void Chosen(int index);
  void TextEdited();

  TFieldDataLink Link_;
  bool Sorted_ = false;
  bool Modified_ = false;
};

}  // namespace zelqo
