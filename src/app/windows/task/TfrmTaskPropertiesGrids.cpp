// TfrmTaskProperties: the three grids' formatting, parsing and edit start.
#include "app/windows/internal/GridCells.h"
#include "app/windows/task/PredecessorGridRules.h"
#include "app/windows/task/RequirementGridRules.h"
#include "app/windows/task/TfrmTaskProperties.h"
#include "forms/services/MessageBox.h"
#include "grid/TTreeControl.h"
#include "projectmodel/IntervalInterfaces.h"
#include "projectmodel/S95Interfaces.h"
#include "projectmodel/TaskInterfaces.h"

namespace zelqo {

using internal::ItemAs;
using internal::PropertyIs;

// --- resource requirements ---

void TfrmTaskProperties::ResourceRequirementsCellFormatting(ITreeControl*, CellFormattingEventArgs* e) {
  requirementgrid::FormatCell(FDataModule.get(), e);
}

void TfrmTaskProperties::ResourceRequirementsCellParsing(ITreeControl*, CellParsingEventArgs* e) {
  requirementgrid::ParseCell(FDataModule.get(), e);
}

void TfrmTaskProperties::ResourceRequirementsEditStart(ITreeControl*, StartEditEventArgs* e) {
  if (!PropertyIs(e->get_Cell(), u"WorkRemaining")) return;
  Ref<ITask> task = get_Task();
  if (task && task->get_ScheduleStatus() == StatusCode(StatusCode::Started)) return;
  e->AllowEditing = false;
  MessageBox::Show(CString(u"Work remaining can only be updated when a task is actually started"));
}

void TfrmTaskProperties::ResourceRequirementsRowEditStart(ITreeControl*, RowEditEventArgs* e) {
  requirementgrid::StartRowEdit(e);
}

// --- predecessors ---

void TfrmTaskProperties::TaskPredecessorsCellFormatting(ITreeControl*, CellFormattingEventArgs* e) {
  predecessorgrid::FormatCell(e);
}

void TfrmTaskProperties::TaskPredecessorsCellParsing(ITreeControl*, CellParsingEventArgs* e) {
  predecessorgrid::ParseCell(e);
}

void TfrmTaskProperties::TaskPredecessorsEditStart(ITreeControl*, StartEditEventArgs* e) {
  predecessorgrid::StartEdit(e);
}

// --- scheduled intervals ---

void TfrmTaskProperties::ScheduledIntervalsCellFormatting(ITreeControl*, CellFormattingEventArgs* e) {
  Ref<IScheduledInterval> interval = ItemAs<IScheduledInterval>(e->get_DataItem());
  if (!interval) return;
  switch (e->get_Cell()->get_Column()->get_Index()) {
    case 0: e->set_Value(interval->get_Interval().Start().ToCObject()); break;
    case 1: e->set_Value(interval->get_Interval().Stop().ToCObject()); break;
    case 2: {
      Ref<IS95ScheduledInterval> s95 = Query<IS95ScheduledInterval>(interval);
      if (!s95) return;
      Ref<IResourceRequirement> requirement = s95->get_ResourceRequirement();
      e->set_Value(CObject(requirement ? requirement->ToString() : CString()));
      break;
    }
    default: return;
  }
  e->set_FormattingApplied(true);
}

}  // namespace zelqo
