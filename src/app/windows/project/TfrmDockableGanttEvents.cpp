// The Gantt window's answers to its tree, chart and time scale: duration and constraint
// texts, chart edits written into the task's row, tooltips, keeping a clicked task in view,
// and the date picker following the time scale.

#include <array>

#include "app/modules/AppShell.h"
#include "app/modules/DisplayNames.h"
#include "app/modules/TaskDatePairs.h"
#include "app/modules/TaskWorkingTime.h"
#include "app/widgets/TDateEdit.h"
#include "app/windows/project/TfrmDockableGantt.h"
#include "data/TDataModelViewDataset.h"
#include "data/dataset/TDataSet.h"
#include "framework/collections/CArrayList.h"
#include "framework/collections/CHashtable.h"
#include "framework/globalization/TypedText.h"
#include "framework/system/DateExtensions.h"
#include "gantt/TGanttControl.h"
#include "grid/TTreeControl.h"
#include "projectmodel/AvailabilityInterfaces.h"
#include "projectmodel/TaskInterfaces.h"
#include "remote/extenders/ExtenderInterfaces.h"
#include "timebar/TTimebar.h"

namespace zelqo {

namespace {

// Answers the events of the Gantt window by moving values between the tree cells or chart bars and
// the project's task rows. A tree item or chart bar is first resolved to its data row and then to
// its task; a handler that works on a task does nothing when there is none. Cell texts are
// formatted from the task and parsed back to typed values, while resizes and drags are written
// straight into the row through the data model. The remaining chart code reads task dates to
// scroll the time scale or fill a tooltip. GanttData_ is the shared source of project, rows and
// duration rules, and most handlers return early without it.
bool IsColumn(const Ref<ITreeCell>& cell, const char16_t* property) {
  return CString::Equals(cell->get_Column()->get_PropertyName(), CString(property));
}

// A tree row's item: its view row, or the data row itself.
Ref<IDataRow> DataRowOf(const CObject& item) {
  // Null and plain values cannot be queried for an interface, so they end here as no row.
  if (item.GetKind() != System_Interface) return nullptr;
  if (Ref<IDataRowView> viewRow = Query<IDataRowView>(item.ToInterface())) return viewRow->get_Row();
  return Query<IDataRow>(item.ToInterface());
}

// Passes a null row on as a null task, so callers can chain it with DataRowOf and test only the
// result.
Ref<ITask> TaskOf(const Ref<IDataRow>& row) {
  return row ? Query<ITask>(row->get_Data().ToInterface()) : nullptr;
}

// The words of the constraints, sorted.
Ref<IList> ConstraintWords() {
  // The list is filled and sorted anew on each call; without constraint names it comes back empty,
  // not null.
  auto words = MakeRef<CArrayList>();
  Ref<CHashtable> names = ConstraintNames();
  if (!names) return words;
  for (Ref<IEnumerator> e = names->Values()->GetEnumerator(); e->MoveNext();) words->Add(e->Current());
  words->Sort();
  return words;
}

}  // namespace

// --- tree ---

void TfrmDockableGantt::TreeControlCellFormatting(ITreeControl*, CellFormattingEventArgs* e) {
  if (!GanttData_) return;
  if (IsColumn(e->get_Cell(), u"Duration")) {
    Ref<ITask> task = TaskOf(DataRowOf(e->get_DataItem()));
    // Leaving without set_FormattingApplied keeps the cell's own value for rows that are no task.
    if (!task) return;
    e->set_Value(CObject(GanttData_->FormatDuration(task)));
    e->set_FormattingApplied(true);
  } else if (IsColumn(e->get_Cell(), u"Constraint")) {
    // The value formatted (an editor's choice too); an empty one is the row's task's. A word
    // typed into the editor stands as it is.
    Ref<CHashtable> names = ConstraintNames();
    const CObject value = e->get_Value();
    if (!names || value.GetKind() == System_String) return;
    CObject constraint;
    if (!value.IsNull() && value.GetKind() != System_DBNull)
      constraint = Constraint::Unbox(value).Box();
    else if (Ref<ITask> task = TaskOf(DataRowOf(e->get_DataItem())))
      constraint = task->get_Constraint().Box();
    if (constraint.IsNull()) return;
    // The names are keyed by the boxed constraint, so the value is boxed the same way in both
    // branches above before the lookup.
    e->set_Value(names->get_Item(constraint));
    e->set_FormattingApplied(true);
  }
}

// Turns the edited text into the value the field stores. Durations and constraints replace the
// event's value, with set_DataIsValid telling the grid whether it may be taken; dates are only
// checked against the other end of their pair and keep the value as entered.
void TfrmDockableGantt::TreeControlCellParsing(ITreeControl*, CellParsingEventArgs* e) {
  if (!GanttData_) return;
  if (IsColumn(e->get_Cell(), u"Duration")) {
    if (e->get_Value().IsNull()) return;
    CTimeSpan span;
    const bool parsed = GanttData_->ParseDuration(e->get_Value().ToString(), span);
    e->set_DataIsValid(parsed);
    // The span is working time, not calendar time: with eight-hour days "2.00:00:00" is stored as
    // 16 hours.
    if (parsed) e->set_Value(span.ToCObject());
  } else if (const char16_t* paired = PairedDateField(e->get_Cell()->get_Column()->get_PropertyName())) {
    // Typed or picked, a stop never lies before its start; text that is no date the grid refuses.
    CObject value = e->get_Value();
    // The date read goes into the local copy only, for the comparison below; the event keeps its
    // text.
    if (value.GetKind() == System_String && !TypedText::TryRead(value.ToCString(), System_DateTime, value)) return;
    if (value.GetKind() != System_DateTime) return;
    Ref<IDataRow> row = DataRowOf(e->get_Cell()->get_Row()->get_DataItem());
    if (!row) return;
    // The other end comes from the stored row, since the cell being edited holds just one of the
    // two dates.
    const CObject other = TaskTable()->GetPropertyValue(CString(paired), row.get());
    // A missing counterpart is passed as MinValue. A null refusal means the pair is in order.
    const CString refusal =
        PairedDateRefusal(e->get_Cell()->get_Column()->get_PropertyName(), CDateTime::FromCObject(value),
                          other.GetKind() == System_DateTime ? CDateTime::FromCObject(other) : CDateTime::MinValue());
    if (refusal.IsNull()) return;
    e->set_DataIsValid(false);
    AppShell()->ShowMessage(refusal);
  } else if (IsColumn(e->get_Cell(), u"Constraint")) {
    // Refused until a word matches, so falling out of the loop leaves the value invalid.
    e->set_DataIsValid(false);
    Ref<CHashtable> names = ConstraintNames();
    if (!names) return;
    const CString word = e->get_Value().ToString();
    for (Ref<IEnumerator> k = names->Keys()->GetEnumerator(); k->MoveNext();) {
      // The whole word must match: "Must start on" yields its key, 1, while "Must start" matches
      // nothing and is refused with a message.
      if (!CString::Equals(names->get_Item(k->Current()).ToString(), word)) continue;
      e->set_Value(k->Current());
      e->set_DataIsValid(true);
      return;
    }
    AppShell()->ShowMessage(TypedText::Refusal(word, CString(u"a constraint")));
  }
}

void TfrmDockableGantt::TreeControlCellValueChanged(TObject*, EventArgs*) {
  if (!GanttData_) return;
  // What the planner types into a task field meanwhile stays: only a browsing dataset reads
  // the row again.
  TDataSet* tasks = GanttData_->DataModelViewDataset;
  if (tasks && tasks->Active() && tasks->State() == dsBrowse) tasks->Refresh();
}

void TfrmDockableGantt::TreeControlEditStart(ITreeControl*, StartEditEventArgs* e) {
  if (IsColumn(e->get_Cell(), u"ID")) {
    e->AllowEditing = false;
  } else if (IsColumn(e->get_Cell(), u"Duration")) {
    Ref<ITask> task = TaskOf(DataRowOf(e->get_DataItem()));
    // Without a task or project data there is no rule to ask, and AllowEditing stays as it came.
    if (!task || !GanttData_) return;
    // Keys typed into a summary's or a requirement task's duration went nowhere without a word.
    const CString refusal = GanttData_->DurationRefusal(task, CString());
    if (refusal.IsNull()) return;
    e->AllowEditing = false;
    AppShell()->ShowMessage(refusal);
  } else if (IsColumn(e->get_Cell(), u"Constraint")) {
    // The list offers the same words the parser looks up, so a picked entry converts back to its
    // constraint.
    e->PickList = ConstraintWords();
  }
}

void TfrmDockableGantt::TreeControlUserDeletingRow(ITreeControl*, RowCancelEventArgs* e) {
  if (!GanttData_) return;
  if (Ref<IDataRow> row = DataRowOf(e->get_Row()->get_DataItem())) GanttData_->DeleteRow(row);
}

// --- chart ---

IDataModel* TfrmDockableGantt::TaskTable() const { return GanttData_->ProjectDataModel->DataModel().get(); }

// Writes the resized bar's dates and the duration between them into the task. Accept is cleared
// first, so the event is turned down on every path and the values come from this handler alone.
void TfrmDockableGantt::GanttChartBarSized(TObject*, BarSizingEventArgs* e) {
  e->SetAccept(false);
  Ref<IGanttBar> bar = e->Bar();
  if (!bar || !GanttData_) return;
  Ref<IDataRow> row = Ref<IDataRow>::Retain(dynamic_cast<IDataRow*>(bar->get_DataRow()));
  Ref<ITask> task = TaskOf(row);
  if (!task) return;
  Ref<IGanttbarTemplate> barTemplate = bar->get_Template();
  const CDateTime start = bar->get_Start();
  const CDateTime stop = bar->get_Stop();
  Ref<IAvailabilityProfile> profile = WorkingProfileOf(GanttData_->Project(), task);
  // With a working profile only working hours count: Monday 10:00 to Tuesday 11:00 for someone
  // working 08:00-12:00 and 13:00-17:00 gives 2 + 4 + 3 = 9 hours. Without a profile it is the
  // whole span, 25 hours.
  const CTimeSpan duration = profile ? profile->CalcWorkingHours(start, stop) : stop - start;
  IDataModel* table = TaskTable();
  // Start, stop and duration are written within one edit of the row, so they change together.
  table->BeginEdit(row.get());
  table->SetPropertyValue(barTemplate->get_StartField(), row.get(), start.ToCObject());
  table->SetPropertyValue(barTemplate->get_StopField(), row.get(), stop.ToCObject());
  table->SetPropertyValue(CString(u"Duration"), row.get(), duration.ToCObject());
  table->EndEdit(row.get());
}

// Stores a moved task bar's new dates. Drops of other bars, such as the summary bar or the
// constraint marker, return before Accept is touched and stay with the chart.
void TfrmDockableGantt::GanttChartDragDrop(TObject*, GanttDragEventArgs* e) {
  Ref<IGanttDragInfo> drag = e->DragInfo();
  Ref<IGanttDropInfo> drop = e->DropInfo();
  if (!drag || !drop || drop->get_DropAction() != DropAction_Move || !GanttData_) return;
  Ref<IGanttBar> bar = drag->get_Bar();
  if (!bar || !CString::Equals(bar->get_Template()->get_Name(), CString(u"Taskbar"))) return;
  drop->set_Accept(false);
  Ref<IDataRow> row = Ref<IDataRow>::Retain(dynamic_cast<IDataRow*>(bar->get_DataRow()));
  Ref<ITask> task = TaskOf(row);
  if (!task) return;
  Ref<IGanttbarTemplate> barTemplate = bar->get_Template();
  // A bar without a stop is a milestone; its stop is set to its start so that no empty date is
  // written below.
  const bool milestone = bar->get_Stop() == CDateTime::MinValue();
  CDateTime start = bar->get_Start();
  CDateTime stop = milestone ? start : bar->get_Stop();
  // The dragged bar carries the new dates; the bar originally hit still has the old ones, from
  // which PlaceMovedTask learns the span being moved.
  Ref<IGanttBar> source = drag->get_HitInformation()->get_Bar();
  if (!milestone && source) {
    const TimeInterval was = TimeInterval::Create(source->get_Start(), source->get_Stop());
    // Keeps the work and moves the start to working time: twelve hours of work dropped on Saturday
    // 7 March 08:48 run from Monday 9 March 08:00 to Tuesday 12:00. An empty result leaves the
    // dropped dates as they are.
    const TimeInterval placed = PlaceMovedTask(GanttData_->Project(), task, was, start);
    if (!placed.IsEmpty()) {
      start = placed.Start();
      stop = placed.Stop();
    }
  }
  IDataModel* table = TaskTable();
  table->BeginEdit(row.get());
  table->SetPropertyValue(barTemplate->get_StartField(), row.get(), start.ToCObject());
  // An as-soon-as-possible task gets a start-no-earlier-than constraint at the placed start, which
  // records where the planner put it. Other constraints keep their kind and date.
  if (task->get_Constraint() == Constraint(Constraint_ASAP)) {
    table->SetPropertyValue(CString(u"Constraint"), row.get(), Constraint(Constraint_SNET).Box());
    table->SetPropertyValue(CString(u"ConstraintDate"), row.get(), start.ToCObject());
  }
  // A template may name no stop field; then only the start is written.
  if (!CString::IsNullOrEmpty(barTemplate->get_StopField()))
    table->SetPropertyValue(barTemplate->get_StopField(), row.get(), stop.ToCObject());
  table->EndEdit(row.get());
}

void TfrmDockableGantt::GanttChartMouseUp(int32_t x, int32_t y) {
  Ref<IGanttHitInfo> hit = GanttChart->GetHitInfo(x, y);
  if (!hit || !hit->get_Position().Contains(HitPosition_Row) || !GanttData_) return;
  Ref<IDataModelView> view = GanttData_->ProjectDataModel->DataModelView();
  const int32_t index = hit->get_Row();
  // The hit's row number is used as an index into the view, so it is checked against the view's
  // current count.
  if (index < 0 || index >= view->get_Rows()->Count()) return;
  Ref<ITask> task = TaskOf(view->get_Rows()->get_RowView(index)->get_Row());
  if (!task) return;
  // Tasks still being scheduled are judged by their planned dates, others by their actual ones.
  const bool scheduling = task->get_ScheduleStatus() == StatusCode(StatusCode::Scheduling);
  const CDateTime start = scheduling ? task->get_Start() : task->get_ActualStart();
  const CDateTime stop = scheduling ? task->get_Stop() : task->get_ActualStop();
  if (start == CDateTime::MinValue() || stop == CDateTime::MinValue()) return;
  const CDateTime left = Timebar->get_Date();
  const CDateTime right = Timebar->X2DateTime(GanttChart->width());
  // The start takes precedence: a task that begins before the view is scrolled to its start even
  // if it also ends after it.
  if (start < left) {
    Timebar->set_Date(start);
  } else if (stop > right) {
    const Ref<ITimescaleBand>& band = Timebar->get_ControllingBand();
    // Scrolls just far enough to show the stop, plus one step of the controlling band. With 2 to
    // 16 March in view by days, a task from 10 to 18 March gives 2 + 2 + 1, so the view starts on
    // 5 March.
    CDateTime shifted = left + (stop - right);
    if (band) shifted = DateAdd(shifted, band->get_Scale(), band->get_Count(), 1);
    // A task longer than the view would lose its start: for 3 to 20 March the shift gives 7 March,
    // so the scale stops at 3 March.
    Timebar->set_Date(shifted > start ? start : shifted);
  }
}

// Scrolls only when no dated task overlaps the view, and then to one step before the earliest
// start. Needs GanttData_ and its project to be set.
void TfrmDockableGantt::BringTasksIntoView() {
  Ref<ITaskList> tasks = GanttData_->Project()->get_Tasks();
  const CDateTime left = Timebar->get_Date();
  const CDateTime right = Timebar->X2DateTime(GanttChart->width());
  CDateTime first = CDateTime::MaxValue();
  for (int32_t i = 0; i < tasks->Count(); ++i) {
    Ref<ITask> task = tasks->get_Item_task(i);
    const bool scheduling = task->get_ScheduleStatus() == StatusCode(StatusCode::Scheduling);
    const CDateTime start = scheduling ? task->get_Start() : task->get_ActualStart();
    const CDateTime stop = scheduling ? task->get_Stop() : task->get_ActualStop();
    if (start == CDateTime::MinValue()) continue;
    // One task in view is enough.
    if (start < right && (stop == CDateTime::MinValue() ? start : stop) >= left) return;
    if (start < first) first = start;
  }
  // MaxValue left over means no task has a start, and the scale stays where it is.
  if (first != CDateTime::MaxValue()) Timebar->set_Date(OneStepBefore(first));
}

void TfrmDockableGantt::GanttChartTooltipNeeded(TObject*, ToolTipNeededEventArgs* e) {
  Ref<IGanttHitInfo> hit = e->HitInfo();
  if (!hit || !GanttData_) return;
  if (Ref<IGanttBar> bar = hit->get_Bar()) {
    Ref<IDataRow> row = Ref<IDataRow>::Retain(dynamic_cast<IDataRow*>(bar->get_DataRow()));
    Ref<ITask> task = TaskOf(row);
    if (!task) return;
    IDataModel* table = TaskTable();
    // The dates come from the row, not the bar, so the tooltip shows what is stored.
    const CObject start = table->GetPropertyValue(CString(u"Start"), row.get());
    const CObject stop = table->GetPropertyValue(CString(u"Stop"), row.get());
    Ref<IExtendedTask> extended = Query<IExtendedTask>(task);
    const CString comments = extended ? extended->get_Comments() : CString();
    if (CString::IsNullOrEmpty(comments))
      e->SetToolTip(CString::Format(CString(u"Name: {0}\r\nStart: {1}\r\nStop: {2}"), CObject(task->get_Description()),
                                    start, stop));
    else {
      const std::array<CObject, 4> args{CObject(task->get_Description()), start, stop, CObject(comments)};
      e->SetToolTip(CString::Format(CString(u"Name: {0}\r\nStart: {1}\r\nStop: {2}\r\n\r\nComments:\r\n{3}"), args));
    }
    return;
  }
  // The hit's x includes the chart's offset, which is taken off to get a position on the time
  // scale.
  const CDateTime date = Timebar->X2DateTime(hit->get_Location().X - GanttChart->get_XOffset());
  e->SetToolTip(date.ToString(CString(u"f")));
}

void TfrmDockableGantt::TimebarDateChanged(TObject*, DateChangedEventArgs* e) {
  const CDateTime date = e->get_NewDate();
  // The flag is up only while the picker is set, marking that change as coming from the time scale
  // and not from the user.
  SynchronizingDate_ = true;
  TimebarDateTime->setDate(QDate(date.Year(), date.Month(), date.Day()));
  SynchronizingDate_ = false;
}

}  // namespace zelqo
