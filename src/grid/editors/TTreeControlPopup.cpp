/*
 * Lets the user choose a cell editor's value from a list shown in a one-column tree. The list
 * comes in through IPickListPopup, ShowPopup sizes the tree and selects the row that matches the
 * editor's value, and the tree's key, mouse and leave events end in ClosePopup. The editor's
 * ParseValue serves both directions: it finds the matching row on showing and vets the chosen item
 * on closing. The chosen item goes to the editor before the base class closes the popup.
 */
#include "grid/editors/TTreeControlPopup.h"

#include "forms/KeyCodes.h"
#include "grid/TTreeControl.h"
#include "grid/TreeEventArgs.h"
#include "grid/column/TTreeColumn.h"

namespace zelqo {

namespace {

// The popup's size before it is shown.
constexpr int32_t PopupWidth = 200;
constexpr int32_t PopupHeight = 150;

}  // namespace

TTreeControlPopup::TTreeControlPopup(ICellEditor* editor, QWidget* parent) : TPopupControl(editor, parent) {
  resize(PopupWidth, PopupHeight);
  Tree_ = new TTreeControl(viewport());
  Tree_->setObjectName(QStringLiteral("__TreePopup__"));
  Tree_->SetName(u"__TreePopup__");
  Tree_->get_Scrollbars()->set_AlwaysVisible(ScrollStyleFlag::ScrollStyle_None);
  Tree_->get_Scrollbars()->set_Visible(ScrollStyleFlag::ScrollStyle_Vertical);
  // The options are edited in a local copy, so neither change reaches the tree until set_Options
  // hands the copy back.
  TreeOptions options = Tree_->get_Options();
  options.Exclude(TreeOption_ShowHeaders);
  options.Include(TreeOption_ReadOnly);
  Tree_->set_Options(options);
  // One column: each item as the edited cell shows it. The columns a list of objects would
  // make (one per published property, a multi-line text among them) are no choices to read.
  Tree_->get_Columns()->Add(CObject::FromInterface(Ref<ITreeColumn>(MakeRef<TTreeColumn>())));
  Tree_->set_CellFormatting(CellFormattingEvent::Of<&TTreeControlPopup::TreeCellFormatting>(this));
  Tree_->set_KeyDown(KeyEventHandler::Of<&TTreeControlPopup::TreeKeyDown>(this));
  Tree_->set_MouseDown(MouseEventHandler::Of<&TTreeControlPopup::TreeMouseDown>(this));
  Tree_->set_Leave(EventHandlerProc::Of<&TTreeControlPopup::TreeLostFocus>(this));
  EditControl_ = Tree_;
}

Ref<IInterface> TTreeControlPopup::QueryInterface(const GUID& iid) {
  if (iid == IPickListPopup::IID) return Ref<IInterface>::Retain(static_cast<IPickListPopup*>(this));
  return TPopupControl::QueryInterface(iid);
}

Ref<IList> TTreeControlPopup::get_PickList() { return Tree_->get_DataList(); }

void TTreeControlPopup::set_PickList(const Ref<IList>& value) { Tree_->set_Data(value); }

void TTreeControlPopup::Focus() { Tree_->Focus(); }

void TTreeControlPopup::TreeCellFormatting(ITreeControl*, CellFormattingEventArgs* e) {
  const CObject item = e->get_DataItem();
  // An editor whose edit item offers ICellData formats the entry as the cell would; otherwise the
  // item's own text is shown, with null as an empty string.
  const Ref<ICellData> edited = Editor_ ? Query<ICellData>(Editor_->get_EditItem()) : nullptr;
  e->set_Value(CObject(edited ? edited->FormatData(item) : (item.IsNull() ? CString(u"") : item.ToString())));
  e->set_FormattingApplied(true);
}

void TTreeControlPopup::TreeKeyDown(TObject*, KeyEventArgs* e) {
  if (e->KeyCode == VK_RETURN)
    ClosePopup(true);
  else if (e->KeyCode == VK_ESCAPE)
    ClosePopup(false);
}

void TTreeControlPopup::TreeMouseDown(TObject*, MouseEventArgs*) { ClosePopup(true); }

void TTreeControlPopup::TreeLostFocus(TObject*, EventArgs*) { ClosePopup(false); }

int32_t TTreeControlPopup::RowOfValue(const Ref<IList>& list) {
  const CObject value = Editor_->get_Value();
  const int32_t count = list->Count();
  if (!value.IsNull() && !CString::IsNullOrEmpty(value.ToString())) {
    for (int32_t i = 0; i < count; ++i) {
      CObject item = list->get_Item(i);
      // Parsing comes before the comparison, because the list may hold entries in another form
      // than the editor's value; an entry the parsing refuses is passed over.
      if (Editor_->ParseValue(item) && item == value) return i;
    }
    // A value that is set but not listed does not fall back to the first row: -1 makes ShowPopup
    // leave the tree's current row alone.
    return -1;
  }
  if (count == 0) return -1;
  CObject first = list->get_Item(0);
  return Editor_->ParseValue(first) ? 0 : -1;
}

void TTreeControlPopup::ShowPopup(int32_t x, int32_t y) {
  TPopupControl::ShowPopup(x, y);
  Tree_->setGeometry(0, 0, viewport()->width(), viewport()->height());
  Tree_->show();
  const Ref<IList> list = get_PickList();
  // RowOfValue uses Editor_ and the list without checking them, so both are checked here.
  if (!list || !Editor_) return;
  const int32_t row = RowOfValue(list);
  if (row >= 0 && row < list->Count()) SelectRow(row);
}

void TTreeControlPopup::SelectRow(int32_t index) {
  Tree_->Initialize();
  Tree_->set_Current(index);
}

void TTreeControlPopup::ClosePopup(bool accept) {
  // With no current row, as in an empty list, accepting closes the popup and leaves the editor's
  // value unchanged.
  if (accept && Editor_ && Tree_->get_Current() >= 0) {
    CObject item = Tree_->get_DataItem();
    if (Editor_->ParseValue(item)) Editor_->set_Value(item);
  }
  TPopupControl::ClosePopup(accept);
}

}  // namespace zelqo
