// The tree control's editing: row edits through the row list, the in-place editor over the
// current cell's data part (its choice, its place and the picture under it), what the editor
// reports back, inserting rows and clearing cells, and the events that refuse or correct
// each step.
#include <QApplication>

#include <utility>

#include "drawing/CGraphics.h"
#include "drawing/Matrix.h"
#include "forms/services/Refusal.h"
#include "framework/collections/ICollection.h"
#include "framework/globalization/TypedText.h"
#include "framework/resources/CBitmap.h"
#include "grid/TTreeControl.h"
#include "grid/editors/TDropDownEditor.h"
#include "grid/editors/TTextCellEditor.h"

namespace zelqo {

namespace {

// The first part of the cell that holds its data: the part an editor edits.
Ref<ICellData> DataPartOf(const Ref<ITreeCell>& cell) {
  Ref<ICellContentList> parts = cell->get_Content();
  for (int32_t i = 0; i < parts->Count(); ++i) {
    const CObject part = parts->get_Item(i);
    if (part.GetKind() != System_Interface) continue;
    if (Ref<ICellData> data = Query<ICellData>(part.ToInterface())) return data;
  }
  return nullptr;
}

bool ShowsColour(const Ref<IStyle>& style, CColor& colour) {
  if (!style) return false;
  Ref<IBackground> background = style->get_Background();
  if (!background) return false;
  const CColor value = background->get_CColor();
  if (value.IsEmpty() || value.ToArgb() == CColor::Transparent().ToArgb()) return false;
  colour = value;
  return true;
}

bool HoldsCollection(const CObject& value) {
  return value.GetKind() == System_Interface && !value.IsNull() && Query<ICollection>(value.ToInterface()) != nullptr;
}

}  // namespace

// Cell edits ------------------------------------------------------------------------------

void TTreeControl::EditActiveCell() {
  if (Editor_ || Options_.Contains(TreeOption_ReadOnly)) return;
  if (InitializeDue()) Initialize();
  Ref<ITreeCell> cell = get_Cell();
  if (!cell) return;
  Ref<ITreeRow> row = cell->get_Row();
  CObject dataItem = get_DataItem();
  const bool opensRowEdit = View_->get_EditItem().IsNull();
  if (opensRowEdit && !DoStartRowEdit(row, dataItem, true)) return;
  if (!View_->CanEdit(cell.get())) return;
  Ref<ICellData> data = DataPartOf(cell);
  if (!data) return;
  StartEditEventArgs args(cell, dataItem, data);
  if (!DoStartEdit(args)) return;
  const Ref<ICellEditor> editor = CreateDefaultCellEditor(args);
  if (!editor) return;
  Editor_ = editor;
  const Ref<ICellContent> content = args.Content;
  View_->BeginRowEdit(dataItem);
  if (opensRowEdit) {
    RowEditForEditor_ = true;
    RowEditWritten_ = false;
  }
  content->BeginEdit();

  CRectangle cellRectangle = GetCellRectangle(cell);
  Invalidate(cellRectangle);
  if (Ref<IStyle> style = cell->get_Style()) cellRectangle = style->AdjustRectangle(cellRectangle, false);
  UpdateNow();
  // The repaint may have refreshed the data, which cancels the editor.
  if (Editor_ != editor) return;

  const Ref<CBitmap> snapshot = PaintCellSnapshot(cell, cellRectangle);
  const Ref<IStyle> contentStyle = content->get_Style();
  CRectangle area = contentStyle ? contentStyle->AdjustRectangle(content->get_Bounds(), false) : content->get_Bounds();
  // The edit box's text starts where the part's text did.
  area = CRectangle::Create(area.X() + 2, area.Y(), area.Width() - 2, area.Height());
  Ref<CBitmap> background;
  if (snapshot) {
    CRectangle inside = area;
    inside.Intersect(CRectangle::Create(0, 0, snapshot->Width(), snapshot->Height()));
    if (!inside.IsEmpty()) background = snapshot->Clone(inside, snapshot->PixelFormat());
  }
  area.Offset(cellRectangle.X(), cellRectangle.Y());
  editor->BeginEdit(content, area, contentStyle, background);
}

Ref<CBitmap> TTreeControl::PaintCellSnapshot(const Ref<ITreeCell>& cell, const CRectangle& rectangle) {
  if (rectangle.Width() <= 0 || rectangle.Height() <= 0) return nullptr;
  CColor colour = CColor::White();
  if (!ShowsColour(cell->get_Row()->get_Style(), colour) && !ShowsColour(get_Style(), colour)) colour = CColor::White();
  Ref<CBitmap> snapshot = MakeRef<CBitmap>(rectangle.Width(), rectangle.Height(), CPixelFormat::Format32bppARGB);
  std::unique_ptr<CGraphics> graphics = CGraphics::FromImage(*snapshot);
  graphics->Clear(colour);
  std::unique_ptr<Matrix> transform = graphics->Transform();
  transform->Translate(static_cast<float>(-rectangle.X()), static_cast<float>(-rectangle.Y()));
  graphics->SetTransform(*transform);
  cell->get_Column()->PaintCell(this, *graphics, cell, rectangle, Borders::None, false);
  return snapshot;
}

void TTreeControl::UpdateNow() {
  if (!IsPainting_) viewport()->repaint();
}

Ref<ICellEditor> TTreeControl::CreateDefaultCellEditor(StartEditEventArgs& args) {
  Ref<ICellEditor> editor = args.Editor;
  if (!editor) {
    const Ref<ITreeCell>& cell = args.get_Cell();
    const Ref<ICellPropertiesProvider> provider = CellPropertiesProvider_;
    const Ref<ICellEditorSink> sink = Ref<ICellEditorSink>::Retain(this);
    Ref<IList> pickList = args.PickList;
    if (!pickList && provider) pickList = provider->PickList(cell);
    if (pickList) {
      Ref<TDropDownEditor> dropDown = TCellEditor::New<TDropDownEditor>(this, sink);
      dropDown->set_PickList(pickList);
      editor = dropDown;
    } else {
      switch (provider ? provider->DataType(cell).GetInternalType() : System_Unknown) {
        case System_DateTime:
          editor = TCellEditor::New<TDateTimeEditor>(this, sink);
          break;
        case System_Interface:
          if (HoldsCollection(cell->get_Data())) editor = TCellEditor::New<TCollectionCellEditor>(this, sink);
          break;
        case System_Unknown:
          break;
        default:
          editor = TCellEditor::New<TTextCellEditor>(this, sink);
          break;
      }
    }
  }
  if (editor && args.Content) editor->set_Style(args.Content->get_Style());
  return editor;
}

void TTreeControl::EditorEnded(const Ref<ICellEditor>& editor) {
  // Cleared first: storing the value may refresh the data, which must not cancel this editor.
  Editor_ = nullptr;
  RefreshControl(TreeStates{TreeState_Refresh});
  // Something typed touches the row, also where an end-of-edit handler stores it itself.
  if (editor->get_Modified()) RowEditWritten_ = true;
  [&] {
    if (!editor->get_Modified()) return;
    CObject value = editor->get_Value();
    const Ref<ICellContent> content = editor->get_EditItem();
    if (!content || !DoEndEdit(content, value)) return;
    if (Ref<ICellData> data = Query<ICellData>(content)) {
      DataChangeScope change(ChangeGuard_.get());
      // A value the data refuses is shown to the planner; the cell shows what it still holds.
      if (!RunRefusable([&] { data->set_Data(value); })) {
        data->EndEdit();
        return;
      }
    }
    if (CellValueChanged_) CellValueChanged_(this, EventArgs::Empty());
  }();
  EndUntouchedRowEdit();
  EndRowEditWhenFocusLeft();
}

void TTreeControl::EditorCancelled(const Ref<ICellEditor>& editor) {
  Editor_ = nullptr;
  const Ref<ICellContent> content = editor->get_EditItem();
  if (Ref<ITreeCell> cell = content ? content->get_Cell() : nullptr) Invalidate(GetCellRectangle(cell));
  EndUntouchedRowEdit();
  EndRowEditWhenFocusLeft();
}

void TTreeControl::EndUntouchedRowEdit() {
  // F2 and Return or Escape with nothing typed (or what was typed dropped with Escape): the
  // row's edit that the editor began goes with it, changing nothing. It stayed open as a change
  // not yet saved.
  if (!RowEditForEditor_ || RowEditWritten_ || !IsEdit()) return;
  CancelEdit();
}

void TTreeControl::EndRowEditWhenFocusLeft() {
  QWidget* focus = QApplication::focusWidget();
  if (Editor_ || !focus || focus == this || isAncestorOf(focus)) return;
  if (get_Current() != -1 && (IsNew() || IsEdit())) EndEdit();
}

bool TTreeControl::ParseValue(const Ref<ICellEditor>& editor, CObject& value) {
  const Ref<ICellContent> content = editor->get_EditItem();
  const Ref<ITreeCell> cell = content ? content->get_Cell() : nullptr;
  if (!DoCellParsing(cell, content, value)) return false;
  return ReadTypedText(cell, value);
}

bool TTreeControl::ReadTypedText(const Ref<ITreeCell>& cell, CObject& value) {
  // Text that the parsing left as it was typed becomes a value of the cell's kind.
  if (value.GetKind() != System_String || !cell || !CellPropertiesProvider_) return true;
  const TTypes kind = CellPropertiesProvider_->DataType(cell).GetInternalType();
  if (!TypedText::Reads(kind)) return true;
  const CString text = value.ToCString();
  if (TypedText::TryRead(text, kind, value)) return true;
  ShowRefusal(TypedText::Refusal(text, kind));
  return false;
}

// Row edits ---------------------------------------------------------------------------------

bool TTreeControl::BeginEdit() {
  if (InitializeDue()) Initialize();
  CObject dataItem = get_DataItem();
  if (dataItem.IsNull() || !View_->get_EditItem().IsNull()) return false;
  if (!DoStartRowEdit(View_->get_Row(get_Current()), dataItem, true)) return false;
  View_->BeginRowEdit(dataItem);
  return true;
}

void TTreeControl::EndOpenEditor() {
  // The row's edit goes on to wherever the caller takes it (a move ends it), whatever the
  // editor stored.
  RowEditForEditor_ = false;
  // A refused value is not stored: its refusal was told once and the editor goes without it.
  if (Ref<ICellEditor> editor = Editor_)
    if (!editor->EndEdit() && Editor_ == editor) editor->CancelEdit();
}

void TTreeControl::EndEdit() {
  if (!View_ || View_->get_EditItem().IsNull()) return;
  RowEditForEditor_ = false;
  EndOpenEditor();
  if (IsUntouchedAppendedRow()) {
    CancelEdit();
    return;
  }
  const int32_t current = get_Current();
  Ref<ITreeRow> row = current != -1 ? View_->get_Row(current) : nullptr;
  if (DoEndRowEdit(row)) {
    DataChangeScope change(ChangeGuard_.get());
    View_->EndRowEdit();
  } else {
    {
      DataChangeScope change(ChangeGuard_.get());
      View_->CancelRowEdit();
    }
    if (row) ShowStoredValues(row);
  }
  RefreshControl(TreeStates{TreeState_Refresh});
}

void TTreeControl::CancelEdit() {
  if (!View_) return;
  RowEditForEditor_ = false;
  // An editor left open would store its value outside the row edit.
  if (Ref<ICellEditor> editor = Editor_) editor->CancelEdit();
  {
    // A new item goes again.
    DataChangeScope change(ChangeGuard_.get());
    View_->CancelRowEdit();
  }
  const int32_t current = get_Current();
  if (current != -1 && current < View_->Count()) ShowStoredValues(View_->get_Row(current));
  RefreshControl(TreeStates{TreeState_Refresh});
}

void TTreeControl::ShowStoredValues(const Ref<ITreeRow>& row) {
  Ref<ITreeCellList> cells = row->get_Cells();
  for (int32_t i = 0; i < cells->Count(); ++i) {
    if (cells->get_Item(i).IsNull()) continue;
    if (Ref<ICellData> data = DataPartOf(cells->get_Item_cell(i))) data->EndEdit();
  }
}

// Inserting and clearing --------------------------------------------------------------------

bool TTreeControl::IsUntouchedAppendedRow() {
  if (!AppendedRow_) return false;
  // Once the row is ended, cancelled or left otherwise, the mark goes with it.
  if (View_ && IsNew() && !View_->EditWritten()) return true;
  AppendedRow_ = false;
  return false;
}

bool TTreeControl::InsertRow(InsertPosition position) {
  AppendedRow_ = false;
  if (InitializeDue()) Initialize();
  if (!View_) return false;
  CObject dataItem = get_DataItem();
  const int32_t current = get_Current();
  Ref<ITreeRow> row = current != -1 ? View_->get_Row(current) : nullptr;
  if (!DoStartRowEdit(row, dataItem, false)) return false;
  DataChangeScope change(ChangeGuard_.get());
  return View_->InsertRow(position);
}

bool TTreeControl::DeleteRow() {
  if (!View_ || get_Current() == -1) return false;
  DataChangeScope change(ChangeGuard_.get());
  return View_->DeleteRow();
}

void TTreeControl::ClearActiveCell() {
  if (Options_.Contains(TreeOption_ReadOnly)) return;
  if (InitializeDue()) Initialize();
  Ref<ITreeCell> cell = get_Cell();
  if (!cell || !View_->CanEdit(cell.get())) return;
  Ref<ITreeRow> row = cell->get_Row();
  const Ref<ICellData> data = DataPartOf(cell);
  if (!IsNew() && !IsEdit()) {
    CObject dataItem = get_DataItem();
    if (DoStartRowEdit(row, dataItem, true)) View_->BeginRowEdit(dataItem);
    {
      // Cleared also when the row edit was refused (then outside one).
      DataChangeScope change(ChangeGuard_.get());
      RunRefusable([&] { View_->SetCellData(row.get(), cell.get(), CObject()); });
    }
    // The part reads its value again.
    if (data) data->EndEdit();
    EndEdit();
    return;
  }
  if (!data) return;
  {
    DataChangeScope change(ChangeGuard_.get());
    RunRefusable([&] { View_->SetCellData(row.get(), cell.get(), CObject()); });
  }
  data->EndEdit();
  RefreshControl(TreeStates{TreeState_Refresh});
}

// Events ------------------------------------------------------------------------------------

bool TTreeControl::DoStartRowEdit(const Ref<ITreeRow>& row, CObject& dataItem, bool isEdit) {
  if (!EditRowStart_) return true;
  RowEditEventArgs e(row, dataItem, isEdit);
  EditRowStart_(this, &e);
  if (e.Accept) dataItem = e.DataItem;
  return e.Accept;
}

bool TTreeControl::DoEndRowEdit(const Ref<ITreeRow>& row) {
  if (!EditRowEnd_) return true;
  RowEditEventArgs e(row, View_ ? View_->get_EditItem() : CObject(), row && row->IsEdit());
  EditRowEnd_(this, &e);
  return e.Accept;
}

bool TTreeControl::DoStartEdit(StartEditEventArgs& args) {
  if (!EditStart_) return true;
  EditStart_(this, &args);
  return args.AllowEditing;
}

bool TTreeControl::DoEndEdit(const Ref<ICellContent>& content, CObject& value) {
  if (!EditEnd_) return true;
  EndEditEventArgs e(content->get_Cell(), content, value);
  EditEnd_(this, &e);
  if (e.Accept) value = e.Value;
  return e.Accept;
}

bool TTreeControl::DoCellParsing(const Ref<ITreeCell>& cell, const Ref<ICellContent>& content, CObject& value) {
  if (!CellParsing_) return true;
  CellParsingEventArgs e(cell, content, value);
  CellParsing_(this, &e);
  if (!e.get_DataIsValid()) return false;
  value = e.get_Value();
  return true;
}

}  // namespace zelqo
