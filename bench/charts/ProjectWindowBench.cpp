// The project window's working area, 1920 x 1080: the task tree/grid (800 px, the project
// window's columns) beside the main window's day scale over the Gantt chart (1120 px), the
// two sharing row heights through a row-height synchronizer, over generated projects of 500,
// 5,000 and 50,000 tasks with 1.2 dependencies per task (nine in ten within 50 rows of their
// other task, the rest up to 1,000 rows apart, the four relations in turn). Measured: the
// first full paint of both controls after binding, one vertical step (one row, both
// controls) and one horizontal step (one day). Reported per paint: chart rows made and
// dependency lines routed.
// Goals: the 5,000-task first paint within 150 ms, a step within 16 ms, growth within 1.5x
// per tenfold project: lines are routed only where their rows can show.
//
// Outline: groups of one top-level summary over five collapsed summaries of ten leaves each
// (56 tasks); a template repeats the leaf bars on the collapsed summaries, so lines of hidden
// tasks attach to their repeated bars and about 500 bars are in view.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>
#include <random>
#include <set>
#include <utility>

#include "../scheduling/ProjectBuilder.h"
#include "css/ApplicationStyleSheet.h"
#include "css/TStylesheet.h"
#include "data/IDataModel.h"
#include "data/TDataModelView.h"
#include "drawing/DrawingInit.h"
#include "forms/Messages.h"
#include "grid/ScrollInfo.h"
#include "gantt/ProjectWindowChartOptions.h"
#include "gantt/ProjectWindowTemplates.h"
#include "gantt/TGanttControl.h"
#include "gantt/TGanttbarTemplate.h"
#include "grid/TRowHeightSynchronizer.h"
#include "grid/TTreeControl.h"
#include "grid/column/TTreeColumn.h"
#include "timebar/ChartsInit.h"
#include "timebar/MainWindowScales.h"
#include "timebar/TTimebarConfiguration.h"

namespace zelqo {
namespace {

constexpr int32_t kSummaries = 5;
constexpr int32_t kLeaves = 10;
constexpr int32_t kGroupTasks = 1 + kSummaries * (1 + kLeaves);
// Dependencies: 12 per 10 tasks; one in ten reaches far.
constexpr int32_t kNear = 50;
constexpr int32_t kFar = 1000;

const CDateTime kStart = CDateTime::Create(2010, 3, 1);

CDateTime Day(int32_t day) { return kStart.AddDays(day); }

void StartGui() {
  // Both live until the process ends: Qt must not be torn down by static destructors.
  static QApplication* app = nullptr;
  if (app) return;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "bench_project_window";
  static char* argv[] = {name, nullptr};
  app = new QApplication(argc, argv);
  new DrawingScope();
  ChartsStartup();
}

// Counts the rows the chart makes.
class CountingChart : public TGanttControl {
 public:
  Ref<IGanttRow> CreateRow(const Ref<IDataRowView>& viewRow, int32_t index) override {
    ++RowsMade;
    return TGanttControl::CreateRow(viewRow, index);
  }
  int64_t RowsMade = 0;
};

// A project of about tasks tasks in whole groups with dates and dependencies; only the
// top-level summaries are expanded.
struct GeneratedProject {
  explicit GeneratedProject(int32_t tasks) : Builder(kStart) {
    const int32_t groups = (tasks + kGroupTasks - 1) / kGroupTasks;
    std::vector<Ref<ITask>> all;
    for (int32_t g = 0; g < groups; ++g) {
      const int32_t offset = g % 10;
      all.push_back(Dated(Builder.AddTask(CTimeSpan(), 0), offset, offset + 2 * kLeaves));
      for (int32_t s = 0; s < kSummaries; ++s) {
        all.push_back(Dated(Builder.AddTask(CTimeSpan(), 1), offset, offset + 2 * kLeaves));
        for (int32_t l = 0; l < kLeaves; ++l) {
          const int32_t start = offset + 2 * l;
          all.push_back(Dated(Builder.AddTask(CTimeSpan(), 2), start, start + 2));
        }
      }
    }
    // A fixed seed: every run links the same tasks.
    std::mt19937 random(12345);
    const int32_t count = static_cast<int32_t>(all.size());
    const int32_t links = count * 12 / 10;
    // A pair is linked once.
    std::set<std::pair<int32_t, int32_t>> linked;
    for (int32_t i = 0; i < links; ++i) {
      const int32_t reach = i % 10 == 9 ? kFar : kNear;
      const int32_t from = static_cast<int32_t>(random() % static_cast<uint32_t>(count));
      int32_t to = from + 1 + static_cast<int32_t>(random() % static_cast<uint32_t>(reach));
      if (to >= count) to = from - (to - count) - 1;
      if (to < 0 || to == from || !linked.insert({std::min(from, to), std::max(from, to)}).second) continue;
      Builder.Link(all[static_cast<size_t>(from)], all[static_cast<size_t>(to)],
                   DependencyType::FromInteger(i % 4));
    }
    Model = Query<IDataModel>(Builder.Project());
    View = Model->get_DefaultView();
    Ref<IRowList> rows = Model->get_Rows();
    for (int32_t i = 0; i < rows->Count(); i += kGroupTasks)
      View->SetRowProperties(rows->get_Row(i).get(), MakeRef<TRowProperties>(RowFlags{RowFlag_Expanded}));
  }
  static Ref<ITask> Dated(const Ref<ITask>& task, int32_t start, int32_t stop) {
    task->set_Start(Day(start));
    task->set_Stop(Day(stop));
    return task;
  }

