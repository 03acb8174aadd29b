// The load-factor profiler as the resource-load window runs it about once a second: 50
// released projects of 200 tasks each over 30 machines in 5 classes, scheduled by the ISA-95
// engine and turned into one load profile per class, with profiles over the placed work
// (ProfileType 0) and over the task windows of a forward and a backward pass (ProfileType 1).
// Each project is 20 chains of 10 tasks; a task asks 2-8 hours of a machine class, every
// fourth one also an hour of a named machine. Machines work 08:00-16:00 on weekdays; the
// projects start a week apart and end 16 weeks after their start. With state.range(1) set,
// every tenth project ends two days after its start instead: its chains are late, crunched
// and scheduled again.
//
// Reports the wall time of the fastest of three Initialize calls, the heap the profiles of one build hold, and their
// points and task-list entries.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "Smoke.h"
#include "framework/collections/generic/GenericInterfaces.h"
#include "framework/testing/FixedClock.h"
#include "projectmodel/Factory.h"
#include "projectmodel/ProjectModelInit.h"
#include "projectmodel/TProjectDataModel.h"
#include "projectmodel/testing/WeekdayCalendar.h"
#include "scheduler/ccr/TCCRPoint.h"
#include "scheduler/profiler/LoadProfileBuild.h"
#include "scheduler/profiler/TLoadFactorProfiler.h"

namespace zelqo {
namespace {

constexpr int64_t Hour = CTimeSpan::TicksPerHour;
constexpr int64_t Day = CTimeSpan::TicksPerDay;
const int32_t Projects = static_cast<int32_t>(bench::SmokeOr(50, 3));
constexpr int32_t Chains = 20;
constexpr int32_t ChainLength = 10;
constexpr int32_t Classes = 5;
constexpr int32_t MachinesPerClass = 6;
const CDateTime Monday = CDateTime::Create(2026, 1, 5);

Ref<ICalendar> DayShift() { return testing::WeekdayCalendar({{8, 16}}); }

struct Portfolio {
  Ref<IS95Application> Application;
  std::vector<Ref<TProjectDataModel>> Projects;

