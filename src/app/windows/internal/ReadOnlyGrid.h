// The read-only list grids of the tool windows (refused updates, schedule messages): no
// border, headers, no rows added or deleted by the user, the program's sheet, and columns
// bound to published properties.
//
//   TTreeControl* grid = internal::NewReadOnlyGrid(this, "MessageGrid");
//   internal::AddReadOnlyColumn(grid, u"Message", u"Message");
#pragma once

#include "app/windows/internal/EditableGrid.h"

namespace zelqo::internal {

inline TTreeControl* NewReadOnlyGrid(QWidget* parent, const char* name) {
  TTreeControl* grid = NewEditableGrid(parent, name);
  grid->set_BorderStyle(BorderStyleFlag::BorderStyle_None);
  grid->set_Options(TreeOptions{TreeOption_ReadOnly, TreeOption_ShowHeaders});
  return grid;
}

inline void AddReadOnlyColumn(TTreeControl* grid, const char16_t* caption, const char16_t* propertyName) {
  AddColumn(grid, caption, propertyName)->set_ReadOnly(true);
}

}  // namespace zelqo::internal
