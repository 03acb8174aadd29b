// TTextCellEditor: the in-place editor of a cell shown as text. BeginEdit lays a
// TTextEditPanel over the cell with the part's display text, all selected; EndEdit has the
// owner parse the typed value (a refusal keeps the editor open), shows the parsed value as
// the part formats it and reports the end.
//
// TCollectionCellEditor edits a cell whose value is a list: it adds an ellipsis button at the
// panel's right end, whose click posts "QX_OPEN_COLLECTIONEDITOR" (both parameters 0) to the
// owner, which opens the collection editor over the cell's list.
//
//   Ref<TTextCellEditor> editor = TCellEditor::New<TTextCellEditor>(tree, sink);
//   editor->BeginEdit(part, rectangle, style, picture);
//
// Lifetime: as TCellEditor's.
#pragma once

#include "grid/editors/TCellEditor.h"

namespace zelqo {

class TTextCellEditor : public TCellEditor {
 public:
  using TCellEditor::TCellEditor;

  // rectangle: in the owner's client coordinates; the panel keeps backgroundImage.
  void BeginEdit(const Ref<ICellContent>& content, const CRectangle& rectangle, const Ref<IStyle>& style,
                 const Ref<CBitmap>& backgroundImage) override;
  bool EndEdit() override;

 protected:
  TEditPanel* CreateEditPanel() override;
};

class TCollectionCellEditor : public TTextCellEditor {
 public:
  using TTextCellEditor::TTextCellEditor;

  void BeginEdit(const Ref<ICellContent>& content, const CRectangle& rectangle, const Ref<IStyle>& style,
                 const Ref<CBitmap>& backgroundImage) override;

 protected:
  virtual void AddButton(const Ref<ITreeCell>& cell);
  virtual void OpenEditor(ICellContent* sender, CellMouseEventArgs* e);
};

}  // namespace zelqo
