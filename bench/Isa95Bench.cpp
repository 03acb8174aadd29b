// The ISA-95 engine choosing resources: 10^3 independent tasks, each asking for two machines
// of one class (a 4-8 h leading requirement and a 1-3 h one loaded at its front), over a class
// of 20 or of 100 capable machines. Machines come free at different hours, so the
// combinations differ; every task tries its m x (m - 1) combinations. Prints the wall time,
// the time per task and the make span of the forwards run through the scheduler component.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "Smoke.h"
#include "data/IDataModel.h"
#include "framework/system/CTimeSpan.h"
#include "projectmodel/AvailabilityInterfaces.h"
#include "projectmodel/Factory.h"
#include "projectmodel/ProjectInterfaces.h"
#include "projectmodel/ProjectModelInit.h"
#include "projectmodel/RequirementInterfaces.h"
#include "projectmodel/ResourceInterfaces.h"
#include "projectmodel/S95Interfaces.h"
#include "scheduler/isa95/TS95SchedulerComponent.h"

namespace zelqo {
namespace {

constexpr int64_t Hour = CTimeSpan::TicksPerHour;
const CDateTime Start = CDateTime::Create(2026, 1, 5);  // a Monday
const int32_t TaskCount = static_cast<int32_t>(bench::SmokeOr(1'000, 100));

struct Workshop {
  Ref<IS95Application> Application;
  Ref<IProject> Project;
};

// m machines of one class; machine i comes free after (37 i mod 50) hours.
Workshop Build(int32_t machines) {
  Factory* f = Factory::Instance();
  Workshop w;
  w.Application = f->CreateS95Application();
  Ref<IS95ResourceClass> machine = f->CreateS95ResourceClass(CObject(int64_t{1}));
  w.Application->get_ResourceClasses()->Add(CObject(machine));
  for (int32_t i = 0; i < machines; ++i) {
    Ref<IS95Resource> r = Query<IS95Resource>(f->CreateResource(CObject(int64_t{-1 - i})));
    r->get_ResourceClasses()->Add(CObject(machine));
    const int64_t away = (37 * i) % 50;
    if (away > 0) r->get_Profile()->SetInterval(Start, Start + CTimeSpan(away * Hour), 0.0, AvailabilityPointFlags());
    w.Application->get_Resources()->Add(CObject(r));
  }
  w.Project = f->CreateProject(CObject(int64_t{-1}));
  w.Project->set_Status(StatusCode(StatusCode::Scheduling));
  w.Project->set_Window(TimeInterval::Create(Start, Start + CTimeSpan(10 * 365 * CTimeSpan::TicksPerDay)));
  w.Project->set_Application(w.Application);
  w.Application->get_Projects()->Add(CObject(w.Project));
  Ref<ITask> last;
  int64_t requirementID = 0;
  for (int32_t t = 0; t < TaskCount; ++t) {
    Ref<ITask> task = w.Project->AddNew(last, InsertPosition(2));
    w.Project->EndEditTask(task);
    last = task;
    const int64_t hours[2] = {4 + t % 5, 1 + t % 3};
    for (int64_t h : hours) {
      Ref<IS95ResourceRequirement> r =
          f->CreateS95ResourceRequirement(CObject(--requirementID), CObject(task), machine, nullptr);
      r->set_Units(1.0);
      r->set_Duration(CTimeSpan(h * Hour));
      w.Project->get_ResourceRequirements()->Add(CObject(r));
    }
  }
  return w;
}

void BM_Isa95ClassCombinations(benchmark::State& state) {
  ProjectModelScope model;
  const int32_t machines = static_cast<int32_t>(state.range(0));
  double seconds = 0, makespanHours = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto w = std::make_unique<Workshop>(Build(machines));
    auto engine = std::make_unique<TS95SchedulerComponent>(nullptr);
    engine->set_Application(w->Application);
    state.ResumeTiming();
    const auto began = std::chrono::steady_clock::now();
    engine->Reschedule(w->Project);
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    state.PauseTiming();
    const TimeInterval span = engine->Scheduler()->get_MakeSpan();
    makespanHours = static_cast<double>((span.Stop() - Start).Ticks()) / static_cast<double>(Hour);
    std::printf("ISA-95 class of %d machines, %d tasks with two class requirements: wall %.3f s, per task %.1f us, "
                "makespan %.1f h\n",
                machines, TaskCount, seconds, seconds * 1e6 / TaskCount, makespanHours);
    engine.reset();
    w->Project->set_Application(nullptr);
    w.reset();
    state.ResumeTiming();
  }
  state.counters["us/task"] = seconds * 1e6 / TaskCount;
  state.counters["makespan_h"] = makespanHours;
}

BENCHMARK(BM_Isa95ClassCombinations)->Arg(20)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace zelqo
