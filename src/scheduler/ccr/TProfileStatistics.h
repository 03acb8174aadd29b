// TProfileStatistics: the statistics of one load profile over one period, a snapshot made by
// TCCRProfile::Statistics. It shares the profile's Tasks and LateTasks lists (not copies),
// so tasks added to the profile later show there too.
//
// Lifetime: reference-counted; holds the profile and every list. Thread rules: immutable
// after construction.
#pragma once

#include "projectmodel/CCRInterfaces.h"

namespace zelqo {

struct ProfileStatisticsValues {
  Ref<ICCRProfile> Profile;
  Ref<IBaseInterface> ResourceOrClass;
  Ref<List<Ref<ITask>>> Tasks;
  Ref<List<Ref<ITask>>> LateTasks;
  Ref<List<Ref<ITask>>> TasksToComplete;
  Ref<List<Ref<ITask>>> TasksToStart;
  Ref<List<Ref<ITask>>> TasksInProgress;
  double AverageLoad = 0;
  double PeakLoad = 0;
  TimeInterval PeakLoadInterval;
  TimeInterval Period;
  CTimeSpan WorkHours;
};

class TProfileStatistics : public Implements<TBaseInterfacedObject, IProfileStatistics> {
 public:
  explicit TProfileStatistics(ProfileStatisticsValues values) : Values_(std::move(values)) {}

  double get_AverageLoad() override { return Values_.AverageLoad; }
  Ref<List<Ref<ITask>>> get_LateTasks() override { return Values_.LateTasks; }
  double get_PeakLoad() override { return Values_.PeakLoad; }
  TimeInterval get_PeakLoadInterval() override { return Values_.PeakLoadInterval; }
  TimeInterval get_Period() override { return Values_.Period; }
  Ref<ICCRProfile> get_Profile() override { return Values_.Profile; }
  Ref<IBaseInterface> get_Resource_Or_Class() override { return Values_.ResourceOrClass; }
  Ref<List<Ref<ITask>>> get_Tasks() override { return Values_.Tasks; }
  Ref<List<Ref<ITask>>> get_TasksToComplete() override { return Values_.TasksToComplete; }
  Ref<List<Ref<ITask>>> get_TasksToStart() override { return Values_.TasksToStart; }
  Ref<List<Ref<ITask>>> get_TasksInProgress() override { return Values_.TasksInProgress; }
  // The load-weighted working time the tasks met within Period ask of the resource.
  CTimeSpan get_WorkHours() override { return Values_.WorkHours; }

 private:
  ProfileStatisticsValues Values_;
};

}  // namespace zelqo
