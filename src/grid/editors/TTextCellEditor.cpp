#include "grid/editors/TTextCellEditor.h"

#include "css/CStyle.h"
#include "drawing/Font.h"
#include "css/StyleValues.h"
#include "grid/cell/TCellImage.h"

namespace zelqo {

// --- TTextCellEditor ---

TEditPanel* TTextCellEditor::CreateEditPanel() {
  auto* panel = new TTextEditPanel(OwnerClientArea());
  panel->set_Leave(EventHandlerProc::Of<&TTextCellEditor::EditLeave>(this));
  return panel;
}

void TTextCellEditor::BeginEdit(const Ref<ICellContent>& content, const CRectangle& rectangle,
                                const Ref<IStyle>& style, const Ref<CBitmap>& backgroundImage) {
  EditItem_ = content;
  TEditPanel* panel = EditPanel_;
  panel->set_BackgroundImage(backgroundImage);
  panel->setGeometry(rectangle.X(), rectangle.Y(), rectangle.Width(), rectangle.Height());
  const Ref<ICellData> data = Query<ICellData>(content);
  const CString text = data ? data->get_DisplayText() : CString();
  const CObject value = data ? data->get_Data() : CObject();
  panel->SetValue(value, text, true);
  panel->set_Style(style);
  // The part paints nothing while edited; the tree sets the same state when it starts here.
  if (content) content->BeginEdit();
  panel->show();
  panel->raise();
  FocusEditControl();
}

bool TTextCellEditor::EndEdit() {
  // Nothing typed: the cell keeps its value, never read back from the text that shows it.
  if (!get_Modified()) return TCellEditor::EndEdit();
  const Ref<ICellEditor> self = Ref<ICellEditor>::Retain(this);
  // A refusal's message box takes the focus: leaving the edit box then ends nothing again.
  UpdateScope scope(UpdateCount_);
  const CObject value = get_Value();
  CObject parsed = value;
  if (!ParseValue(parsed)) return false;
  if (!(parsed == value) && EditPanel_) EditPanel_->SetValue(parsed, FormatData(parsed), false);
  return TCellEditor::EndEdit();
}

// --- TCollectionCellEditor ---

void TCollectionCellEditor::BeginEdit(const Ref<ICellContent>& content, const CRectangle& rectangle,
                                      const Ref<IStyle>& style, const Ref<CBitmap>& backgroundImage) {
  TTextCellEditor::BeginEdit(content, rectangle, style, backgroundImage);
  AddButton(content ? content->get_Cell() : nullptr);
}

void TCollectionCellEditor::AddButton(const Ref<ITreeCell>& cell) {
  const Ref<IStyle> style = MakeRef<CStyle>(nullptr);
  style->set_HorizontalAlign(Alignment_Right);
  const Ref<ICellContent> ellipsis = MakeRef<TEllipsisImage>(cell.get(), style);
  ellipsis->set_OnClick(CellClickEvent::Of<&TCollectionCellEditor::OpenEditor>(this));
  get_Controls()->Add(CObject::FromInterface(ellipsis));
}

void TCollectionCellEditor::OpenEditor(ICellContent*, CellMouseEventArgs*) {
  PostToOwner(OpenCollectionEditorMessage(), 0, 0);
}

}  // namespace zelqo
