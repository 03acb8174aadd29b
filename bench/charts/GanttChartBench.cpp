// The Gantt chart of a project window, 1120 x 1040 under the main window's day scale, over
// generated projects of 500, 5,000 and 50,000 tasks: the first full paint after binding, and
// the repaint after one vertical step (one row) and after one horizontal step (one day).
// Goals: the 5,000-task first paint within 100 ms, every step within 16 ms, and growth within
// 1.5x per tenfold project: the work follows the visible rows, not the project.
//
// Outline: groups of one top-level summary over five collapsed summaries of ten leaves each
// (56 tasks). The project window's four templates plus one that repeats the leaf bars on a
// collapsed summary put about 500 bars into view (reported as counters).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

#include "ChartBench.h"
#include "css/ApplicationStyleSheet.h"
#include "css/TStylesheet.h"
#include "data/IDataModel.h"
#include "data/TDataModelView.h"
#include "drawing/DrawingInit.h"
#include "gantt/ProjectWindowChartOptions.h"
#include "gantt/ProjectWindowTemplates.h"
#include "gantt/TGanttControl.h"
#include "gantt/TGanttbarTemplate.h"
#include "grid/TRowHeightCollection.h"
#include "timebar/ChartsInit.h"
#include "timebar/MainWindowScales.h"
#include "timebar/TTimebarConfiguration.h"

namespace zelqo {
namespace {

using namespace chartbench;

// The time scale over the chart, as the project window arranges them.
class ChartWindow : public QWidget {
 public:
  ChartWindow() : Configuration_(nullptr), Sheet_(nullptr) {
    Configuration_.set_Scales(MainWindowScales());
    Sheet_.set_CssString(ApplicationStyleSheetText());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Timebar = new TTimebar(this);
    Timebar->setFixedHeight(40);
    Timebar->set_StyleSheet(Sheet_.get_CssParser());
    Timebar->set_Configuration(&Configuration_);
    Timebar->set_ScaleIndex(1);
    layout->addWidget(Timebar);
    Chart = new CountingChart();
    Chart->BeginLoading();
    Chart->set_StyleSheet(Sheet_.get_CssParser());
    Ref<IGanttbarTemplateList> templates = ProjectWindowTemplates();
    for (int32_t i = 0; i < templates->Count(); ++i) Chart->get_Templates()->Add(templates->get_Item(i));
    Chart->get_Templates()->Add(CObject::FromInterface(RepeatTemplate(false)));
    LoadProjectWindowMarkers(*Chart->get_Markers());
    Chart->Loaded();
    Chart->set_Timebar(Timebar);
    Chart->set_RowHeights(MakeRef<TRowHeightCollection>());
    Chart->set_BarLoaded(BarLoadedEvent::Of<&ChartWindow::CountBar>(this));
    layout->addWidget(Chart, 1);
    setFixedSize(1120, 1080);
    Timebar->set_Date(kStart.AddDays(-2));
  }
  ~ChartWindow() override { Chart->set_Timebar(nullptr); }

  // The bars of the rows in view, after a paint.
  int64_t BarsInView() {
    int64_t bars = 0;
    const int32_t top = Chart->get_TopRow();
    if (top < 0) return 0;
    const int32_t visible = Chart->FitRowsDownwards(top) + 1;
    for (int32_t i = top; i < top + visible && i < Chart->get_View()->Count(); ++i)
      bars += Chart->get_View()->GetRow(i)->get_Bars()->Count();
    return bars;
  }

  void CountBar(TObject*, BarLoadedEventArgs*) { ++BarsMade; }

  CountingChart* Chart = nullptr;
  TTimebar* Timebar = nullptr;
  int64_t BarsMade = 0;

 private:
  TTimebarConfiguration Configuration_;
  TStylesheet Sheet_;
};

struct Fixture {
  explicit Fixture(int32_t tasks) : Project(tasks) {
    Window.show();
    QApplication::processEvents();
    Window.Chart->set_DataModelView(Project.View);
    Window.repaint();
  }
  void Report(benchmark::State& state, int64_t rowsMade, int64_t barsMade) {
    const double paints = static_cast<double>(state.iterations());
    state.counters["tasks"] = static_cast<double>(Project.Builder.Tasks());
    state.counters["rows_made_per_paint"] = static_cast<double>(rowsMade) / paints;
    state.counters["bars_made_per_paint"] = static_cast<double>(barsMade) / paints;
    state.counters["bars_in_view"] = static_cast<double>(Window.BarsInView());
    state.SetComplexityN(Project.Builder.Tasks());
  }

  GuiStarted Gui;  // first: the project and the window need the framework and Qt
  GeneratedProject Project;
  ChartWindow Window;
};

void BM_GanttFirstPaint(benchmark::State& state) {
  Fixture f(static_cast<int32_t>(state.range(0)));
  CountingChart* chart = f.Window.Chart;
  const int64_t rows = chart->RowsMade, bars = f.Window.BarsMade;
  for (auto _ : state) {
    chart->set_DataModelView(nullptr);
    chart->set_DataModelView(f.Project.View);
    chart->repaint();
  }
  f.Report(state, chart->RowsMade - rows, f.Window.BarsMade - bars);
}
BENCHMARK(BM_GanttFirstPaint)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_GanttVerticalStep(benchmark::State& state) {
  Fixture f(static_cast<int32_t>(state.range(0)));
  CountingChart* chart = f.Window.Chart;
  const int64_t rows = chart->RowsMade, bars = f.Window.BarsMade;
  bool down = true;
  for (auto _ : state) {
    ScrollEventArgs e(down ? ScrollEventType::SmallIncrement : ScrollEventType::SmallDecrement, 0, 0,
                      TScrollOrientation::VerticalScroll);
    chart->OnVScroll(&e);
    chart->repaint();
    down = !down;
  }
  f.Report(state, chart->RowsMade - rows, f.Window.BarsMade - bars);
}
BENCHMARK(BM_GanttVerticalStep)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_GanttHorizontalStep(benchmark::State& state) {
  Fixture f(static_cast<int32_t>(state.range(0)));
  CountingChart* chart = f.Window.Chart;
  TTimebar* timebar = f.Window.Timebar;
  const int64_t rows = chart->RowsMade, bars = f.Window.BarsMade;
  int32_t step = 1;
  for (auto _ : state) {
    timebar->set_Date(timebar->get_Date().AddDays(step));
    f.Window.repaint();
    step = -step;
  }
  f.Report(state, chart->RowsMade - rows, f.Window.BarsMade - bars);
}
BENCHMARK(BM_GanttHorizontalStep)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zelqo
