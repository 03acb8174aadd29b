// The text that a tree's cell draws, as a planner reads it off the grid:
//
//   CellText(gantt->TreeControl, 3, u"Start")   // "3/2/2026 8:00:00 AM"
#pragma once

#include <string>

#include "grid/TTreeControl.h"
#include "grid/TreeIntf.h"

namespace zelqo::testing {

// The text the cell of the row whose column shows property draws; empty when there is none.
inline std::string CellText(TTreeControl* tree, int32_t row, const char16_t* property) {
  if (row < 0) return {};
  Ref<ITreeCellList> cells = tree->get_View()->get_Row(row)->get_Cells();
  for (int32_t i = 0; i < cells->Count(); ++i) {
    Ref<ITreeCell> cell = cells->get_Item_cell(i);
    if (cell->get_Column()->get_PropertyName() != CString(property)) continue;
    Ref<ICellContentList> parts = cell->get_Content();
    for (int32_t j = 0; j < parts->Count(); ++j)
      if (Ref<ICellData> data = Query<ICellData>(parts->get_Item(j).ToInterface())) return data->get_DisplayText().ToUtf8();
  }
  return {};
}

}  // namespace zelqo::testing
