// The project window's working area, 1920 x 1080: the task tree/grid (800 px, the project
// window's columns) beside the main window's day scale over the Gantt chart (1120 px), the
// two sharing row heights through a row-height synchronizer, over generated projects of 500,
// 5,000 and 50,000 tasks with 1.2 dependencies per task (nine in ten within 50 rows of their
// other task, the rest up to 1,000 rows apart, the four relations in turn). Measured: the
// first full paint of both controls after binding, one vertical step (one row, both
// controls) and one horizontal step (one day). Reported per paint: chart rows made and
// dependency lines kept for the hit test.
// Goals, each met by 9 of 10 runs (--benchmark_repetitions=10, one pinned CPU): every step
// within 8 ms (a frame at 120 Hz), the first paint within 60 ms, growth from 500 to 50,000
// tasks within 1.3x: lines are routed only where their rows can show and kept between paints,
// and a step moves the painted picture and paints only what came into view.
//
// The projects are those of bench_charts (ChartBench.h); the template that repeats leaf bars
// on collapsed summaries takes lines, so lines of hidden tasks attach to their repeated bars.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>

#include "ChartBench.h"
#include "css/ApplicationStyleSheet.h"
#include "css/TStylesheet.h"
#include "data/DataModelColumn.h"
#include "data/IDataModel.h"
#include "forms/Messages.h"
#include "grid/ScrollInfo.h"
#include "gantt/ProjectWindowChartOptions.h"
#include "gantt/ProjectWindowTemplates.h"
#include "gantt/TGanttControl.h"
#include "gantt/TGanttbarTemplate.h"
#include "grid/TRowHeightSynchronizer.h"
#include "grid/TTreeControl.h"
#include "grid/column/TTreeColumn.h"
#include "timebar/MainWindowScales.h"
#include "timebar/TTimebarConfiguration.h"

namespace zelqo {
namespace {

using namespace chartbench;

// Dependencies: 12 per 10 tasks; one in ten reaches far.
constexpr int32_t kNear = 50;
constexpr int32_t kFar = 1000;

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
    Chart->get_Templates()->Add(CObject::FromInterface(RepeatTemplate(true)));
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
  TTimebarConfiguration Configuration_;
  TStylesheet Sheet_;
  std::unique_ptr<TRowHeightSynchronizer> Heights_;
};

// The project window's task table adds a duration column that summaries sum; the project
// model's own columns have none.
void AddDurationColumn(IDataModel& model) {
  auto column = MakeRef<DataModelColumn>();
  column->set_Name(CString(u"Duration"));
  column->set_DataType(Type(System_TimeSpan));
  for (int32_t summary : {1, 2}) column->set_ColumnMap(summary, MakeRef<TColumnMap>(CString(), u"sum(childs(Duration))"));
  model.get_Columns()->Add(CObject(Ref<IDataModelColumn>(column)));
}

struct Fixture {
  explicit Fixture(int32_t tasks) : Project(tasks) {
    AddDurationColumn(*Project.Model);
    Project.LinkTasks(12, kNear, kFar);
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
    state.counters["lines_kept"] = static_cast<double>(Window.Chart->get_PredecessorLines()->Count());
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
