/*
 * Adds a popup and its button to the text editor, and steps a value through a pick list from the
 * keyboard. A key reaches EditKeyDown first, which handles Up and Down when the popup has a list
 * and passes the rest to the text editor. Items go through ParseValue before set_Value, which
 * records them in Taken_; EndEdit compares against Taken_ to tell typed text from a taken item.
 * The date editor swaps the popup and reads typed text as a date.
 */
#include "grid/editors/TDropDownEditor.h"

#include "css/CStyle.h"
#include "drawing/Font.h"
#include "css/StyleValues.h"
#include "forms/KeyCodes.h"
#include "forms/services/Refusal.h"
#include "framework/globalization/TypedText.h"
#include "grid/cell/TCellImage.h"
#include "grid/editors/TDateTimePopup.h"
#include "grid/editors/TTreeControlPopup.h"

namespace zelqo {

// --- TDropDownEditor ---

TDropDownEditor::TDropDownEditor(QWidget* owner, const Ref<ICellEditorSink>& sink) : Implements(owner, sink) {}

// The raised count makes EditLeave return at once, so hiding the popup cannot end the edit again.
// The leave handler is cleared because it points at this object, while the popup lives on until
// deleteLater takes effect.
TDropDownEditor::~TDropDownEditor() {
  ++UpdateCount_;
  if (TPopupControl* popup = Popup_) {
    popup->Detach();
    popup->set_Leave({});
    popup->hide();
    popup->deleteLater();
  }
}

// CreatePopup is virtual, so it runs here and not in the constructor, where the date editor's
// override would not be reached. The popup exists before BeginEdit, so a pick list can be set
// first.
void TDropDownEditor::Construct() {
  TTextCellEditor::Construct();
  Popup_ = CreatePopup();
}

// The popup's leave event goes to the same EditLeave as the panel's, so losing the focus from
// either one is judged by get_ContainsFocus.
TPopupControl* TDropDownEditor::CreatePopup() {
  auto* popup = new TTreeControlPopup(this, Owner_);
  popup->hide();
  popup->set_Leave(EventHandlerProc::Of<&TDropDownEditor::EditLeave>(this));
  return popup;
}

Ref<IList> TDropDownEditor::get_PickList() {
  const Ref<IPickListPopup> popup = Query<IPickListPopup>(get_PopupControl());
  return popup ? popup->get_PickList() : nullptr;
}

void TDropDownEditor::set_PickList(const Ref<IList>& value) {
  if (const Ref<IPickListPopup> popup = Query<IPickListPopup>(get_PopupControl())) popup->set_PickList(value);
}

Ref<IPopupControl> TDropDownEditor::get_PopupControl() {
  return Popup_ ? Ref<IPopupControl>::Retain(static_cast<IPopupControl*>(Popup_.data())) : nullptr;
}

bool TDropDownEditor::PopupShowing() const { return Popup_ && Popup_->isVisible(); }

// EditLeave asks this before ending the edit; counting the popup lets the focus move there from
// the edit box without ending it.
bool TDropDownEditor::get_ContainsFocus() {
  return TTextCellEditor::get_ContainsFocus() || (Popup_ && Popup_->ContainsFocus());
}

void TDropDownEditor::BeginEdit(const Ref<ICellContent>& content, const CRectangle& rectangle,
                                const Ref<IStyle>& style, const Ref<CBitmap>& backgroundImage) {
  TTextCellEditor::BeginEdit(content, rectangle, style, backgroundImage);
  AddButton(content ? content->get_Cell() : nullptr);
}

void TDropDownEditor::AddButton(const Ref<ITreeCell>& cell) {
  const Ref<IStyle> style = MakeRef<CStyle>(nullptr);
  style->set_HorizontalAlign(Alignment_Right);
  const Ref<ICellContent> button = MakeRef<TDropDownImage>(cell.get(), style);
  button->set_OnClick(CellClickEvent::Of<&TDropDownEditor::ButtonClick>(this));
  get_Controls()->Add(CObject::FromInterface(button));
}

void TDropDownEditor::ButtonClick(ICellContent*, CellMouseEventArgs*) {
  if (PopupShowing())
    HideDropDown();
  else
    ShowDropDown();
}

void TDropDownEditor::ShowDropDown() {
  TEditPanel* panel = EditPanel_;
  if (!Popup_ || !panel) return;
  // The panel's position is relative to its parent, so the parent does the mapping: a panel at
  // (10, 20) that is 18 high gives the parent's point (10, 38).
  const QPoint below = panel->parentWidget()->mapToGlobal(QPoint(panel->x(), panel->y() + panel->height()));
  Popup_->ShowPopup(below.x(), below.y());
  FocusEditControl();
}

void TDropDownEditor::HideDropDown() {
  if (Popup_) Popup_->hide();
}

void TDropDownEditor::CancelEdit() {
  HideDropDown();
  TTextCellEditor::CancelEdit();
}

bool TDropDownEditor::EndEdit() {
  HideDropDown();
  // What the list or the popup gave was parsed on the way; typed text is parsed as the text
  // editor parses it.
  const CObject value = get_Value();
  // After B is taken from the list, the value equals Taken_ and is not parsed again; typing Bx
  // makes it differ, so it is parsed.
  const bool typed = get_Modified() && value.GetKind() == System_String && !(value == Taken_);
  return typed ? TTextCellEditor::EndEdit() : TCellEditor::EndEdit();
}

void TDropDownEditor::set_Value(const CObject& value) {
  TTextCellEditor::set_Value(value);
  Taken_ = value;
}

void TDropDownEditor::SelectRow(int32_t index) {
  if (!PopupShowing()) return;
  if (auto* popup = dynamic_cast<TTreeControlPopup*>(Popup_.data())) popup->SelectRow(index);
}

// Parsing may change the item, and the parsed form becomes the value. A refused item leaves the
// value and the selection untouched.
bool TDropDownEditor::TakeItem(const Ref<IList>& list, int32_t index) {
  CObject item = list->get_Item(index);
  if (!ParseValue(item)) return false;
  set_Value(item);
  SelectRow(index);
  return true;
}

void TDropDownEditor::EditKeyDown(TObject* sender, KeyEventArgs* e) {
  if (e->KeyCode != VK_UP && e->KeyCode != VK_DOWN) {
    TTextCellEditor::EditKeyDown(sender, e);
    return;
  }
  e->SetHandled(true);
  const Ref<IList> list = get_PickList();
  if (!list) {
    TTextCellEditor::EditKeyDown(sender, e);
    return;
  }
  // The calls to the base above leave this check to the base; the list path has to make it itself.
  if (UpdateCount_ > 0) return;
  const Ref<ICellEditor> self = Ref<ICellEditor>::Retain(this);
  UpdateScope scope(UpdateCount_);
  StepThroughList(list, e);
}

void TDropDownEditor::StepThroughList(const Ref<IList>& list, KeyEventArgs* e) {
  const bool openKey = e->KeyCode == VK_DOWN && e->Alt();
  const int32_t count = list->Count();
  const CObject value = get_Value();
  // An empty value takes the first item on either arrow. If that item is refused, the search below
  // goes on from position 0.
  if ((value.IsNull() || CString::IsNullOrEmpty(value.ToString())) && count > 0) {
    CObject first = list->get_Item(0);
    if (ParseValue(first)) {
      // Opened before SelectRow, which does nothing while the popup is hidden.
      if (openKey && !PopupShowing()) ShowDropDown();
      set_Value(first);
      SelectRow(0);
      return;
    }
  }
  // With A, B, C and the value B, position is 1 and Down tries C. A value not in the list leaves
  // 0, so Down tries B and Up finds nothing.
  int32_t position = 0;
  for (int32_t i = 0; i < count; ++i) {
    CObject item = list->get_Item(i);
    if (ParseValue(item) && item == value) {
      position = i;
      break;
    }
  }
  // Opening only shows the current item's row; with the popup already open, Alt+Down steps like
  // Down.
  if (openKey && !PopupShowing()) {
    ShowDropDown();
    SelectRow(position);
    return;
  }
  if (count == 0) return;
  if (e->KeyCode == VK_DOWN) {
    for (int32_t i = position + 1; i < count; ++i)
      if (TakeItem(list, i)) return;
  } else {
    for (int32_t i = position - 1; i >= 0; --i)
      if (TakeItem(list, i)) return;
  }
}

// --- TDateTimeEditor ---

TPopupControl* TDateTimeEditor::CreatePopup() {
  auto* popup = new TDateTimePopup(this, Owner_);
  popup->hide();
  return popup;
}

bool TDateTimeEditor::ParseValue(CObject& value) {
  if (value.GetKind() == System_String) {
    const CString text = value.ToCString();
    // On success value holds the date instead of the text, so the owner's parsing receives a date.
    if (!TypedText::TryRead(text, System_DateTime, value)) {
      ShowRefusal(TypedText::Refusal(text, System_DateTime));
      return false;
    }
  }
  return TDropDownEditor::ParseValue(value);
}

void TDateTimeEditor::EditKeyDown(TObject* sender, KeyEventArgs* e) {
  if (e->KeyCode == VK_DOWN && e->Alt() && !PopupShowing()) {
    e->SetHandled(true);
    ShowDropDown();
    return;
  }
  TDropDownEditor::EditKeyDown(sender, e);
}

}  // namespace zelqo
