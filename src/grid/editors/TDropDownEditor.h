// TDropDownEditor: the text editor of a cell with a pick list. A drop-down button at the
// panel's right end opens and closes the pick-list popup below the panel; Up and Down step
// the value through the list without opening it (skipping items the owner's parsing
// refuses; a value not in the list counts as standing at the first item), and Alt+Down
// opens it. The focus stays in the edit box while the popup shows. Ending the edit does not
// parse the value again: every item it took was parsed on the way.
//
// TDateTimeEditor offers a month calendar instead (TDateTimePopup): no pick list, so Up and
// Down reach the owner as for the text editor; Alt+Down opens the calendar.
//
//   Ref<TDropDownEditor> editor = TCellEditor::New<TDropDownEditor>(tree, sink);
//   editor->set_PickList(list);
//   editor->BeginEdit(part, rectangle, style, picture);
//
// Lifetime: as TCellEditor's; it owns its popup, hidden whenever the edit ends or is
// cancelled and deleted (deleteLater) with the editor.
#pragma once

#include "grid/editors/DropDownIntf.h"
#include "grid/editors/TPopupControl.h"
#include "grid/editors/TTextCellEditor.h"

namespace zelqo {

class TDropDownEditor : public Implements<TTextCellEditor, IDropDownEditor> {
 public:
  TDropDownEditor(QWidget* owner, const Ref<ICellEditorSink>& sink);
  ~TDropDownEditor() override;

  // IDropDownEditor: through the popup's IPickListPopup.
  Ref<IList> get_PickList() override;
  void set_PickList(const Ref<IList>& value) override;
  Ref<IPopupControl> get_PopupControl() override;

  // The edit box has the focus or the popup contains it.
  bool get_ContainsFocus() override;
  void BeginEdit(const Ref<ICellContent>& content, const CRectangle& rectangle, const Ref<IStyle>& style,
                 const Ref<CBitmap>& backgroundImage) override;
  // Hides the popup first.
  void CancelEdit() override;
  // Hides the popup; ends without parsing.
  bool EndEdit() override;

  TPopupControl* get_Popup() const noexcept { return Popup_; }
  bool PopupShowing() const;

 protected:
  void Construct() override;
  virtual void AddButton(const Ref<ITreeCell>& cell);
  virtual TPopupControl* CreatePopup();
  void EditKeyDown(TObject* sender, KeyEventArgs* e) override;

  // Shows the popup below the panel and keeps the focus in the edit box.
  void ShowDropDown();
  void HideDropDown();

  QPointer<TPopupControl> Popup_;

 private:
  void ButtonClick(ICellContent* sender, CellMouseEventArgs* e);
  // Up or Down (or Alt+Down) through the pick list.
  void StepThroughList(const Ref<IList>& list, KeyEventArgs* e);
  // Makes the parsed item at index the value and selects its row in a showing popup;
  // false when the parsing refuses it.
  bool TakeItem(const Ref<IList>& list, int32_t index);
  void SelectRow(int32_t index);
};

class TDateTimeEditor : public TDropDownEditor {
 public:
  using TDropDownEditor::TDropDownEditor;

 protected:
  TPopupControl* CreatePopup() override;
  void EditKeyDown(TObject* sender, KeyEventArgs* e) override;
};

}  // namespace zelqo
