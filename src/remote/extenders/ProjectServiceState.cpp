/*
 * Takes a project's own values into one ProjectFields and writes them back, the scheduling
 * settings only where the project answers the extended interface. Writing ends in FixDateTypes,
 * which brings the kinds of the start and end dates into line with the window. Reading does not do
 * this, so a snapshot holds the kinds as they stood and may differ from what the project holds
 * once it is applied.
 */
#include "remote/extenders/ProjectServiceState.h"

#include "projectmodel/TimeInterval.h"
#include "remote/extenders/ExtenderInterfaces.h"

namespace zelqo {

ProjectFields ProjectFields::Of(const Ref<IProject>& project) {
  ProjectFields fields;
  fields.Description = project->get_Description();
  const TimeInterval window = project->get_Window();
  fields.Start = window.Start();
  fields.Stop = window.Stop();
  fields.ReleaseDate = project->get_ReleaseDate();
  fields.EstimatedFinish = project->get_EstimatedFinish();
  fields.Engine = project->get_ScheduleEngine();
  fields.Calendar = project->get_Calendar();
  fields.AllowPushOutEnd = project->get_AllowPushOutEnd();
  fields.AllowPushOutStart = project->get_AllowPushOutStart();
  fields.Status = project->get_Status();
  // On a project without the extended interface these five fields keep their zero defaults.
  if (Ref<IExtendedProjectDataModel> extended = Query<IExtendedProjectDataModel>(project)) {
    fields.DaysPerMonth = extended->get_DaysPerMonth();
    fields.HoursPerDay = extended->get_HoursPerDay();
    fields.HoursPerWeek = extended->get_HoursPerWeek();
    fields.StartDateType = extended->get_StartDateType();
    fields.EndDateType = extended->get_EndDateType();
  }
  return fields;
}

void ProjectFields::ApplyTo(const Ref<IProject>& project) const {
  project->set_Description(Description);
  project->set_Window(TimeInterval::Create(Start, Stop));
  project->set_ReleaseDate(ReleaseDate);
  project->set_EstimatedFinish(EstimatedFinish);
  project->set_ScheduleEngine(Engine);
  project->set_Calendar(Calendar);
  project->set_AllowPushOutEnd(AllowPushOutEnd);
  project->set_AllowPushOutStart(AllowPushOutStart);
  project->set_Status(Status);
  if (Ref<IExtendedProjectDataModel> extended = Query<IExtendedProjectDataModel>(project)) {
    extended->set_DaysPerMonth(DaysPerMonth);
    extended->set_HoursPerDay(HoursPerDay);
    extended->set_HoursPerWeek(HoursPerWeek);
    extended->set_StartDateType(StartDateType);
    extended->set_EndDateType(EndDateType);
  }
  // Must come last, because it reads the window and overrules the kinds written just above.
  FixDateTypes(project);
}

void FixDateTypes(const Ref<IProject>& project) {
  Ref<IExtendedProjectDataModel> extended = Query<IExtendedProjectDataModel>(project);
  if (!extended) return;
  const TimeInterval window = project->get_Window();
  // CDateTime::MinValue stands for no date. The fixed kind is 2 for the start but 1 for the end,
  // so the two branches are not interchangeable. A start date turns kind 0 into 2; without one, 2
  // falls back to 0 and a kind such as 1 is kept.
  if (window.Start() != CDateTime::MinValue()) extended->set_StartDateType(2);
  else if (extended->get_StartDateType() == 2) extended->set_StartDateType(0);
  if (window.Stop() != CDateTime::MinValue()) extended->set_EndDateType(1);
  else if (extended->get_EndDateType() == 1) extended->set_EndDateType(0);
}

}  // namespace zelqo
