// The grids of the editor windows: no rows added or deleted by the user, the program's sheet,
// and columns by caption and bound property (none for a column that formatting fills).
//
//   TTreeControl* grid = internal::NewEditableGrid(this, "TaskPredecessors");
//   internal::AddColumn(grid, u"Relation", u"Relation");
//   internal::AddColumn(grid, MakeRef<TTreeIndicatorColumn>(), u"*", nullptr)->set_Selectable(false);
//   internal::KeepCellsFilled(grid);
#pragma once

#include <QString>

#include "app/windows/ApplicationLook.h"
#include "forms/ControlTypes.h"
#include "forms/KeyCodes.h"
#include "grid/TTreeControl.h"
#include "grid/column/TTreeColumn.h"

namespace zelqo::internal {

inline TTreeControl* NewEditableGrid(QWidget* parent, const char* name) {
  auto* grid = new TTreeControl(parent);
  grid->setObjectName(QString::fromUtf8(name));
  grid->set_AllowUserToAddRows(false);
  grid->set_AllowUserToDeleteRows(false);
  grid->set_StyleSheet(ApplicationLook::Instance().Stylesheet()->get_CssParser());
  return grid;
}

inline Ref<TTreeColumn> AddColumn(TTreeControl* grid, Ref<TTreeColumn> column, const char16_t* caption,
                                  const char16_t* property) {
  column->set_Caption(CString(caption));
  if (property) column->set_PropertyName(CString(property));
  grid->get_Columns()->Add(CObject::FromInterface(Ref<ITreeColumn>(column)));
  return column;
}

inline Ref<TTreeColumn> AddColumn(TTreeControl* grid, const char16_t* caption, const char16_t* property) {
  return AddColumn(grid, MakeRef<TTreeColumn>(), caption, property);
}

// Delete (without Ctrl) no longer empties the grid's current cell: for grids whose values may
// not be empty (a relation, a duration, the units), which an emptied cell would refuse.
inline void KeepCellsFilled(TTreeControl* grid) {
  struct DeleteKey {
    void KeyDown(TObject*, KeyEventArgs* e) {
      if (e->KeyCode == VK_DELETE && !(CControl::ModifierKeys() & Keys_Control)) e->SetHandled(true);
    }
  };
  static DeleteKey refusal;
  grid->set_KeyDown(KeyEventHandler::Of<&DeleteKey::KeyDown>(&refusal));
}

}  // namespace zelqo::internal
