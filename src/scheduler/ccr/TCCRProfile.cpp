#include "scheduler/ccr/TCCRProfile.h"

#include <cmath>

#include "framework/collections/generic/CDictionary.h"
#include "framework/system/CException.h"
#include "projectmodel/TaskInterfaces.h"
#include "scheduler/ccr/TCCRFactory.h"
#include "scheduler/ccr/TCCRTask.h"
#include "scheduler/ccr/TProfileStatistics.h"

namespace zelqo {

TCCRProfile::TCCRProfile(const Ref<IBaseInterface>& resourceOrClass, const Ref<IAvailabilityProfile>& availability)
    : Implements(0.0, TCCRFactory::Shared()),
      Tasks_(MakeRef<CList<Ref<ITask>>>()),
      LateTasks_(MakeRef<CList<Ref<ITask>>>()),
      ResourceOrClass_(resourceOrClass),
      ResourceAvailability_(availability),
      CCRPoints_(dynamic_cast<TCCRPointList*>(Points_.get())) {
  ZELQO_ASSERT(CCRPoints_);
  if (!availability) throw ArgumentNullException(CString(u"Availability"));
}

bool TCCRProfile::CanMerge(AvailabilityPointFlags, AvailabilityPointFlags, double, double, bool) {
  return false;
}

void TCCRProfile::AddTask(const Ref<ITask>& task, const TimeInterval& interval, const CTimeSpan& available,
                          const CTimeSpan& duration, ScheduleResult flags) {
  // Without working time in the interval the quotient has no value; an infinite or NaN
  // step would spoil every sum and statistic after it.
  if (available.Ticks() <= 0) return;
  const double loadFactor = static_cast<double>(duration.Ticks()) / static_cast<double>(available.Ticks());
  if (loadFactor == 0) return;
  CCRPoints_->set_CurrentTask(MakeRef<TCCRTask>(task, loadFactor, interval, flags));
  CCRPoints_->AddLoad(interval.Start(), interval.Stop(), loadFactor);
  Tasks_->Add(task);
  if (interval.Stop() > task->get_Stop()) LateTasks_->Add(task);
}

// Walks the steps from the first point (whatever period's start) up to the one at or after
// period's stop. The peak is the first highest step; each task is counted once, with the
// window and load factor of the first CCR task met for it.
Ref<IProfileStatistics> TCCRProfile::Statistics(const TimeInterval& period) {
  const bool unbounded = period.IsEmpty();
  ProfileStatisticsValues v;
  v.Profile = Ref<ICCRProfile>::Retain(this);
  v.ResourceOrClass = ResourceOrClass_;
  v.Tasks = Tasks_;
  v.LateTasks = LateTasks_;
  Ref<CList<Ref<ITask>>> toComplete = MakeRef<CList<Ref<ITask>>>();
  Ref<CList<Ref<ITask>>> toStart = MakeRef<CList<Ref<ITask>>>();
  Ref<CList<Ref<ITask>>> inProgress = MakeRef<CList<Ref<ITask>>>();
  Ref<CDictionary<Ref<ITask>, int32_t>> seen = MakeRef<CDictionary<Ref<ITask>, int32_t>>();
  int64_t work = 0;
  int32_t peakIndex = -1;

  IAvailabilityPointList* points = Points_.get();
  const int32_t count = points->Count();
  for (int32_t i = 0; i < count;) {
    Ref<IAvailabilityPoint> point = points->get_Item_point(i);
    const double units = point->get_Units();
    if (units != 0) {
      if (units > v.PeakLoad) {
        v.PeakLoad = units;
        peakIndex = i;
      }
      Ref<ICCRPoint> ccr = Query<ICCRPoint>(point);
      if (Ref<List<Ref<ICCRTask>>> tasks = ccr ? ccr->get_Tasks() : nullptr) {
        for (int32_t k = 0; k < tasks->Count(); ++k) {
          Ref<ICCRTask> t = tasks->get_Item(k);
          Ref<ITask> task = t->get_Task();
          if (seen->ContainsKey(task)) continue;
          seen->Add(task, 0);
          if (t->get_Flags().Contains(ScheduleResult_TaskCanStart)) toStart->Add(task);
          const int32_t status = task->get_ScheduleStatus().Value;
          if ((status & (StatusCode::Released | StatusCode::Started)) != 0 &&
              (unbounded || t->get_Window().Stop() < period.Stop()))
            toComplete->Add(task);
          if (status == StatusCode::Started) inProgress->Add(task);
          const TimeInterval part = TimeInterval::Intersect(t->get_Window(), period);
          if (!part.IsEmpty()) {
            const double w = static_cast<double>(ResourceAvailability_->CalcWorkingHours(part).Ticks());
            work += static_cast<int64_t>(std::trunc(w * t->get_LoadFactor()));
          }
        }
      }
    }
    if (++i == count) break;
    if (!unbounded && points->get_Item_point(i)->get_DateTime() >= period.Stop()) break;
  }

  if (peakIndex >= 0) {
    const CDateTime next =
        peakIndex + 1 < count ? points->get_Item_point(peakIndex + 1)->get_DateTime() : CDateTime::MaxValue();
    v.PeakLoadInterval = TimeInterval::Create(points->get_Item_point(peakIndex)->get_DateTime(), next);
    // An empty period has no bounds to cut the peak step to.
    if (!unbounded) v.PeakLoadInterval = TimeInterval::Intersect(v.PeakLoadInterval, period);
  }
  // Without working time in the period (an empty period has none) there is nothing to
  // relate the work to: the average is 0, never infinite or NaN.
  const int64_t available = unbounded ? 0 : ResourceAvailability_->CalcWorkingHours(period).Ticks();
  v.AverageLoad = available > 0 ? static_cast<double>(work) / static_cast<double>(available) : 0.0;
  v.TasksToComplete = toComplete;
  v.TasksToStart = toStart;
  v.TasksInProgress = inProgress;
  v.Period = period;
  v.WorkHours = CTimeSpan(work);
  return MakeRef<TProfileStatistics>(std::move(v));
}

}  // namespace zelqo
