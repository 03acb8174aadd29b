// The outline commands of the Gantt window: expand, collapse, insert, delete, move up and
// down, indent and outdent the current task in the project's task table.
#include "app/windows/project/TfrmDockableGantt.h"
#include "data/TDataModelView.h"
#include "grid/TTreeControl.h"
#include "projectmodel/TaskInterfaces.h"

namespace zelqo {

Ref<ITreeRow> TfrmDockableGantt::CurrentRow() {
  Ref<ITreeRowList> view = TreeControl->get_View();
  if (!view) return nullptr;
  const int32_t current = TreeControl->get_Current();
  return current < 0 || current >= view->Count() ? nullptr : view->get_Row(current);
}

// Goes from the tree row to the table row through the tree row's data item. The result is null
// when there is no current row or its item is not a data row view, so callers test it before use.
Ref<IDataRow> TfrmDockableGantt::CurrentDataRow() {
  Ref<ITreeRow> row = CurrentRow();
  if (!row) return nullptr;
  Ref<IDataRowView> viewRow = Query<IDataRowView>(row->get_DataItem().ToInterface());
  return viewRow ? viewRow->get_Row() : nullptr;
}

bool TfrmDockableGantt::EditInProgress() {
  return TreeControl->get_View() && (TreeControl->IsEditing() || TreeControl->IsNew() || TreeControl->IsEdit());
}

// Gives the task behind an appended row that nothing has been typed into, or null in every other
// case.
Ref<ITask> TfrmDockableGantt::BlankNewTask() {
  // An open editor may hold typing: that row is not blank.
  if (TreeControl->IsEditing() || !TreeControl->IsUntouchedAppendedRow()) return nullptr;
  Ref<IDataRow> row = CurrentDataRow();
  return row ? Query<ITask>(row->get_Data().ToInterface()) : nullptr;
}

bool TfrmDockableGantt::HasChangesToSave() {
  if (!GanttData_) return false;
  // The blank row is asked about first: the test below also counts a new row or an open edit as a
  // change, so it could report one when nothing was typed.
  if (Ref<ITask> blank = BlankNewTask()) return GanttData_->DataChangedBesidesAdding(blank);
  return GanttData_->DataChanged() || EditInProgress();
}

void TfrmDockableGantt::CommitEdit() {
  if (EditInProgress()) TreeControl->EndEdit();
}

// A null location means no move, so callers can pass a missing sibling or parent straight in.
void TfrmDockableGantt::MoveCurrentRow(const Ref<IDataRow>& location, InsertPosition position) {
  Ref<IDataRow> row = CurrentDataRow();
  if (!row || !location) return;
  IDataModel* table = row->get_Table();
  table->MoveRow(row.get(), location.get(), position);
  // The moved row's ancestors are expanded, so that it shows, and it stays current.
  Ref<IDataModelView> projectView = GanttData_->ProjectDataModel->DataModelView();
  // Runs after the move, so the parents climbed here are the new ones. An ancestor that is already
  // expanded keeps its properties.
  for (Ref<IDataRow> parent = table->Parent(row.get()); parent; parent = table->Parent(parent.get())) {
    Ref<IRowProperties> properties = projectView->GetRowProperties(parent.get());
    if (!properties || !properties->get_Flags().Contains(RowFlag_Expanded))
      projectView->SetRowProperties(parent.get(), MakeRef<TRowProperties>(RowFlags{RowFlag_Expanded}));
  }
  Ref<IDataRowView> viewRow;
  // The view index is looked up last, because the move and the expansions can both shift it.
  if (projectView->FindRow(row.get(), viewRow) && viewRow) TreeControl->set_Current(viewRow->get_ViewIndex());
}

void TfrmDockableGantt::acExpandTaskExecute() {
  if (Ref<ITreeRow> row = CurrentRow()) TreeControl->get_View()->set_IsExpanded(row.get(), true);
}

void TfrmDockableGantt::acCollapseTaskExecute() {
  if (Ref<ITreeRow> row = CurrentRow()) TreeControl->get_View()->set_IsExpanded(row.get(), false);
}

void TfrmDockableGantt::acInsertTaskExecute() {
  if (!GanttData_) return;
  CommitEdit();
  TreeControl->get_View()->InsertRow(InsertPosition(2));
}

void TfrmDockableGantt::acDeleteTaskExecute() {
  if (!GanttData_) return;
  // A row still being added is cancelled instead of deleted from the project. Without the return,
  // the row that is current after the cancel could be deleted as well.
  if (TreeControl->IsNew()) {
    TreeControl->get_View()->CancelRowEdit();
    return;
  }
  if (Ref<IDataRow> row = CurrentDataRow()) GanttData_->DeleteRow(row);
}

void TfrmDockableGantt::acMoveUpExecute() {
  // The edit is ended before the current row is read, so the move works on the row as it stands
  // afterwards.
  CommitEdit();
  Ref<IDataRow> row = CurrentDataRow();
  if (!row) return;
  MoveCurrentRow(row->get_Table()->PrevSibling(row.get()), InsertPosition(1));
}

void TfrmDockableGantt::acMoveDownExecute() {
  CommitEdit();
  Ref<IDataRow> row = CurrentDataRow();
  if (!row) return;
  MoveCurrentRow(row->get_Table()->NextSibling(row.get()), InsertPosition(2));
}

void TfrmDockableGantt::acOutdentTaskExecute() {
  CommitEdit();
  Ref<IDataRow> row = CurrentDataRow();
  if (!row) return;
  // A top-level row has no parent, so nothing moves.
  MoveCurrentRow(row->get_Table()->Parent(row.get()), InsertPosition(2));
}

void TfrmDockableGantt::acIndentTaskExecute() {
  CommitEdit();
  Ref<IDataRow> row = CurrentDataRow();
  if (!row) return;
  IDataModel* table = row->get_Table();
  const int32_t index = table->RowIndex(row.get());
  if (index <= 0) return;
  Ref<IDataRow> above = table->get_Rows()->get_Row(index - 1);
  const int32_t level = row->get_Level();
  if (above->get_Level() == level) {
    MoveCurrentRow(above, InsertPosition(3));
    return;
  }
  // A deeper row above: its ancestor one level below the current row's level.
  while (above && above->get_Level() > level + 1) above = table->Parent(above.get());
  // For a current row at level 1 below a row at level 3, the loop climbs to the ancestor at level
  // 2 and the row is placed next to it. With a row at level 0 above, the loop does not run, 0 is
  // not 2, and the row stays where it is.
  if (above && above->get_Level() == level + 1) MoveCurrentRow(above, InsertPosition(2));
}

}  // namespace zelqo
