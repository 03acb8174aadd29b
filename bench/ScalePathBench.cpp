// A planner's path at scale, through the whole desktop program (offscreen, in this process:
// the start-up with its login dialog, the main window maximized on a screen of 1920 x 1080
// with the desktop and the project windows maximized inside it) against zelqo-service as its
// own process on a temporary database seeded with the test seed. The project: a generated
// Microsoft Project XML file of 5,000 or 50,000 tasks, every task a row of its own (flat: the
// summaries of ten are plain tasks; a link from each task to the one before within its ten,
// the four link types with lags; one requirement of one of 20 resources on nine tasks of ten).
//
// The path, as the planner takes it with mouse and keys: File > Import, the file named,
// Import pressed, the dialog closed; the project opened from the desktop's list (its row
// clicked, Open pressed) up to the first paint; ten clicks into the chart's vertical scroll
// bar below its thumb (a page each), the wheel turned over the chart two notches one way and
// two back; in the grid, with the chart beside it, Ctrl+End, Ctrl+Home and ten presses of
// Down; Ctrl+End again and the wheel turned there as before; Reschedule pressed on the tool
// bar (the project's own engine), then the engine menu's "Standard schedule engine (ASAP)"
// chosen; Save pressed; the window closed where it was (at the last rows) and opened once
// more from the desktop's list; Ctrl+Home there.
//
// Counters, seconds per step: import_s, import_close_s (the dialog with its progress line per
// task freed), open_s, page_s, wheel_s, end_s, home_s, wheel_end_s, reschedule_s,
// reschedule_asap_s, save_s, reopen_s, reopen_home_s.
// gap_<step>_ms: the longest time the GUI thread handled no event during the step (a window
// repaints only when it does; goal at most 100 ms). step_ms: the longest of the ten one-row
// steps, key to painted frame (goal at most 8 ms). program_MB: this process's resident size
// with the project open after the save; service_MB: the service's at the same moment;
// program_start_MB: this process's before the import, program_closed_MB after the project's
// window has closed (last step; goal: within 50 MB of program_start_MB).
// Goals at 50,000 tasks: import 15 s, open and reopen 3 s to the first paint, reschedule 2 s,
// save 10 s; at 5,000 tasks an eighth of each; program_MB at most 1,500, service_MB at most
// 500. Each repetition is one whole path on a new database: run with
// --benchmark_repetitions=10 for min/median/max.
#include <benchmark/benchmark.h>

#include <QDialog>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QWheelEvent>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Smoke.h"
#include "OffscreenApp.h"
#include "app/scenarios/testing/PlannerHands.h"
#include "app/testing/DesktopProgram.h"
#include "app/testing/GeneratedMspdiFile.h"
#include "app/windows/TfrmImport.h"
#include "app/windows/main/TMainForm.h"
#include "app/windows/project/TfrmDockableGantt.h"
#include "framework/system/FreedHeap.h"
#include "framework/system/HugePageHeap.h"
#include "gantt/TGanttControl.h"
#include "grid/TTreeControl.h"
#include "service/testing/SeedAccounts.h"
#include "service/testing/ServiceProcess.h"
#include "service/testing/TestFolder.h"

namespace zelqo {
namespace {

// The program's heap: on huge pages, keeping little of what is freed (its main does both
// first thing).
[[maybe_unused]] const bool ProgramHeap = (UseHugePageHeap(), KeepLittleFreedHeap(), true);

namespace planner = testing::planner;
using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point began) {
  return std::chrono::duration<double>(Clock::now() - began).count();
}

// Resident memory of a process in MB (VmRSS of /proc/<pid>/status).
double ResidentMb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with("VmRSS:")) return std::stod(line.substr(6)) / 1024.0;
  return -1;
}

// The longest stretch in which the GUI thread handled no event, while it runs: a timer asks
// every 10 ms; each tick that comes late shows how long the thread was busy.
class EventGaps {
 public:
  EventGaps() {
    QObject::connect(&Timer_, &QTimer::timeout, [this] { Tick(); });
    Timer_.start(10);
    Last_ = Clock::now();
  }
  double LongestMs() {
    Tick();
    return Longest_;
  }

