/*
 * Stores the project's scheduling settings, announcing a setting when its value changes, and
 * supplies the window of a run. A changed setting doesn't touch the window at once:
 * ClearScheduledIntervals does the base class's clearing, then computes the window from status,
 * settings and clock, unless a non-empty one was set by hand.
 */
#include "remote/extenders/TExtendedProjectDataModel.h"

#include "projectmodel/ProjectEnums.h"
#include "projectmodel/SchedulerInterfaces.h"

namespace zelqo {

template <class T>
void TExtendedProjectDataModel::Notify(T& field, const T& value, const char16_t* name) {
  if (field == value) return;
  // Stored before the event, so a handler that reads the setting gets the new value.
  field = value;
  DoProjectPropertyChanged(name);
}

void TExtendedProjectDataModel::set_DaysPerMonth(int32_t value) { Notify(DaysPerMonth_, value, u"DaysPerMonth"); }
void TExtendedProjectDataModel::set_EndDateType(int32_t value) { Notify(EndDateType_, value, u"EndDateType"); }
void TExtendedProjectDataModel::set_StartDateType(int32_t value) { Notify(StartDateType_, value, u"StartDateType"); }

void TExtendedProjectDataModel::set_HoursPerDay(const CTimeSpan& value) {
  if (HoursPerDay_.Ticks() == value.Ticks()) return;
  HoursPerDay_ = value;
  DoProjectPropertyChanged(u"HoursPerDay");
}

void TExtendedProjectDataModel::set_HoursPerWeek(const CTimeSpan& value) {
  if (HoursPerWeek_.Ticks() == value.Ticks()) return;
  HoursPerWeek_ = value;
  DoProjectPropertyChanged(u"HoursPerWeek");
}

void TExtendedProjectDataModel::set_ScheduleWindow(const TimeInterval& value) {
  ScheduleWindow_ = value;
  ManualScheduleWindow_ = !value.IsEmpty();
}

void TExtendedProjectDataModel::ClearScheduledIntervals(const Ref<IScheduler>& scheduler) {
  TProjectDataModel::ClearScheduledIntervals(scheduler);
  if (!ManualScheduleWindow_) ScheduleWindow_ = ComputeScheduleWindow(scheduler);
}

TimeInterval TExtendedProjectDataModel::ComputeScheduleWindow(const Ref<IScheduler>& scheduler) {
  const TimeInterval window = get_Window();
  CDateTime start;
  // Released as the whole status: a project that is also Started (or anything else) is not.
  if (get_Status() == StatusCode(StatusCode::Released)) {
    start = get_ReleaseDate();
    // A release date of March 1 with Now at March 10 15:00 gives March 10 15:00; without a
    // scheduler the date stands.
    if (scheduler && start < scheduler->get_Now()) start = scheduler->get_Now();
  } else if (StartDateType_ == 0) {
    start = CDateTime::Now().Date();
  } else if (StartDateType_ == 1) {
    start = CDateTime::Now();
  } else if (StartDateType_ == 2) {
    start = window.Start();
  }
  // The end doesn't depend on the status: a Released project can also stop at its Window's end.
  const CDateTime stop = EndDateType_ == 1 ? window.Stop() : CDateTime();
  return TimeInterval::Create(start, stop);
}

}  // namespace zelqo
