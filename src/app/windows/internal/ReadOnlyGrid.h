// The read-only list grids of the tool windows (refused updates, schedule messages): no
// border, headers, no rows added or deleted by the user, the program's sheet, and columns
// bound to published properties.
//
//   TTreeControl* grid = internal::NewReadOnlyGrid(this, "MessageGrid");
//   internal::AddReadOnlyColumn(grid, u"Message", u"Message");
#pragma once

#include <QString>

#include "app/windows/ApplicationLook.h"
#include "grid/TTreeControl.h"
#include "grid/column/TTreeColumn.h"

namespace zelqo::internal {

inline TTreeControl* NewReadOnlyGrid(QWidget* parent, const char* name) {
  auto* grid = new TTreeControl(parent);
  grid->setObjectName(QString::fromUtf8(name));
  grid->set_BorderStyle(BorderStyleFlag::BorderStyle_None);
  grid->set_Options(TreeOptions{TreeOption_ReadOnly, TreeOption_ShowHeaders});
  grid->set_AllowUserToAddRows(false);
  grid->set_AllowUserToDeleteRows(false);
  grid->set_StyleSheet(ApplicationLook::Instance().Stylesheet()->get_CssParser());
  return grid;
}

inline void AddReadOnlyColumn(TTreeControl* grid, const char16_t* caption, const char16_t* propertyName) {
  Ref<TTreeColumn> column = MakeRef<TTreeColumn>();
  column->set_Caption(CString(caption));
  column->set_PropertyName(CString(propertyName));
  column->set_ReadOnly(true);
  grid->get_Columns()->Add(CObject(Ref<ITreeColumn>(column)));
}

}  // namespace zelqo::internal
