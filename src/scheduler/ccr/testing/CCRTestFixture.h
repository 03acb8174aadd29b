// Test helpers for load profiles: tasks of one project with a settable status, hours of one
// fixed day as dates, and the steps of a profile with the IDs of the tasks each lists.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "projectmodel/CCRInterfaces.h"
#include "projectmodel/TTask.h"
#include "projectmodel/testing/TaskHostProject.h"
#include "scheduler/testing/TestDates.h"

namespace zelqo::testing::ccr {

using zelqo::testing::Hour;

inline CTimeSpan Hours(double h) { return CTimeSpan(static_cast<int64_t>(h * CTimeSpan::TicksPerHour)); }
inline TimeInterval Hours(int32_t from, int32_t to) { return TimeInterval::Create(Hour(from), Hour(to)); }

struct Step {
  CDateTime Date;
  double Units;
  std::vector<int64_t> TaskIDs;
  friend bool operator==(const Step& a, const Step& b) {
    return a.Date == b.Date && a.Units == b.Units && a.TaskIDs == b.TaskIDs;
  }
};

inline void PrintTo(const Step& s, std::ostream* os) {
  *os << "{" << (s.Date.Ticks() == 0 ? -1 : (s.Date - Hour(0)).Ticks() / CTimeSpan::TicksPerHour) << "h, " << s.Units
      << ", [";
  for (int64_t id : s.TaskIDs) *os << id << " ";
  *os << "]}";
}

// The first point lies at the empty date.
inline Step At(int32_t hour, double units, std::vector<int64_t> ids = {}) {
  return {Hour(hour), units, std::move(ids)};
}
inline Step First() { return {CDateTime(), 0.0, {}}; }

inline std::vector<Step> StepsOf(const Ref<IAvailabilityPointList>& points) {
  std::vector<Step> steps;
  for (int32_t i = 0; i < points->Count(); ++i) {
    Ref<IAvailabilityPoint> p = points->get_Item_point(i);
    Step s{p->get_DateTime(), p->get_Units(), {}};
    if (Ref<ICCRPoint> ccr = Query<ICCRPoint>(p); ccr && ccr->get_Tasks())
      for (int32_t k = 0; k < ccr->get_Tasks()->Count(); ++k)
        s.TaskIDs.push_back(ccr->get_Tasks()->get_Item(k)->get_Task()->get_ID().ToInt64());
    steps.push_back(std::move(s));
  }
  return steps;
}

inline std::vector<int64_t> IDsOf(const Ref<List<Ref<ITask>>>& tasks) {
  std::vector<int64_t> ids;
  for (int32_t i = 0; i < tasks->Count(); ++i) ids.push_back(tasks->get_Item(i)->get_ID().ToInt64());
  return ids;
}

// Tasks of one released project. The project is declared first so it outlives its tasks.
class CCRTasks {
 public:
  CCRTasks() { Project->set_Status(StatusCode::Released); }

  // A task of the project stopping at hour stop, with status (the project being released,
  // its schedule status is Released for statuses below that).
  Ref<ITask> NewTask(int64_t id, int32_t stop = 100, int32_t status = 0) {
    Ref<ITask> task = MakeRef<TTask>(CObject(id), static_cast<IProject*>(Project.get()));
    task->set_Stop(Hour(stop));
    task->set_Status(StatusCode(status));
    return task;
  }

  Ref<testing::TaskHostProject> Project = MakeRef<testing::TaskHostProject>();
};

}  // namespace zelqo::testing::ccr
