// Opening a project window, offscreen: the dock host and the dockable Gantt window made, the
// Gantt window docked and bound to a loaded project data module, shown, up to the end of
// their first paint (tree, time scale and chart), on generated projects of 2,000 and 20,000
// tasks in a four-level outline (each parent with three children, top-level groups of 40)
// with a finish-to-start link between neighbouring leaves. The module is filled once per
// size; the service's load is not part of the measure.
// Goal: growth from 2,000 to 20,000 tasks within 12 times (ten times the tasks): only the
// rows in view are made and painted.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>

#include <cstdlib>
#include <map>
#include <memory>

#include "Smoke.h"
#include "OffscreenApp.h"
#include "app/modules/TGanttDataModule.h"
#include "app/windows/project/TfrmDockHost.h"
#include "app/windows/project/TfrmDockableGantt.h"
#include "projectmodel/DependencyInterfaces.h"
#include "projectmodel/Factory.h"
#include "projectmodel/ProjectInterfaces.h"
#include "projectmodel/S95Interfaces.h"
#include "projectmodel/TaskInterfaces.h"

namespace zelqo {
namespace {

CDateTime Day(int32_t day) { return CDateTime::Create(2026, 3, 2, 8, 0, 0, 0).AddDays(day); }

// A loaded module over a generated project of count tasks (nothing recorded).
Ref<TGanttDataModule> GeneratedModule(int32_t count) {
  Ref<TGanttDataModule> module = MakeRef<TGanttDataModule>(Ref<IScheduleApplication>(Factory::Instance()->CreateS95Application()));
  Ref<IProject> project = module->Project();
  module->BeginUpdate();
  project->set_ID(CObject(int64_t{1}));
  project->set_Description(CString(u"Generated"));
  project->set_Window(TimeInterval::Create(Day(0), Day(400)));
  std::vector<Ref<ITask>> lastAtLevel(4);
  Ref<ITask> previousLeaf;
  for (int32_t i = 0; i < count; ++i) {
    // 0, then three times (1, three times (2, three times 3)): 40 tasks a group.
    const int32_t inGroup = i % 40;
    const int32_t level = inGroup == 0 ? 0 : (inGroup - 1) % 13 == 0 ? 1 : ((inGroup - 1) % 13 - 1) % 4 == 0 ? 2 : 3;
    Ref<ITask> location = lastAtLevel[static_cast<size_t>(level)];
    InsertPosition position(2);
    if (!location && level > 0) {
      location = lastAtLevel[static_cast<size_t>(level - 1)];
      position = InsertPosition(3);
    }
    Ref<ITask> task = project->AddNew(location, position);
    project->EndEditTask(task);
    task->set_Description(CString(u"Task"));
    task->set_Duration(CTimeSpan(8 * CTimeSpan::TicksPerHour));
    task->set_Start(Day(i / 40 + i % 5));
    task->set_Stop(Day(i / 40 + i % 5 + 1));
    lastAtLevel[static_cast<size_t>(level)] = task;
    for (size_t deeper = static_cast<size_t>(level) + 1; deeper < lastAtLevel.size(); ++deeper) lastAtLevel[deeper] = nullptr;
    if (level == 3) {
      if (previousLeaf)
        project->get_Dependencies()->Add(Factory::Instance()->CreateTaskDependency(
            CObject(int64_t{-1} - i), CObject(previousLeaf), CObject(task), DependencyType::FromInteger(0), CTimeSpan()));
      previousLeaf = task;
    }
  }
  module->EndUpdate(true);
  return module;
}

void BM_OpenProjectWindow(benchmark::State& state) {
  StartOffscreenApp("bench_project_open");
  static std::map<int64_t, Ref<TGanttDataModule>> modules;
  Ref<TGanttDataModule>& module = modules[state.range(0)];
  if (!module) module = GeneratedModule(static_cast<int32_t>(state.range(0)));
  for (auto _ : state) {
    auto host = std::make_unique<TfrmDockHost>();
    host->setAttribute(Qt::WA_DeleteOnClose, false);
    host->resize(1280, 720);
    auto* gantt = new TfrmDockableGantt(host.get());
    host->DockForm(gantt);
    gantt->set_GanttData(module);
    host->show();
    // The layouts and the controls' set-up the show posted, then the paint of every
    // control in its place.
    QApplication::processEvents();
    host->repaint();
    state.PauseTiming();
    if (std::getenv("ZELQO_BENCH_PICTURE")) host->grab().save(QString::fromUtf8(std::getenv("ZELQO_BENCH_PICTURE")));
    host.reset();
    QApplication::processEvents();
    state.ResumeTiming();
  }
  state.counters["tasks"] = static_cast<double>(module->Project()->get_Tasks()->Count());
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_OpenProjectWindow)->Arg(bench::SmokeOr(2000, 200))->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zelqo