 private:
  void Tick() {
    const Clock::time_point now = Clock::now();
    Longest_ = std::max(Longest_, std::chrono::duration<double, std::milli>(now - Last_).count());
    Last_ = now;
  }
  QTimer Timer_;
  Clock::time_point Last_;
  double Longest_ = 0;
};

// A key pressed in the grid, and the frame it asked for painted.
void PressInGrid(TfrmDockableGantt* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyClick(window->TreeControl, key, modifiers);
  planner::Settle();
}

// Clicks into the chart's vertical scroll bar below its thumb, pages times: a page down each.
void PageDownInChart(TfrmDockableGantt* window, int pages) {
  QScrollBar* bar = window->GanttChart->verticalScrollBar();
  for (int i = 0; i < pages; ++i) {
    // Above the bar's lower arrow, below the thumb while the thumb is not at the end.
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, QPoint(bar->width() / 2, bar->height() - 2 * bar->width()));
    planner::Settle();
  }
}

// The wheel turned over the middle of the chart, one notch at a time (positive: away from the
// planner), each notch's frame painted.
void WheelOverChart(TfrmDockableGantt* window, int notches) {
  QWidget* area = window->GanttChart->viewport();
  const QPointF at(area->width() / 2.0, area->height() / 2.0);
  for (int i = 0; i < std::abs(notches); ++i) {
    QWheelEvent wheel(at, area->mapToGlobal(at), QPoint(), QPoint(0, notches > 0 ? 120 : -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(area, &wheel);
    planner::Settle();
  }
}

// Two notches one way and two back: the chart ends at the zoom it had.
void WheelOutAndBack(TfrmDockableGantt* window) {
  WheelOverChart(window, -2);
  WheelOverChart(window, 2);
}

struct PathFigures {
  std::map<std::string, double> Seconds, Gaps;
  double StepMs = 0;
  int ImportLines = 0;
  double ProgramMb = 0, ServiceMb = 0, ProgramStartMb = 0, ProgramClosedMb = 0;
  std::string Error;
};

// One whole path in the program against service; the figures of its steps.
PathFigures WalkPath(const testing::ListeningService& service, const std::filesystem::path& file) {
  PathFigures figures;
  auto step = [&](const char* name, const std::function<void()>& work) {
    EventGaps watch;
    const Clock::time_point began = Clock::now();
    work();
    figures.Seconds[name] = SecondsSince(began);
    figures.Gaps[name] = watch.LongestMs();
  };
  testing::DesktopProgram program;
  program.Login = {CString(service::testing::OwnerEmail), CString(u"zelqo-demo-1")};
  // File > Import: the file and the project's name typed in, Import pressed; the dialog closes
  // when this answer returns.
  Clock::time_point dialogAnswered;
  std::optional<EventGaps> closing;
  program.Dialogs = [&](QDialog& dialog) {
    auto* import = dynamic_cast<TfrmImport*>(&dialog);
    if (import == nullptr) return int{QDialog::Rejected};
    step("import", [&] { planner::Import(import, file.string(), QStringLiteral("Scale")); });
    figures.ImportLines = import->lvProgress->model()->rowCount();
    dialogAnswered = Clock::now();
    closing.emplace();
    return int{QDialog::Accepted};
  };
  const int code = program.Run(service.Url(), [&] {
    struct CloseAtEnd {
      ~CloseAtEnd() { MainForm()->close(); }
    } closeAtEnd;
    // Maximized, as the planner has it on a large screen.
    MainForm()->showMaximized();
    planner::Settle();
    figures.ProgramStartMb = ResidentMb(getpid());
    MainForm()->actImport->trigger();
    planner::Settle();
    if (closing) {
      figures.Seconds["import_close"] = SecondsSince(dialogAnswered);
      figures.Gaps["import_close"] = closing->LongestMs();
      closing.reset();
    }
    const int64_t project = planner::ListedProject(u"Scale");
    if (project <= 0) {
      figures.Error = "the import made no project";
      return;
    }
    TfrmDockableGantt* window = nullptr;
    step("open", [&] { window = planner::OpenFromList(project); });
    if (window == nullptr) {
      figures.Error = "the project's window did not open";
      return;
    }
    step("page", [&] { PageDownInChart(window, 10); });
    step("wheel", [&] { WheelOutAndBack(window); });
    planner::Choose(window, window->get_GanttData()->Project()->get_Tasks()->get_Item_task(0)->get_ID().ToInt64());
    step("end", [&] { PressInGrid(window, Qt::Key_End, Qt::ControlModifier); });
    step("home", [&] { PressInGrid(window, Qt::Key_Home, Qt::ControlModifier); });
    for (int i = 0; i < 10; ++i) {
      const Clock::time_point began = Clock::now();
      PressInGrid(window, Qt::Key_Down);
      figures.StepMs = std::max(figures.StepMs, std::chrono::duration<double, std::milli>(Clock::now() - began).count());
    }
    PressInGrid(window, Qt::Key_End, Qt::ControlModifier);
    step("wheel_end", [&] { WheelOutAndBack(window); });
    bool pressed = false;
    // The reschedule button carries the engine menu: a widget of its own on the tool bar.
    step("reschedule", [&] {
      QToolButton* button = window->btnReschedule;
      pressed = planner::WaitUntil([button] { return button->isVisible() && button->isEnabled(); });
      if (pressed) QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(8, button->height() / 2));
      planner::Settle();
    });
    // The engine menu's ASAP, chosen from the reschedule button's drop-down.
    if (pressed) step("reschedule_asap", [&] {
      pressed = window->btnReschedule->menu() != nullptr && window->acStandardEngine_ASAP->isEnabled();
      if (pressed) window->acStandardEngine_ASAP->trigger();
      planner::Settle();
    });
    if (pressed) step("save", [&] { pressed = planner::Press(window->ToolBar1, window->acSaveChanges); });
    if (!pressed) {
      figures.Error = "Reschedule or Save could not be pressed";
      return;
    }
    figures.ProgramMb = ResidentMb(getpid());
    figures.ServiceMb = ResidentMb(service.Pid());
    planner::CloseProjectWindow(project);
    step("reopen", [&] { window = planner::OpenFromList(project); });
    if (window == nullptr) {
      figures.Error = "the project's window did not open again";
      return;
    }
    step("reopen_home", [&] { PressInGrid(window, Qt::Key_Home, Qt::ControlModifier); });
    planner::CloseProjectWindow(project);
    planner::Settle();
    figures.ProgramClosedMb = ResidentMb(getpid());
  });
  if (figures.Error.empty() && (code != 0 || !program.UserRan)) figures.Error = "the program did not run";
  return figures;
}

void BM_ScalePath(benchmark::State& state) {
  // The screen the program is walked on.
  StartOffscreenApp("bench_scale_path", QSize(1920, 1080));
  const int tasks = static_cast<int>(state.range(0));
  testing::TestFolder folder("zelqo-bench-scale");
  const std::filesystem::path file = folder.Path() / "generated.xml";
  std::ofstream(file) << testing::GeneratedMspdiFile(tasks, testing::GeneratedOutline::Flat);
  PathFigures figures;
  int run = 0;
  for (auto _ : state) {
    testing::ListeningService service((folder.Path() / ("scale-" + std::to_string(run++) + ".db")).string());
    figures = WalkPath(service, file);
    if (!figures.Error.empty()) {
      state.SkipWithError(figures.Error.c_str());
      return;
    }
  }
  for (const auto& [name, value] : figures.Seconds) state.counters[name + "_s"] = value;
  for (const auto& [name, value] : figures.Gaps) state.counters["gap_" + name + "_ms"] = value;
  state.counters["step_ms"] = figures.StepMs;
  state.counters["import_progress_lines"] = figures.ImportLines;
  state.counters["program_MB"] = figures.ProgramMb;
  state.counters["service_MB"] = figures.ServiceMb;
  state.counters["program_start_MB"] = figures.ProgramStartMb;
  state.counters["program_closed_MB"] = figures.ProgramClosedMb;
}
BENCHMARK(BM_ScalePath)
    ->Arg(bench::SmokeOr(5000, 300))
    ->Arg(50000)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
    ->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });

}  // namespace
}  // namespace zelqo
