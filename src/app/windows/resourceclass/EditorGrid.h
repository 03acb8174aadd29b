// The parts the master-data editors share: their toolbar actions with the small button
// pictures, editable grids on the program's sheet, and deleting a grid's current row.
//
//   acAddNew = NewEditorAction(this, "acAddNew", "Add new resource class", EditorImage::Add);
//   ToolBar1 = NewEditorToolBar(this, "ToolBar1", {acAddNew, acDelete});
//   Classes = NewEditorGrid(this, "ResourceClasses", false);
//   internal::AddColumn(Classes, u"Description", u"Description");   // internal/EditableGrid.h
//
// GUI thread only.
#pragma once

#include <initializer_list>

#include "grid/TTreeControl.h"
#include "grid/column/TTreeColumn.h"

class QAction;
class QToolBar;
class QWidget;

namespace zelqo {

enum class EditorImage { Add, Delete };

QAction* NewEditorAction(QWidget* owner, const char* name, const char* hint, EditorImage image);
QToolBar* NewEditorToolBar(QWidget* parent, const char* name, std::initializer_list<QAction*> actions);
// An editable grid (internal/EditableGrid.h) with headers, no border and a vertical scroll
// bar; users may add rows when allowAdding.
TTreeControl* NewEditorGrid(QWidget* parent, const char* name, bool allowAdding);
// The "ID" column's text: the model's objects publish no ID property, so it is read from the
// row's object. False for other columns.
bool FormatIdCell(CellFormattingEventArgs& e);
// The current row goes: a new row by cancelling its edit, another after its edit is dropped.
void DeleteCurrentRow(TTreeControl* grid);

}  // namespace zelqo
