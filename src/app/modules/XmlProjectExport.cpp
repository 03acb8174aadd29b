/*
 * Writes a project data model to an XML file through TXmlExport and adds values the extended
 * interfaces hold. The work happens in a callback that the exporter runs with a source object and
 * its XML node: it fills in working-time figures and task notes, then counts the object. The count
 * starts again with each export and paces the reports to OnProgress.
 */
#include "app/modules/XmlProjectExport.h"

#include <string>

#include "projectmodel/CalendarInterfaces.h"
#include "projectmodel/ResourceInterfaces.h"
#include "projectmodel/TaskInterfaces.h"
#include "projectmodel/mspdi/TXmlExport.h"
#include "remote/extenders/ExtenderInterfaces.h"

namespace zelqo {

namespace {

CString Decimal(int64_t value) { return CString(std::to_string(value)); }

// The text an object shows in the progress label.
CString TextOf(const Ref<IBaseInterface>& object) {
  if (const Ref<IProject> project = Query<IProject>(object)) return project->get_Description();
  if (const Ref<ICalendar> calendar = Query<ICalendar>(object)) return calendar->get_Description();
  if (const Ref<IResource> resource = Query<IResource>(object)) return resource->get_Description();
  if (const Ref<ITask> task = Query<ITask>(object)) return task->get_Description();
  return CString::Empty();
}

}  // namespace

int64_t TXmlProjectExport::WholeMinutes(const CTimeSpan& span) {
  // 1 day, 2 hours and 30 minutes give 1440 + 120 + 30 = 1590; seconds are dropped.
  return static_cast<int64_t>(span.Days()) * 1440 + span.Hours() * 60 + span.Minutes();
}

void TXmlProjectExport::Export(const Ref<IProjectDataModel>& projectDataModel, const CString& fileName) {
  ExportCount_ = 0;
  TXmlExport exporter;
  // The callback must be in place before LoadFrom and SaveTo run.
  exporter.Progress = [this](TXmlWrapper&, const Ref<IBaseInterface>& source, pugi::xml_node destination, bool&) {
    if (const Ref<IExtendedProjectDataModel> project = Query<IExtendedProjectDataModel>(source)) {
      TXmlWrapper::SafeSetString(destination, u"MinutesPerDay", Decimal(WholeMinutes(project->get_HoursPerDay())));
      TXmlWrapper::SafeSetString(destination, u"MinutesPerWeek", Decimal(WholeMinutes(project->get_HoursPerWeek())));
      TXmlWrapper::SafeSetString(destination, u"DaysPerMonth", Decimal(project->get_DaysPerMonth()));
    }
    // Calendars are ruled out before the query for a task, so they get no Notes.
    if (!Query<ICalendar>(source))
      if (const Ref<IExtendedTask> task = Query<IExtendedTask>(source))
        TXmlWrapper::SafeSetString(destination, u"Notes", task->get_Comments());
    ++ExportCount_;
    // For 25 objects, OnProgress runs at the 10th and the 20th.
    if (ExportCount_ % 10 == 0 && OnProgress) OnProgress(TextOf(source));
  };
  exporter.LoadFrom(projectDataModel);
  exporter.SaveTo(fileName);
}

}  // namespace zelqo
