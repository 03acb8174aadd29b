// The task texts of the resource-load window's tool tips, Gantt bars and task lists, and of
// the graph-detail dialog.
#include <array>
#include <cmath>

#include "app/modules/TdmMaster.h"
#include "app/windows/desktop/ProjectTexts.h"
#include "app/windows/resourceload/cells/ResourceLoadCells.h"
#include "projectmodel/ProjectInterfaces.h"
#include "projectmodel/ScheduleInformationInterfaces.h"
#include "projectmodel/TaskInterfaces.h"
#include "remote/extenders/ExtenderInterfaces.h"

namespace zelqo {

namespace {

// The arguments of the formats, by number.
enum Argument {
  // The order is the contract with the formats below: each value is a placeholder number, from
  // ProjectName as {0} to SpeedFactor as {12}. Inserting an entry in the middle shifts the later
  // ones, so the format strings must change with it.
  ProjectName,
  TaskName,
  ScheduledStart,
  ScheduledStop,
  StartLabel,
  StartValue,
  StartDeviation,
  StopLabel,
  StopValue,
  StopDeviation,
  StatusName,
  Comments,
  // "\r\n  Speed factor: 1.25" for a task the profiler crunched, else empty.
  SpeedFactor,
  // Sizes the argument array, here 13, and so stays last.
  ArgumentCount
};

// {12} follows {10} without a separator because the speed factor text brings its own line break;
// when it is empty no blank line appears.
constexpr const char16_t* ShortFormat = u"{1}\r\n  Project: {0}\r\n  {4}: {5}\r\n  {7}: {8}\r\n  Status: {10}{12}";
constexpr const char16_t* ScheduledFormat =
    u"{1}\r\n  Project: {0}\r\n  Scheduled: {2} --> {3}\r\n  {4}: {5} {6}\r\n  {7}: {8} {9}\r\n  Status: {10}{12}";
// Has no separate scheduled line: for a task in Scheduling the start and stop lines already show
// those dates.
constexpr const char16_t* SchedulingCommentsFormat =
    u"{1}\r\n  Project: {0}\r\n  {4}: {5} {6}\r\n  {7}: {8} {9}\r\n  Status: {10}{12}\r\nComments:\r\n{11}";
constexpr const char16_t* CommentsFormat =
    u"{1}\r\n  Project: {0}\r\n  Scheduled: {2} --> {3}\r\n  {4}: {5} {6}\r\n  {7}: {8} {9}\r\n  Status: {10}{12}"
    u"\r\nComments:\r\n{11}";

CObject DateText(const CDateTime& date) { return CObject(TdmMaster::ShortestDateString(date)); }
// "(+2H)": how far a date lies from the one planned, in brackets with its sign; nothing when
// either date is unset (the distance to the year 1 would read as millions of hours).
CObject Deviation(const CDateTime& date, const CDateTime& planned) {
  if (date == CDateTime::MinValue() || planned == CDateTime::MinValue()) return CObject(CString(u""));
  return CObject(TdmMaster::FormatWorkingHours(date - planned, true, true));
}
CObject Text(const char16_t* text) { return CObject(CString(text)); }

// Only a task that also offers IExtendedTask can have comments; for others the result is an empty
// string.
CString CommentsOf(const Ref<ITask>& task) {
  Ref<IExtendedTask> extended = Query<IExtendedTask>(task);
  return extended ? extended->get_Comments() : CString();
}

}  // namespace

// Fills the numbered arguments according to the status code, then picks a format that prints some
// or all of them. With AsReleased the code is Released whatever the task's status, so dates and
// labels follow the earliest schedule. A null scheduler is allowed and yields no earliest dates
// and no speed factor.
CString TResourceLoadCells::GetTaskDescription(const Ref<ITask>& task, const Ref<IScheduler>& scheduler,
                                               TaskShow show) {
  std::array<CObject, ArgumentCount> args;
  // Arguments that no branch sets print as nothing.
  args.fill(CObject(CString(u"")));
  const int32_t code = show.Has(TaskShow::AsReleased) ? StatusCode::Released : task->get_ScheduleStatus().Value;

  if (show.Has(TaskShow::ScheduledDates) || code == StatusCode::Scheduling) {
    args[ScheduledStart] = DateText(task->get_Start());
    args[ScheduledStop] = DateText(task->get_Stop());
    if (code == StatusCode::Scheduling) {
      args[StartLabel] = Text(u"Scheduled start");
      args[StartValue] = args[ScheduledStart];
      args[StopLabel] = Text(u"Scheduled stop");
      args[StopValue] = args[ScheduledStop];
    }
  }
  if (code != StatusCode::Scheduling) {
    // A task the scheduler holds nothing for has no earliest dates.
    Ref<ITaskScheduleInformation> information = scheduler ? scheduler->TaskInformation(task) : nullptr;
    // An empty make span counts as no earliest dates: a released task then keeps its labels, but
    // its values and deviations stay empty.
    const bool earliest = information && !information->get_MakeSpan().IsEmpty();
    const TimeInterval makeSpan = earliest ? information->get_MakeSpan() : TimeInterval();
    // The profiler sped the task up to fit its window.
    if (information && information->get_SpeedFactor() != 1.0)
      args[SpeedFactor] = CObject(CString::Format(u"\r\n  Speed factor: {0}",
                                                  CObject(std::round(information->get_SpeedFactor() * 100) / 100)));
    const auto earliestDates = [&] {
      if (!earliest) return;
      args[StartValue] = DateText(makeSpan.Start());
      args[StartDeviation] = Deviation(makeSpan.Start(), task->get_Start());
      args[StopValue] = DateText(makeSpan.Stop());
      args[StopDeviation] = Deviation(makeSpan.Stop(), task->get_Stop());
    };
    // Sets no deviations, so {6} and {9} stay empty for the statuses that use it.
    const auto actualDates = [&](const char16_t* startLabel, const char16_t* stopLabel) {
      args[StartValue] = DateText(task->get_ActualStart());
      args[StopValue] = DateText(task->get_ActualStop());
      args[StartLabel] = Text(startLabel);
      args[StopLabel] = Text(stopLabel);
    };
    switch (code) {
      case StatusCode::Released:
        earliestDates();
        args[StartLabel] = Text(u"Earliest start");
        args[StopLabel] = Text(u"Earliest stop");
        break;
      case StatusCode::Started:
        // Must run before the lines below, which overwrite the start value and deviation with
        // those of the actual start; the stop keeps its earliest date. Called afterwards, it would
        // put the earliest start back under the label "Actual start".
        earliestDates();
        args[StartValue] = DateText(task->get_ActualStart());
        args[StartDeviation] = Deviation(task->get_ActualStart(), task->get_Start());
        args[StartLabel] = Text(u"Actual start");
        args[StopLabel] = Text(u"Earliest stop");
        break;
      case StatusCode::Completed:
        actualDates(u"Actual start", u"Actual stop");
        break;
      case StatusCode::Paused:
        actualDates(u"Actual start", u"Earliest stop");
        break;
      case StatusCode::Aborted:
        actualDates(u"Actual stop", u"Actual stop");
        break;
      default:
        break;
    }
  }

  // Comments count only when asked for and there are some.
  const CString comments = show.Has(TaskShow::Comments) ? CommentsOf(task) : CString();
  const bool withComments = !CString::IsNullOrEmpty(comments);
  if (withComments) args[Comments] = CObject(comments);
  // A task without a project keeps its project line, with an empty name.
  Ref<IProject> project = task->get_Project();
  args[ProjectName] = CObject(project ? project->get_Description() : CString(u""));
  args[TaskName] = CObject(task->get_Description());
  args[StatusName] = CObject(ProjectStatusText(CObject(task->get_ScheduleStatus().Value)));

  // Without comments, the scheduled line needs both the flag and a code other than Scheduling.
  // ShortFormat also drops the deviations, so a started task shows its actual start there without
  // the distance from the plan.
  const char16_t* format;
  if (withComments)
    format = code == StatusCode::Scheduling ? SchedulingCommentsFormat : CommentsFormat;
  else
    format = code != StatusCode::Scheduling && show.Has(TaskShow::ScheduledDates) ? ScheduledFormat : ShortFormat;
  return CString::Format(CString(format), std::span<const CObject>(args));
}

}  // namespace zelqo
