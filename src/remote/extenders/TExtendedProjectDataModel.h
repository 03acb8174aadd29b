// TExtendedProjectDataModel: the project data model with the service's version, what the
// service last sent or stored of its own values, the project-wide scheduling settings, and a
// schedule window of its own: computed at the start of every run from the settings unless it
// was set by hand.
//
//   Ref<IProject> p = Factory::Instance()->CreateProject(CObject(int64_t{-1}));
//   Query<IExtendedProjectDataModel>(p)->set_DaysPerMonth(22);   // raises "DaysPerMonth"
//
// Lifetime and thread rules: those of TProjectDataModel.
#pragma once

#include <cstdint>

#include "framework/system/CTimeSpan.h"
#include "projectmodel/TProjectDataModel.h"
#include "projectmodel/TimeInterval.h"
#include "remote/extenders/ProjectServiceState.h"
#include "remote/extenders/ServiceState.h"
#include "remote/extenders/Versioned.h"

namespace zelqo {

class TExtendedProjectDataModel
    : public Implements<WithServiceState<Versioned<TProjectDataModel>, ProjectFields>, IExtendedProjectDataModel> {
 public:
  TExtendedProjectDataModel() = default;

  int32_t get_DaysPerMonth() override { return DaysPerMonth_; }
  void set_DaysPerMonth(int32_t value) override;
  // 1: the run's window ends at the end of the project's Window; any other value: no end.
  int32_t get_EndDateType() override { return EndDateType_; }
  void set_EndDateType(int32_t value) override;
  CTimeSpan get_HoursPerDay() override { return HoursPerDay_; }
  void set_HoursPerDay(const CTimeSpan& value) override;
  CTimeSpan get_HoursPerWeek() override { return HoursPerWeek_; }
  void set_HoursPerWeek(const CTimeSpan& value) override;
  // For a project that is not Released: 0 the run's window starts today at midnight, 1 now,
  // 2 at the start of the project's Window; any other value: no start.
  int32_t get_StartDateType() override { return StartDateType_; }
  void set_StartDateType(int32_t value) override;

  TimeInterval get_ScheduleWindow() override { return ScheduleWindow_; }
  // A non-empty window is kept for every later run; the empty one makes runs compute it.
  void set_ScheduleWindow(const TimeInterval& value) override;
  // Clears the scheduled intervals, then computes the window unless it was set by hand.
  void ClearScheduledIntervals(const Ref<IScheduler>& scheduler) override;

 private:
  template <class T>
  void Notify(T& field, const T& value, const char16_t* name);
  TimeInterval ComputeScheduleWindow(const Ref<IScheduler>& scheduler);

  // Working days of a month, and the working hours of a day and of a week.
  int32_t DaysPerMonth_ = 20;
  int32_t EndDateType_ = 0;
  CTimeSpan HoursPerDay_ = CTimeSpan(24 * CTimeSpan::TicksPerHour);
  CTimeSpan HoursPerWeek_ = CTimeSpan(168 * CTimeSpan::TicksPerHour);
  bool ManualScheduleWindow_ = false;
  int32_t StartDateType_ = 0;
  TimeInterval ScheduleWindow_;
};

}  // namespace zelqo
