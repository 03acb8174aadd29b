// Placing a task's work in free time: the search window, the rounds that lay work piece by
// piece into the free capacity of every requirement at once, and the searches in one
// profile.
#include <algorithm>
#include <utility>
#include <vector>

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
#include "scheduler/placement/internal/Borrowed.h"
#include "scheduler/placement/internal/ClampedDates.h"
#include "scheduler/core/ScheduleMessageKeys.h"

namespace zelqo {

using placement_internal::Borrowed;
using placement_internal::ShiftClamped;

namespace {

bool IsSet(const CDateTime& date) { return date.Ticks() != 0; }

// A stretch of zero length offers no time.
bool HasTime(const TimeInterval& interval) { return interval.Start() < interval.Stop(); }

// How far a placement may search beyond the project window: a year, or SearchEstimateFactor
// times the task's work when that is longer.
constexpr int64_t MinimumSearchDays = 365;

constexpr int64_t YearTicks = 365 * CTimeSpan::TicksPerDay;

// The time in [from, to) in which points offer units.
int64_t Offered(const AvailabilityPointReader& points, int64_t from, int64_t to, double units) {
  int64_t offered = 0;
  const int32_t count = points.Count();
  for (int32_t i = std::max(points.FindDateIndex(CDateTime::Create(from)), 0); i < count; ++i) {
    const ReadPoint p = points[i];
    const int64_t a = std::max(p->get_DateTime().Ticks(), from);
    if (a >= to) break;
    const int64_t b = i + 1 < count ? std::min(points[i + 1]->get_DateTime().Ticks(), to) : to;
    if (p->get_Units() >= units) offered += b - a;
  }
  return offered;
}

// How far beyond its prepared range a search must prepare a profile when span of work at
// units is still to be found and the prepared range offers offeredAhead of it: the rest at
// the rate the prepared range's last year (at its end searched towards) offers time, and at
// least a year (a shorter range: as far again as it holds), so that a search that falls
// short, or a run of short tasks, prepares a bounded number of times. Where that year offers
// nothing, as far again as the range holds. Preparing as far again at every shortfall left a
// century's task with nearly another century prepared, and as many points copied and booked.
// The points of a day are the same whenever it is prepared (bookings rewrite the free
// capacity where it is prepared).
CTimeSpan PreparationStep(IAvailabilityProfile* profile, const TimeInterval& prepared, int64_t offeredAhead,
                          const CTimeSpan& span, double units, bool forwards) {
  const int64_t length = (prepared.Stop() - prepared.Start()).Ticks();
  const int64_t sample = std::min(length, YearTicks);
  const int64_t from = forwards ? prepared.Stop().Ticks() - sample : prepared.Start().Ticks();
  const int64_t offered = Offered(AvailabilityPointReader(profile->get_Points().get()), from, from + sample, units);
  if (offered == 0) return CTimeSpan(length);
  const double rest = static_cast<double>(std::max(span.Ticks() - offeredAhead, int64_t{0})) *
                      static_cast<double>(sample) / static_cast<double>(offered);
  return CTimeSpan(std::max(sample, static_cast<int64_t>(std::min(rest, static_cast<double>(CDateTime::MaxTicks)))));
}

// Prepares profile over [start, end) for a search towards limit that needs end - start of work
// at units, and past the prepared range as far as PreparationStep says.
void PrepareForwards(IAvailabilityProfile* profile, const CDateTime& start, CDateTime end, const CDateTime& limit,
                     double units) {
  const TimeInterval prepared = profile->get_PreparedRange();
  if (!prepared.IsEmpty() && end > prepared.Stop() && start <= prepared.Stop() && prepared.Stop() < limit) {
    const int64_t ahead = Offered(AvailabilityPointReader(profile->get_Points().get()),
                                  std::max(start, prepared.Start()).Ticks(), prepared.Stop().Ticks(), units);
    const CTimeSpan step = PreparationStep(profile, prepared, ahead, end - start, units, true);
    end = std::max(end, std::min(ShiftClamped(prepared.Stop(), step), limit));
  }
  profile->PrepareDateRange(start, end);
}

// The same towards the past, down to the search window's start.
bool PrepareBackwards(IAvailabilityProfile* profile, CDateTime start, const CDateTime& end, const CDateTime& limit,
                      double units) {
  const TimeInterval prepared = profile->get_PreparedRange();
  if (!prepared.IsEmpty() && start < prepared.Start() && end >= prepared.Start() && limit < prepared.Start()) {
    const int64_t ahead = Offered(AvailabilityPointReader(profile->get_Points().get()), prepared.Start().Ticks(),
                                  std::min(end, prepared.Stop()).Ticks(), units);
    const CTimeSpan step = PreparationStep(profile, prepared, ahead, end - start, units, false);
    start = std::min(start, std::max(ShiftClamped(prepared.Start(), step.Negate()), limit));
  }
  return profile->PrepareDateRange(start, end);
}

// The work to place: the estimate divided by the speed factor, in whole ticks.
CTimeSpan WorkToPlace(ITaskScheduleInformation* information) {
  const double ticks = static_cast<double>(information->get_EstimatedTaskDuration().Ticks());
  return CTimeSpan(CMath::Round(ticks / information->get_SpeedFactor()));
}

// Other work booked on a resource that may not multitask, in a gap between two pieces.
bool OtherWorkInGap(IAvailabilityProfile* booked, ITaskScheduleInformation* information, const CDateTime& from,
                    const CDateTime& to) {
  if (!booked || !(from < to)) return false;
  if (information->get_ScheduledIntervals()->Count() == 0) return false;
  return booked->HasAvailability(from, to);
}

}  // namespace

void TTaskScheduler::SearchedProfiles(IResourceRequirementList* requirements, IAvailabilityProfileList* profiles,
                                      std::vector<SearchedProfile>& searched) {
  const int32_t count = requirements->Count();
  searched.reserve(static_cast<size_t>(count));
  for (int32_t k = 0; k < count; ++k) {
    Ref<IResourceRequirement> requirement = requirements->get_Item_requirement(k);
    Ref<IResource> resource = requirement->get_Resource();
    Ref<IAvailabilityProfile> booked =
        resource && !resource->get_AllowMultiTasking() ? resource->get_AllocatedProfile() : nullptr;
    searched.push_back({std::move(requirement), profiles->get_Item_profile(k), std::move(booked)});
  }
}

TimeInterval TTaskScheduler::GetSearchWindow(const Ref<ITask>& task, const Ref<ITaskScheduleInformation>& information) {
  const TimeInterval pw = ProjectInformationOf(task->get_Project())->get_Window();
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
  Borrowed borrowed(SpareProfiles_);
  if (!*borrowed) *borrowed = MakeRef<AvailabilityProfileList>();
  const Ref<IAvailabilityProfileList>& profiles = *borrowed;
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
  Borrowed searched(SpareSearched_);
  SearchedProfiles(requirements.get(), profiles.get(), *searched);
  while (remaining > CTimeSpan::Zero()) {
    TimeInterval candidate = TimeInterval::Create(current, limit);
    CDateTime bound = limit;
    bool restart = false;
    Ref<IResourceRequirement> failed;
    for (const SearchedProfile& each : *searched) {
      const Ref<IResourceRequirement>& requirement = each.Requirement;
      candidate = FindIntervalForwards(requirement, each.Profile, candidate, remaining);
      if (!HasTime(candidate)) {
        failed = requirement;
        break;
      }
      if (OtherWorkInGap(each.Booked.get(), information.get(), current, candidate.Start())) {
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
  Borrowed searched(SpareSearched_);
  SearchedProfiles(requirements.get(), profiles.get(), *searched);
  while (remaining > CTimeSpan::Zero()) {
    TimeInterval candidate = TimeInterval::Create(lower, current);
    CDateTime bound = lower;
    bool restart = false;
    Ref<IResourceRequirement> failed;
    for (const SearchedProfile& each : *searched) {
      const Ref<IResourceRequirement>& requirement = each.Requirement;
      candidate = FindIntervalBackwards(requirement, each.Profile, candidate, remaining);
      if (!HasTime(candidate)) {
        failed = requirement;
        break;
      }
      if (OtherWorkInGap(each.Booked.get(), information.get(), candidate.Stop(), current)) {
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
  if (prepares) PrepareForwards(profile.get(), start, end, window.Stop(), units);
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
      PrepareForwards(profile.get(), start, end, window.Stop(), units);
      i = points.FindDateIndex(start);
      p = points[i];
      continue;
    }
    p = points[i];
    start = p->get_DateTime();
    if (start >= window.Stop()) return TimeInterval::Empty();
    end = ShiftClamped(start, span);
    if (prepares && end > profile->get_PreparedRange().Stop()) {
      PrepareForwards(profile.get(), start, end, window.Stop(), units);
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
  if (prepares) PrepareBackwards(profile.get(), start, end, window.Start(), units);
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
      if (PrepareBackwards(profile.get(), start, end, window.Start(), units)) i = position(end);
    } else {
      end = start;
      if (end <= window.Start()) return TimeInterval::Empty();
      start = ShiftClamped(end, span.Negate());
      PrepareBackwards(profile.get(), start, end, window.Start(), units);
      i = position(end);
    }
    --i;
    p = points[i];
  } while (end > window.Start());
  return TimeInterval::Empty();
}

}  // namespace zelqo
