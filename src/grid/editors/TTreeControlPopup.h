// TTreeControlPopup: the pick-list popup of a TDropDownEditor, 200 × 150 pixels, filled by a
// read-only tree/grid "__TreePopup__" without header row that shows the pick list in one
// column, each item as the edited cell formats it. Showing it
// selects the row of the editor's value; Enter or a click takes the current row's item into
// the editor (when the editor's parsing accepts it) and closes the popup; Escape and a focus
// loss close it without taking anything.
//
// Lifetime: as TPopupControl's; it owns its inner tree. GUI thread only.
#pragma once

#include "grid/editors/TPopupControl.h"

namespace zelqo {

class CellFormattingEventArgs;
class ITreeControl;
class TTreeControl;

class TTreeControlPopup : public TPopupControl, public virtual IPickListPopup {
 public:
  TTreeControlPopup(ICellEditor* editor, QWidget* parent);

  Ref<IInterface> QueryInterface(const GUID& iid) override;

  // IPickListPopup: the inner tree's list.
  Ref<IList> get_PickList() override;
  void set_PickList(const Ref<IList>& value) override;

  TTreeControl* get_Tree() const noexcept { return Tree_; }
  // Makes row index the inner tree's current row, its pending refresh applied first.
  void SelectRow(int32_t index);
  void Focus() override;
  // Takes the inner tree's current item when accept and the editor's parsing accepts it.
  void ClosePopup(bool accept) override;
  // Also sizes the inner tree and selects the row of the editor's value.
  void ShowPopup(int32_t x, int32_t y) override;

 private:
  void TreeCellFormatting(ITreeControl* sender, CellFormattingEventArgs* e);
  void TreeKeyDown(TObject* sender, KeyEventArgs* e);
  void TreeMouseDown(TObject* sender, MouseEventArgs* e);
  void TreeLostFocus(TObject* sender, EventArgs* e);
  // The row of the editor's value: the first item the parsing accepts and that then equals
  // it; for an empty value the first item when accepted; -1 when none.
  int32_t RowOfValue(const Ref<IList>& list);

  TTreeControl* Tree_;
};

}  // namespace zelqo
