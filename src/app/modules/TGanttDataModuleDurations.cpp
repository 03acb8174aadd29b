// Durations in day units of working time: shown = stored x the duration factor.
#include "app/modules/TGanttDataModule.h"

#include <cmath>

#include "app/modules/AppShell.h"
#include "framework/globalization/TypedText.h"

namespace zelqo {

CString TGanttDataModule::FormatDuration(const CTimeSpan& duration) const {
  if (DurationFactor_ == 1.0) return duration.ToString();
  return CTimeSpan(static_cast<int64_t>(std::trunc(static_cast<double>(duration.Ticks()) * DurationFactor_))).ToString();
}

CString TGanttDataModule::FormatDuration(const Ref<ITask>& task) {
  Ref<IProject> project = Project();
  // Requirements are keyed by the task itself.
  if (!project->HasChildTasks(task) && !project->HasResourceRequirements(CObject(task)))
    return FormatDuration(task->get_Duration());
  Ref<IDataModel> table = ProjectDataModel->DataModel();
  Ref<IDataRow> row = task->get_Row();
  const CObject start = table->GetPropertyValue(u"Start", row.get());
  const CObject stop = table->GetPropertyValue(u"Stop", row.get());
  if (start.IsNull() || stop.IsNull()) return CString();
  const CDateTime from = CDateTime::FromCObject(start);
  const CDateTime to = CDateTime::FromCObject(stop);
  if (from == CDateTime::MinValue() || !(from < to)) return CString();
  return CString(u"[") + FormatDuration(project->get_Profile()->CalcWorkingHours(from, to)) + CString(u"]");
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
