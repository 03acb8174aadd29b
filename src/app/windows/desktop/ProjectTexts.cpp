#include "app/windows/desktop/ProjectTexts.h"

#include "app/modules/DisplayNames.h"
#include "app/modules/TdmMaster.h"
#include "app/windows/project/ProjectToolWindows.h"
#include "projectmodel/ApplicationInterfaces.h"

namespace zelqo {

namespace {

bool IsReleased(const Ref<IProject>& project) { return project->get_Status() == StatusCode(StatusCode::Released); }

CObject DateText(const CDateTime& date) { return CObject(TdmMaster::ShortestDateString(date)); }

Ref<IProjectStatistics> StatisticsOf(const Ref<IProject>& project, IResourceLoadWindow* window) {
  return window ? window->ProjectStatistics(project) : nullptr;
}

}  // namespace

CString ProjectDescriptionText(const Ref<IProject>& project) {
  const CObject name(project->get_Description());
  if (project->get_Status() == StatusCode(StatusCode::Scheduling)) {
    const TimeInterval window = project->get_Window();
    return CString::Format(CString(u"{0}\r\n  Scheduled start: {1}\r\n  Scheduled stop: {2}"), name,
                           DateText(window.Start()), DateText(window.Stop()));
  }
  return CString::Format(CString(u"{0}\r\n  Release date: {1}\r\n  Estimated finish: {2}"), name,
                         DateText(project->get_ReleaseDate()), DateText(project->get_EstimatedFinish()));
}

CString ProjectStatusText(const CObject& status) {
  const StatusCode code = status.IsNull() ? StatusCode(StatusCode::Scheduling) : StatusCode(status.ToInteger());
  Ref<CSortedList> names = StatusNames();
  const CObject name = names ? names->get_Item(code.Box()) : CObject();
  return name.IsNull() ? code.ToString() : name.ToString();
}

CString CalculatedFinishText(const Ref<IProject>& project, IResourceLoadWindow* window) {
  if (!window || !IsReleased(project)) return CString(u"n.a.");
  Ref<IProjectStatistics> statistics = StatisticsOf(project, window);
  if (!statistics) return CString(u"n.a.");
  return TdmMaster::ShortestDateString(statistics->get_MakeSpan().Stop());
}

CObject PerformanceText(const Ref<IProject>& project, IResourceLoadWindow* window) {
  if (!window || !IsReleased(project)) return CObject();
  const CObject notAvailable(CString(u"not available"));
  Ref<IProjectStatistics> statistics = StatisticsOf(project, window);
  if (!statistics) return notAvailable;
  const int64_t planned = (project->get_EstimatedFinish() - project->get_ReleaseDate()).Ticks();
  if (planned <= 0) return notAvailable;
  const int64_t delay = (statistics->get_MakeSpan().Stop() - project->get_EstimatedFinish()).Ticks();
  if (delay == 0) return CObject(CString(u"on time"));
  const auto percent = static_cast<int64_t>(static_cast<double>(delay) / static_cast<double>(planned) * 100.0);
  const int64_t days = delay / CTimeSpan::TicksPerDay;
  return CObject(CString::Format(CString(u"{0}\r\n~{2} day(s)\r\n{1}%"),
                                 CObject(CString(delay > 0 ? u"delayed" : u"early")), CObject(percent), CObject(days)));
}

}  // namespace zelqo
