// Durations in day units of working time: shown = stored x the duration factor.
#include "app/modules/TGanttDataModule.h"

#include <cmath>
#include <optional>

#include "app/modules/AppShell.h"
#include "app/modules/TaskWorkingTime.h"
#include "framework/globalization/TypedText.h"

namespace zelqo {

CString TGanttDataModule::FormatDuration(const CTimeSpan& duration) const {
  if (DurationFactor_ == 1.0) return duration.ToString();
  return CTimeSpan(static_cast<int64_t>(std::trunc(static_cast<double>(duration.Ticks()) * DurationFactor_))).ToString();
}

CString TGanttDataModule::FormatDuration(const Ref<ITask>& task) {
  Ref<IProject> project = Project();
  const bool summary = project->HasChildTasks(task);
  // Requirements are keyed by the task itself.
  if (!summary && !project->HasResourceRequirements(CObject(task))) return FormatDuration(task->get_Duration());
  Ref<IDataModel> table = ProjectDataModel->DataModel();
  Ref<IDataRow> row = task->get_Row();
  const CObject start = table->GetPropertyValue(u"Start", row.get());
  const CObject stop = table->GetPropertyValue(u"Stop", row.get());
  const CDateTime from = start.IsNull() ? CDateTime::MinValue() : CDateTime::FromCObject(start);
  const CDateTime to = stop.IsNull() ? CDateTime::MinValue() : CDateTime::FromCObject(stop);
  if (from != CDateTime::MinValue() && from < to)
    return CString(u"[") + FormatDuration(project->get_Profile()->CalcWorkingHours(from, to)) + CString(u"]");
  // Not scheduled (yet): the duration its requirements give it, as the engines plan it. Its
  // cell went empty, as if a duration typed there had been dropped.
  if (const std::optional<CTimeSpan> work = summary ? std::nullopt : RequirementsWork(project, task))
    return CString(u"[") + FormatDuration(*work) + CString(u"]");
  return CString();
}

CString TGanttDataModule::DurationRefusal(const Ref<ITask>& task, const CString& typed) {
  Ref<IProject> project = Project();
  const bool summary = project->HasChildTasks(task);
  if (!summary && !project->HasResourceRequirements(CObject(task))) return CString();
  const CString rule = CString::Format(
      CString(summary ? u"duration of task {0} '{1}' follows its subtasks: change the duration of a subtask instead."
                      : u"duration of task {0} '{1}' follows its resource requirements: change the duration of a "
                        u"requirement instead."),
      task->get_ID(), CObject(TypedText::Shortened(task->get_Description())));
  if (typed.IsNull()) return CString(u"The ") + rule;
  return CString::Format(CString(u"'{0}' is not taken: the {1}"), CObject(TypedText::Shortened(typed)), CObject(rule));
}

bool TGanttDataModule::ParseDuration(const CString& value, CTimeSpan& timespan) {
  if (!CTimeSpan::TryParse(value, timespan)) {
    AppShell()->ShowMessage(TypedText::Refusal(value, System_TimeSpan));
    return false;
  }
  if (DurationFactor_ != 1.0)
    timespan = CTimeSpan(static_cast<int64_t>(std::trunc(static_cast<double>(timespan.Ticks()) / DurationFactor_)));
  return true;
}

}  // namespace zelqo