  bench::ProjectBuilder Builder;
  Ref<IDataModel> Model;
  Ref<IDataModelView> View;
};

// The tree beside the time scale over the chart, as the project window arranges them.
class ProjectWindow : public QWidget {
 public:
  ProjectWindow() : Configuration_(nullptr), Sheet_(nullptr), Heights_(new TRowHeightSynchronizer(nullptr)) {
    Configuration_.set_Scales(MainWindowScales());
    Sheet_.set_CssString(ApplicationStyleSheetText());
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Tree = new TTreeControl(this);
    Tree->setFixedWidth(800);
    Tree->set_StyleSheet(Sheet_.get_CssParser());
    AddColumns();
    Tree->set_RowHeights(Heights_->get_Synchronizer());
    layout->addWidget(Tree);
    auto* right = new QVBoxLayout();
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(0);
    Timebar = new TTimebar(this);
    Timebar->setFixedHeight(40);
    Timebar->set_StyleSheet(Sheet_.get_CssParser());
    Timebar->set_Configuration(&Configuration_);
    Timebar->set_ScaleIndex(1);
    right->addWidget(Timebar);
    Chart = new CountingChart();
    Chart->BeginLoading();
    Chart->set_StyleSheet(Sheet_.get_CssParser());
    Ref<IGanttbarTemplateList> templates = ProjectWindowTemplates();
    for (int32_t i = 0; i < templates->Count(); ++i) Chart->get_Templates()->Add(templates->get_Item(i));
    Chart->get_Templates()->Add(CObject::FromInterface(RepeatTemplate()));
    LoadProjectWindowMarkers(*Chart->get_Markers());
    LoadProjectWindowLineOptions(*Chart->get_PredecessorLineOptions());
    Chart->Loaded();
    Chart->set_Timebar(Timebar);
    Chart->set_RowHeights(Heights_->get_Synchronizer());
    right->addWidget(Chart, 1);
    layout->addLayout(right, 1);
    setFixedSize(1920, 1080);
    Timebar->set_Date(kStart.AddDays(-2));
  }
  ~ProjectWindow() override {
    Chart->set_Timebar(nullptr);
    Chart->set_RowHeights(nullptr);
    Tree->set_RowHeights(nullptr);
  }

  void Bind(const Ref<IDataModelView>& view) {
    Tree->set_DataModelView(view);
    Chart->set_DataModelView(view);
  }

  CountingChart* Chart = nullptr;
  TTreeControl* Tree = nullptr;
  TTimebar* Timebar = nullptr;