  ~Portfolio() {
    for (const auto& p : Projects) p->set_Application(nullptr);
  }
};

std::unique_ptr<Portfolio> Build(bool someLate) {
  Factory* f = Factory::Instance();
  auto w = std::make_unique<Portfolio>();
  w->Application = f->CreateS95Application();
  Ref<ICalendar> calendar = DayShift();
  std::vector<Ref<IS95ResourceClass>> classes;
  std::vector<Ref<IS95Resource>> machines;
  for (int32_t c = 0; c < Classes; ++c) {
    classes.push_back(f->CreateS95ResourceClass(CObject(int64_t{c + 1})));
    w->Application->get_ResourceClasses()->Add(CObject(classes.back()));
    for (int32_t m = 0; m < MachinesPerClass; ++m) {
      Ref<IS95Resource> r = Query<IS95Resource>(f->CreateResource(CObject(int64_t{100 + c * MachinesPerClass + m})));
      r->set_Calendar(calendar);
      r->get_ResourceClasses()->Add(CObject(classes.back()));
      w->Application->get_Resources()->Add(CObject(r));
      machines.push_back(r);
    }
  }
  int64_t linkID = -1, requirementID = -1;
  for (int32_t p = 0; p < Projects; ++p) {
    Ref<TProjectDataModel> project = MakeRef<TProjectDataModel>();
    project->set_ID(CObject(int64_t{p + 1}));
    project->set_NextID(static_cast<int32_t>(-1000 * (p + 1)));
    project->set_Status(StatusCode(StatusCode::Released));
    const CDateTime start = Monday + CTimeSpan(int64_t{7} * Day * p);
    const int64_t days = someLate && p % 10 == 0 ? 2 : 16 * 7;
    project->set_Window(TimeInterval::Create(start, start + CTimeSpan(days * Day)));
    project->set_Application(w->Application);
    w->Application->get_Projects()->Add(CObject(Ref<IProject>(project)));
    Ref<ITask> last;
    for (int32_t t = 0; t < Chains * ChainLength; ++t) {
      Ref<ITask> task = project->AddNew(last, InsertPosition(2));
      project->EndEditTask(task);
      last = task;
      const int64_t hours = 2 + (t * 7 + p) % 7;
      task->set_Duration(CTimeSpan(hours * Hour));
      task->set_Status(StatusCode(StatusCode::Released));
      Ref<IS95ResourceRequirement> byClass = f->CreateS95ResourceRequirement(
          CObject(requirementID--), CObject(task), classes[static_cast<size_t>((t + p) % Classes)], nullptr);
      byClass->set_Units(1.0);
      byClass->set_Duration(CTimeSpan(hours * Hour));
      project->get_ResourceRequirements()->Add(CObject(Ref<IResourceRequirement>(byClass)));
      if (t % 4 == 0) {
        Ref<IS95ResourceRequirement> named = f->CreateS95ResourceRequirement(
            CObject(requirementID--), CObject(task), nullptr, machines[static_cast<size_t>((t * 3 + p) % 30)]);
        named->set_Units(1.0);
        named->set_Duration(CTimeSpan(Hour));
        project->get_ResourceRequirements()->Add(CObject(Ref<IResourceRequirement>(named)));
      }
      if (t % ChainLength != 0) {
        Ref<ITaskList> tasks = project->get_Tasks();
        project->get_DependencyManager()->Add(f->CreateTaskDependency(
            CObject(linkID--), CObject(tasks->get_Item_task(tasks->Count() - 2)), CObject(task), DependencyType(),
            CTimeSpan()));
      }
    }
    w->Projects.push_back(project);
  }
  return w;
}

size_t HeapInUse() { return mallinfo2().uordblks; }

void BM_LoadFactorProfiler(benchmark::State& state) {
  ProjectModelScope model;
  FixedClock clock{Monday + CTimeSpan(10 * Hour + 17 * CTimeSpan::TicksPerMinute), CTimeSpan()};
  ScopedClock installed{clock};
  const ProfileType type(static_cast<int32_t>(state.range(0)));
  std::unique_ptr<Portfolio> w = Build(state.range(1) != 0);
  auto profiler = std::make_unique<TLoadFactorProfiler>(nullptr);
  profiler->set_Application(w->Application);
  profiler->set_ProfileType(type);
  for (const auto& p : w->Projects) profiler->get_Projects()->Add(CObject(Ref<IProject>(p)));
  // The fastest run: the machine is shared.
  double seconds = 1e9;
  for (auto _ : state) {
    const auto began = std::chrono::steady_clock::now();
    profiler->Initialize();
    seconds = std::min(seconds, std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
  }
  // The profiles of one build, measured apart from the run's schedule data.
  const size_t before = HeapInUse();
  const auto buildBegan = std::chrono::steady_clock::now();
  LoadProfileBuild build =
      BuildLoadProfiles(profiler->Scheduler()->get_ScheduleData(), w->Application, type, false);
  const double buildSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - buildBegan).count();
  const size_t profileBytes = HeapInUse() - before;
  int64_t points = 0, entries = 0;
  Ref<ICCRProfileList> profiles = profiler->ProfileList(TimeInterval());
  for (int32_t i = 0; i < profiles->Count(); ++i) {
    Ref<IAvailabilityPointList> list = profiles->get_Item_profile(i)->get_Points();
    points += list->Count();
    for (int32_t k = 0; k < list->Count(); ++k)
      if (Ref<ICCRPoint> p = Query<ICCRPoint>(list->get_Item_point(k)); p && p->get_Tasks())
        entries += p->get_Tasks()->Count();
  }
  std::printf("ProfileType %d%s: %d profiles, %lld points, %lld task-list entries, %.1f MB of profiles; "
              "fastest run %.3f s, of which the profile build %.3f s; tasks %d counted, %d ignored\n",
              type.value, state.range(1) ? ", a tenth of the projects late" : "", profiles->Count(),
              static_cast<long long>(points), static_cast<long long>(entries),
              static_cast<double>(profileBytes) / (1 << 20), seconds, buildSeconds, profiler->get_TotalTasks(),
              profiler->get_IgnoredTasks());
  state.counters["profile_MB"] = static_cast<double>(profileBytes) / (1 << 20);
  state.counters["points"] = static_cast<double>(points);
  state.counters["entries"] = static_cast<double>(entries);
  build = LoadProfileBuild();
  profiles = nullptr;
  profiler.reset();
}

BENCHMARK(BM_LoadFactorProfiler)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::SmokeOr(3, 1));

}  // namespace
}  // namespace zelqo
