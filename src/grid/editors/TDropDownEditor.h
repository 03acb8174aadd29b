// TDropDownEditor: the text editor of a cell with a pick list. A drop-down button at the
// panel's right end opens and closes the pick-list popup below the panel; Up and Down step
// the value through the list without opening it (skipping items the owner's parsing
// refuses; a value not in the list counts as standing at the first item), and Alt+Down
// opens it. The focus stays in the edit box while the popup shows. Ending the edit parses
// typed text as the text editor does; an item taken from the list or the popup was parsed on
// the way and is not parsed again.
//
// TDateTimeEditor offers a month calendar instead (TDateTimePopup): no pick list, so Up and
// Down reach the owner as for the text editor; Alt+Down opens the calendar. Typed text is
// read as a date (TypedText: the culture's patterns and the sortable form) before the owner
// parses it; text that is no date is refused with a message and the editor stays open.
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
  // Hides the popup; parses typed text (not an item taken) and ends.
  bool EndEdit() override;
  // Shows the value; a value set here counts as taken, not typed.
  void set_Value(const CObject& value) override;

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
  // The last value taken from the list or the popup.
  CObject Taken_;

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

  // Typed text read as a date first (empty text: no date); then the owner's parsing.
  bool ParseValue(CObject& value) override;

 protected:
  TPopupControl* CreatePopup() override;
  void EditKeyDown(TObject* sender, KeyEventArgs* e) override;
};

}  // namespace zelqo