 private:
  void AddColumns() {
    auto add = [&](Ref<TTreeColumn> column, const char16_t* caption, const char16_t* property) {
      column->set_Caption(CString(caption));
      if (property) column->set_PropertyName(CString(property));
      Tree->get_Columns()->Add(CObject::FromInterface(Ref<ITreeColumn>(column)));
      return column;
    };
    add(MakeRef<TTreeIndicatorColumn>(), u"*", nullptr);
    add(MakeRef<TTreeColumn>(), u"ID", u"ID")->set_Frozen(true);
    Ref<TTreeColumn> name = add(MakeRef<TTreeColumn>(), u"Name", u"Description");
    name->set_Frozen(true);
    name->get_Css()->set_CssClass(CString(u"hierarchy"));
    add(MakeRef<TTreeColumn>(), u"Duration", u"Duration");
    add(MakeRef<TTreeColumn>(), u"Constraint", u"Constraint");
    add(MakeRef<TTreeColumn>(), u"Constraint date", u"ConstraintDate");
    add(MakeRef<TTreeColumn>(), u"Start", u"Start");
    add(MakeRef<TTreeColumn>(), u"Stop", u"Stop");
  }
  static Ref<IGanttbarTemplate> RepeatTemplate() {
    Ref<IGanttbarTemplate> repeat = MakeRef<TGanttbarTemplate>();
    repeat->set_Name(CString(u"Repeated task bar"));
    repeat->set_StartField(CString(u"Start"));
    repeat->set_StopField(CString(u"Stop"));
    repeat->get_Css()->set_CssClass(CString(u"taskbar"));
    repeat->set_Options(GanttbarOptions{GanttbarOption_AttachPredecessorLines});
    repeat->set_BarRepeat(BarRepeatFlags{BarRepeat_OnCollapsedParent});
    return repeat;
  }

  TTimebarConfiguration Configuration_;
  TStylesheet Sheet_;
  std::unique_ptr<TRowHeightSynchronizer> Heights_;
};

struct GuiStarted {
  GuiStarted() { StartGui(); }
};

struct Fixture {
  explicit Fixture(int32_t tasks) : Project(tasks) {
    Window.show();
    QApplication::processEvents();
    Window.Bind(Project.View);
    Window.repaint();
  }
  void Report(benchmark::State& state, int64_t rowsMade) {
    const double paints = static_cast<double>(state.iterations());
    state.counters["tasks"] = static_cast<double>(Project.Builder.Tasks());
    state.counters["dependencies"] = static_cast<double>(Project.Builder.Links());
    state.counters["rows_made_per_paint"] = static_cast<double>(rowsMade) / paints;
    state.counters["lines_routed_per_paint"] = static_cast<double>(Window.Chart->get_PredecessorLines()->Count());
    state.SetComplexityN(Project.Builder.Tasks());
  }

  GuiStarted Gui;  // first: the project and the window need the framework and Qt
  GeneratedProject Project;
  ProjectWindow Window;
};

void BM_ProjectWindowFirstPaint(benchmark::State& state) {
  Fixture f(static_cast<int32_t>(state.range(0)));
  const int64_t rows = f.Window.Chart->RowsMade;
  for (auto _ : state) {
    f.Window.Bind(nullptr);
    f.Window.Bind(f.Project.View);
    f.Window.repaint();
  }
  f.Report(state, f.Window.Chart->RowsMade - rows);
}
BENCHMARK(BM_ProjectWindowFirstPaint)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_ProjectWindowVerticalStep(benchmark::State& state) {
  Fixture f(static_cast<int32_t>(state.range(0)));
  const int64_t rows = f.Window.Chart->RowsMade;
  bool down = true;
  for (auto _ : state) {
    // The two controls scroll together, as the project window keeps their top rows level.
    const uint64_t code = down ? SB_LINEDOWN : SB_LINEUP;
    f.Window.Chart->SendMessage(WM_VSCROLL, code, 0);
    f.Window.Tree->SendMessage(WM_VSCROLL, code, 0);
    f.Window.repaint();
    down = !down;
  }
  f.Report(state, f.Window.Chart->RowsMade - rows);
}
BENCHMARK(BM_ProjectWindowVerticalStep)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_ProjectWindowHorizontalStep(benchmark::State& state) {
  Fixture f(static_cast<int32_t>(state.range(0)));
  const int64_t rows = f.Window.Chart->RowsMade;
  int32_t step = 1;
  for (auto _ : state) {
    f.Window.Timebar->set_Date(f.Window.Timebar->get_Date().AddDays(step));
    f.Window.repaint();
    step = -step;
  }
  f.Report(state, f.Window.Chart->RowsMade - rows);
}
BENCHMARK(BM_ProjectWindowHorizontalStep)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zelqo
