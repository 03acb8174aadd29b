// Placing a task's work in free time: the search window, the rounds that lay work piece by
// piece into the free capacity of every requirement at once, and the searches in one
// profile.
#include <algorithm>

#include "framework/resources/ZelqoResources.h"
#include "framework/system/CMath.h"
#include "framework/system/Exception.h"
#include "projectmodel/AvailabilityPointReader.h"
#include "projectmodel/AvailabilityProfile.h"
#include "projectmodel/Factory.h"
#include "projectmodel/IntervalInterfaces.h"
#include "projectmodel/PlaceableSpan.h"
#include "projectmodel/ProjectInterfaces.h"
#include "projectmodel/ResourceInterfaces.h"
#include "scheduler/placement/TTaskScheduler.h"
#include "scheduler/placement/internal/ClampedDates.h"
#include "scheduler/core/ScheduleMessageKeys.h"

namespace zelqo {

using placement_internal::ShiftClamped;

namespace {

bool IsSet(const CDateTime& date) { return date.Ticks() != 0; }

// A stretch of zero length offers no time.
bool HasTime(const TimeInterval& interval) { return interval.Start() < interval.Stop(); }

// How far a placement may search beyond the project window: a year, or SearchEstimateFactor
// times the task's work when that is longer.
constexpr int64_t MinimumSearchDays = 365;

// The work to place: the estimate divided by the speed factor, in whole ticks.
// A search that reaches past a profile's prepared range prepares at least as far again as the
// profile holds, up to the search window's end: preparing one step of a long search at a time
// made a long task's placement one preparation per piece of work. The points of a day are
// the same whenever it is prepared (bookings rewrite the free capacity where it is prepared).
void PrepareForwards(IAvailabilityProfile* profile, const CDateTime& start, CDateTime end,
                     const CDateTime& limit) {
  const TimeInterval prepared = profile->get_PreparedRange();
  if (!prepared.IsEmpty() && end > prepared.Stop() && start <= prepared.Stop() && prepared.Stop() < limit)
    end = std::max(end, std::min(ShiftClamped(prepared.Stop(), prepared.Stop() - prepared.Start()), limit));
  profile->PrepareDateRange(start, end);
}

// The same towards the past, down to the search window's start.
bool PrepareBackwards(IAvailabilityProfile* profile, CDateTime start, const CDateTime& end, const CDateTime& limit) {
  const TimeInterval prepared = profile->get_PreparedRange();
  if (!prepared.IsEmpty() && start < prepared.Start() && end >= prepared.Start() && limit < prepared.Start())
    start = std::min(start,
                     std::max(ShiftClamped(prepared.Start(), (prepared.Stop() - prepared.Start()).Negate()), limit));
  return profile->PrepareDateRange(start, end);
}

CTimeSpan WorkToPlace(ITaskScheduleInformation* information) {
  const double ticks = static_cast<double>(information->get_EstimatedTaskDuration().Ticks());
  return CTimeSpan(CMath::Round(ticks / information->get_SpeedFactor()));
}

// Other work booked on a resource that may not multitask, in a gap between two pieces.
bool OtherWorkInGap(IResourceRequirement* requirement, ITaskScheduleInformation* information, const CDateTime& from,
                    const CDateTime& to) {
  Ref<IResource> resource = requirement->get_Resource();
  if (!resource || resource->get_AllowMultiTasking() || !(from < to)) return false;
  if (information->get_ScheduledIntervals()->Count() == 0) return false;
  Ref<IAvailabilityProfile> booked = resource->get_AllocatedProfile();
  return booked && booked->HasAvailability(from, to);
}

}  // namespace

TimeInterval TTaskScheduler::GetSearchWindow(const Ref<ITask>& task, const Ref<ITaskScheduleInformation>& information) {
  const TimeInterval pw = Scheduler_->ProjectInformation(task->get_Project())->get_Window();
  const TimeInterval ms = Scheduler_->get_MakeSpan();
  const ScheduleDirection direction = information->get_Direction();
  ZELQO_ASSERT(!(direction == Direction_Undefined));
  const CTimeSpan span(std::max(MinimumSearchDays * CTimeSpan::TicksPerDay,
                                SearchEstimateFactor * information->get_EstimatedTaskDuration().Ticks()));
  if (direction == Direction_Forwards) {
    CDateTime e = pw.Stop();
    if (!IsSet(e)) e = ms.Stop();
    if (!IsSet(e)) e = pw.Start();
    return TimeInterval::Create(pw.Start(), ShiftClamped(e, span));
  }
  CDateTime end = pw.Stop();
  if (!IsSet(end)) end = information->get_Window().Stop();
  ZELQO_ASSERT(IsSet(end));
  // A year beyond the window's start, as forwards a year beyond its end: searching only a
  // year back from the end would fail every task of a longer project that belongs earlier.
  CDateTime s = pw.Start();
  if (!IsSet(s)) s = ms.Start();
  if (!IsSet(s)) s = end;
  return TimeInterval::Create(ShiftClamped(s, span.Negate()), end);
}

void TTaskScheduler::ScheduleTaskWithResources(const Ref<ITask>& task, const Ref<ITaskScheduleInformation>& information) {
  Ref<IResourceRequirementList> requirements = information->get_ResourceRequirements();
  Ref<IAvailabilityProfileList> profiles = MakeRef<AvailabilityProfileList>();
  for (int32_t k = 0; k < requirements->Count(); ++k)
    profiles->Add(CObject(FreeCapacity(requirements->get_Item_requirement(k)->get_Resource())));
  const ScheduleDirection direction = information->get_Direction();
  if (direction == Direction_Undefined)
    internal::AssertionFailed(__FILE__, __LINE__, "Scheduled direction not set");
  const TimeInterval searchWindow = GetSearchWindow(task, information);
  const bool ok = direction == Direction_Backwards
                      ? ScheduleTaskBackwards(task, information, requirements, profiles, searchWindow)
                      : ScheduleTaskForwards(task, information, requirements, profiles, searchWindow);
  if (!ok) information->set_Flags(information->get_Flags() + ScheduleResult_Failed);
}

void TTaskScheduler::ScheduleTaskWithoutResources(const Ref<ITask>& task,
                                                  const Ref<ITaskScheduleInformation>& information) {
  Ref<IProject> project = task->get_Project();
  Ref<IAvailabilityProfileList> profiles = MakeRef<AvailabilityProfileList>();
  profiles->Add(CObject(project->get_Profile()));
  Ref<IResourceRequirementList> requirements = Factory::Instance()->CreateResourceRequirementList(project);
  Ref<IResourceRequirement> dummy =
      Factory::Instance()->CreateResourceRequirement(CObject(CString(u"[dummy]")), CObject(), nullptr);
  dummy->set_Units(1.0);
  requirements->Add(CObject(dummy));
  switch (information->get_Direction().ToFlag()) {
    case Direction_Forwards:
      ScheduleTaskForwards(task, information, requirements, profiles, GetSearchWindow(task, information));
      break;
    case Direction_Backwards:
    case Direction_Undefined:
      ScheduleTaskBackwards(task, information, requirements, profiles, GetSearchWindow(task, information));
      break;
    default:
      throw Exception(CString(u"Internal error; schedule direction not set"));
  }
}

bool TTaskScheduler::ScheduleTaskForwards(const Ref<ITask>& task, const Ref<ITaskScheduleInformation>& information,
                                          const Ref<IResourceRequirementList>& requirements,
                                          const Ref<IAvailabilityProfileList>& profiles,
                                          const TimeInterval& searchWindow) {
  CDateTime current = information->get_Window().Start();
  const CDateTime limit = searchWindow.Stop();
  const CTimeSpan work = WorkToPlace(information.get());
  CTimeSpan remaining = work;
  const int32_t count = requirements->Count();
  while (remaining > CTimeSpan::Zero()) {
    TimeInterval candidate = TimeInterval::Create(current, limit);
    CDateTime bound = limit;
    bool restart = false;
    Ref<IResourceRequirement> failed;
    for (int32_t k = 0; k < count; ++k) {
      Ref<IResourceRequirement> requirement = requirements->get_Item_requirement(k);
      candidate = FindIntervalForwards(requirement, profiles->get_Item_profile(k), candidate, remaining);
      if (!HasTime(candidate)) {
        failed = requirement;
        break;
      }
      if (OtherWorkInGap(requirement.get(), information.get(), current, candidate.Start())) {
        // Not split around other work: the whole work again from the free time.
        information->get_ScheduledIntervals()->Clear();
        remaining = work;
        current = candidate.Start();
        restart = true;
        break;
      }
      bound = std::min(bound, candidate.Stop());
    }
    if (restart) continue;
    if (!failed) {
      AddScheduledInterval(information, candidate);
      remaining = remaining - candidate.Duration();
      current = candidate.Stop();
      continue;
    }
    current = bound;
    if (current < limit) continue;
    information->set_Flags(information->get_Flags() + ScheduleResult_Failed);
    Message(task, ScheduleMessageKey::ResourceRequirementScheduleFailed,
            CString::Format(ZelqoResources::ResourceRequirementScheduleFailed(), CObject(failed),
                            CObject(information->get_Window().Start()), CObject(limit)),
            Severity_Error);
    return false;
  }
  return true;
}

bool TTaskScheduler::ScheduleTaskBackwards(const Ref<ITask>& task, const Ref<ITaskScheduleInformation>& information,
                                           const Ref<IResourceRequirementList>& requirements,
                                           const Ref<IAvailabilityProfileList>& profiles,
                                           const TimeInterval& searchWindow) {
  const CDateTime lower = searchWindow.Start();
  CDateTime current = information->get_Window().Stop();
  const CTimeSpan work = WorkToPlace(information.get());
  CTimeSpan remaining = work;
  const int32_t count = requirements->Count();
  while (remaining > CTimeSpan::Zero()) {
    TimeInterval candidate = TimeInterval::Create(lower, current);
    CDateTime bound = lower;
    bool restart = false;
    Ref<IResourceRequirement> failed;
    for (int32_t k = 0; k < count; ++k) {
      Ref<IResourceRequirement> requirement = requirements->get_Item_requirement(k);
      candidate = FindIntervalBackwards(requirement, profiles->get_Item_profile(k), candidate, remaining);
      if (!HasTime(candidate)) {
        failed = requirement;
        break;
      }
      if (OtherWorkInGap(requirement.get(), information.get(), candidate.Stop(), current)) {
        information->get_ScheduledIntervals()->Clear();
        remaining = work;
        current = candidate.Stop();
        restart = true;
        break;
      }
      bound = std::max(bound, candidate.Start());
    }
    if (restart) continue;
    if (!failed) {
      AddScheduledInterval(information, candidate);
      remaining = remaining - candidate.Duration();
      current = candidate.Start();
      continue;
    }
    current = bound;
    if (lower < current) continue;
    information->set_Flags(information->get_Flags() + ScheduleResult_Failed);
    Message(task, ScheduleMessageKey::ResourceRequirementScheduleFailed,
            CString::Format(ZelqoResources::ResourceRequirementScheduleFailed(), CObject(failed), CObject(lower),
                            CObject(information->get_Window().Stop())),
            Severity_Error);
    return false;
  }
  return true;
}

TimeInterval TTaskScheduler::FindIntervalForwards(const Ref<IResourceRequirement>& requirement,
                                                  const Ref<IAvailabilityProfile>& profile, const TimeInterval& window,
                                                  const CTimeSpan& span) {
  // The profile holds its points; read without counting references, each point only until
  // the next preparation changes the list.
  const AvailabilityPointReader points(profile->get_Points().get());
  ZELQO_ASSERT(points.Count() > 0);
  const double units = requirement->get_Units();
  const bool prepares = profile->get_RequiresPrepare();
  CDateTime start = window.Start();
  // Nothing is left, as when the search reached the largest date.
  if (!(start < window.Stop())) return TimeInterval::Empty();
  CDateTime end = ShiftClamped(start, span);
  if (prepares) PrepareForwards(profile.get(), start, end, window.Stop());
  int32_t i = points.FindDateIndex(start);
  ReadPoint p = points[i];
  for (;;) {
    ++i;
    if (p->get_Units() >= units) {
      if (i < points.Count()) end = std::min(end, points[i]->get_DateTime());
      return TimeInterval::Create(start, std::min(end, window.Stop()));
    }
    if (i >= points.Count()) {
      if (!prepares) return TimeInterval::Empty();
      start = profile->get_PreparedRange().Stop();
      if (start >= window.Stop()) return TimeInterval::Empty();
      end = ShiftClamped(start, span);
      PrepareForwards(profile.get(), start, end, window.Stop());
      i = points.FindDateIndex(start);
      p = points[i];
      continue;
    }
    p = points[i];
    start = p->get_DateTime();
    if (start >= window.Stop()) return TimeInterval::Empty();
    end = ShiftClamped(start, span);
    if (prepares && end > profile->get_PreparedRange().Stop()) {
      PrepareForwards(profile.get(), start, end, window.Stop());
      i = points.FindDateIndex(start);
      p = points[i];
    }
  }
}

TimeInterval TTaskScheduler::FindIntervalBackwards(const Ref<IResourceRequirement>& requirement,
                                                   const Ref<IAvailabilityProfile>& profile,
                                                   const TimeInterval& window, const CTimeSpan& span) {
  const AvailabilityPointReader points(profile->get_Points().get());
  ZELQO_ASSERT(points.Count() > 0);
  const double units = requirement->get_Units();
  const bool prepares = profile->get_RequiresPrepare();
  CDateTime end = window.Stop();
  if (!(window.Start() < end)) return TimeInterval::Empty();
  CDateTime start = ShiftClamped(end, span.Negate());
  if (prepares) PrepareBackwards(profile.get(), start, end, window.Start());
  // The position of a date: the index of its point, or where it would go.
  auto position = [&](const CDateTime& date) {
    int32_t at;
    points.Find(date, at);
    return at;
  };
  int32_t i = position(end) - 1;
  ReadPoint p = points[i];
  do {
    if (p->get_Units() >= units)
      return TimeInterval::Create(std::max({start, p->get_DateTime(), window.Start()}), end);
    if (i == 0 && !prepares) return TimeInterval::Empty();
    ZELQO_ASSERT(!prepares || start >= profile->get_PreparedRange().Start());
    if (i > 0) {
      end = p->get_DateTime();
      start = ShiftClamped(end, span.Negate());
      if (PrepareBackwards(profile.get(), start, end, window.Start())) i = position(end);
    } else {
      end = start;
      if (end <= window.Start()) return TimeInterval::Empty();
      start = ShiftClamped(end, span.Negate());
      PrepareBackwards(profile.get(), start, end, window.Start());
      i = position(end);
    }
    --i;
    p = points[i];
  } while (end > window.Start());
  return TimeInterval::Empty();
}

}  // namespace zelqo
