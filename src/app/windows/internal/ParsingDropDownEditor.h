// The drop-down editor of a cell that takes only the texts of its pick list: a typed text
// goes through the grid's parsing before the edit ends, so that any other text keeps the cell
// in edit (the plain drop-down stores what it holds unparsed: it expects values taken from
// its list).
//
//   e->PickList = texts;
//   e->Editor = internal::NewParsingDropDownEditor(grid, texts);   // in the grid's EditStart
//
// GUI thread only.
#pragma once

#include "grid/TTreeControl.h"
#include "grid/editors/TDropDownEditor.h"

namespace zelqo::internal {

class TParsingDropDownEditor : public TDropDownEditor {
 public:
  using TDropDownEditor::TDropDownEditor;

  bool EndEdit() override {
    CObject value = get_Value();
    if (value.GetKind() == System_String) {
      if (!ParseValue(value)) return false;
      set_Value(value);
    }
    return TDropDownEditor::EndEdit();
  }
};

inline Ref<ICellEditor> NewParsingDropDownEditor(TTreeControl* grid, const Ref<IList>& pickList) {
  Ref<TParsingDropDownEditor> editor = TCellEditor::New<TParsingDropDownEditor>(
      grid, Ref<ICellEditorSink>::Retain(static_cast<ICellEditorSink*>(grid)));
  editor->set_PickList(pickList);
  return editor;
}

}  // namespace zelqo::internal
