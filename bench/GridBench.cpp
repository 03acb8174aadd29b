// The tree/grid's first paint after binding: a 1280 x 800 grid under the program's sheet over
// a data-model view of a four-level tree (5 to 10 children a parent, all expanded) with eight
// columns (text, integer, double, date "d", time "hh:mm", Boolean and two more texts).
// Goals: within 50 ms at 20,000 rows, and 20,000 rows within 1.5 times the time of 2,000 (the
// first paint makes only the rows in view). The same grid painted the plain way (every
// descendant of an expanded parent made for its outline) shows what the shortcuts save.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <iterator>
#include <memory>
#include <string>

#include "css/ApplicationStyleSheet.h"
#include "css/TStylesheet.h"
#include "data/TDataModelView.h"
#include "data/testing/SmallTree.h"
#include "framework/system/CDateTime.h"
#include "grid/TreeEventArgs.h"
#include "grid/GridInit.h"
#include "grid/column/TTreeColumn.h"
#include "grid/testing/StraightforwardTreeControl.h"

namespace zelqo {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 800;

void StartGui() {
  // Both live until the process ends: Qt must not be torn down by static destructors.
  static QApplication* app = nullptr;
  if (app) return;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "bench_grid";
  static char* argv[] = {name, nullptr};
  app = new QApplication(argc, argv);
  new GridScope();
}

class PaintingTree : public TTreeControl {
 public:
  using TTreeControl::OnPaint;
};

struct CellCounter {
  int32_t Cells = 0;
  void Loaded(ITreeControl*, CellLoadedEventArgs*) { ++Cells; }
};

struct Field {
  const char16_t* Name;
  TTypes Type;
  const char16_t* Format;
};
constexpr Field kFields[] = {
    {u"Name", System_String, nullptr},     {u"Number", System_Int32, nullptr}, {u"Work", System_Double, nullptr},
    {u"Start", System_DateTime, u"d"},     {u"Time", System_DateTime, u"hh:mm"}, {u"Done", System_Boolean, nullptr},
    {u"Resource", System_String, nullptr}, {u"Notes", System_String, nullptr},
};

// rows rows in a four-level tree, every parent with 5 to 10 children, all expanded.
struct TaskTree {
  explicit TaskTree(int32_t rows) {
    for (const Field& field : kFields) Model->AddPropertyColumn(field.Name)->set_DataType(Type(field.Type));
    View->set_DefaultRowProperties(MakeRef<TRowProperties>(RowFlags{RowFlag_Expanded}));
    Model->BeginUpdate();
    while (Count < rows) AddSubtree(nullptr, 0, rows);
    Model->EndUpdate();
    View->Fill();
  }
  void AddSubtree(const CString* parent, int32_t level, int32_t rows) {
    const CString name = CString(u"Task ") + CObject(Count).ToString();
    if (parent)
      Model->Add(CObject(name), CObject(*parent), 3);
    else
      Model->Add(CObject(name), CObject(), 2);
    const std::u16string key = name.ToNativeString();
    const CDateTime start = CDateTime::Create(2026, 1, 5).AddDays(Count % 300).AddTicks((Count % 9) * CTimeSpan::TicksPerHour);
    Model->Set(key.c_str(), u"Name", CObject(name));
    Model->Set(key.c_str(), u"Number", CObject::FromInteger(Count));
    Model->Set(key.c_str(), u"Work", CObject(Count * 0.25));
    Model->Set(key.c_str(), u"Start", start.ToCObject());
    Model->Set(key.c_str(), u"Time", start.ToCObject());
    Model->Set(key.c_str(), u"Done", CObject(Count % 3 == 0));
    Model->Set(key.c_str(), u"Resource", CObject(CString(u"Crew ") + CObject(Count % 17).ToString()));
    Model->Set(key.c_str(), u"Notes", CObject(CString(u"Checked by the site lead")));
    ++Count;
    if (level == 3) return;
    // 5 to 10 children, varied but fixed from run to run.
    const int32_t children = 5 + (Count * 7 + level) % 6;
    for (int32_t i = 0; i < children && Count < rows; ++i) AddSubtree(&name, level + 1, rows);
  }

  Ref<testing::MapModel> Model = MakeRef<testing::MapModel>();
  Ref<IDataModelView> View = Model->get_DefaultView();
  int32_t Count = 0;
};

template <class Tree>
void FirstPaint(benchmark::State& state) {
  StartGui();
  TaskTree tasks(static_cast<int32_t>(state.range(0)));
  TStylesheet sheet(nullptr);
  sheet.set_CssString(ApplicationStyleSheetText());
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  for (auto _ : state) {
    state.PauseTiming();
    auto tree = std::make_unique<Tree>();
    tree->resize(kWidth, kHeight);
    tree->set_StyleSheet(sheet.get_CssParser());
    for (const Field& field : kFields) {
      Ref<TTreeColumn> column = MakeRef<TTreeColumn>();
      column->set_PropertyName(CString(field.Name));
      column->set_Caption(CString(field.Name));
      if (field.Format) column->set_Format(CString(field.Format));
      if (field.Name == kFields[0].Name) {
        column->get_Css()->set_CssClass(CString(u"hierarchy"));
        column->get_ExpandImage()->set_CssClass(CString(u"expandimage"));
      }
      tree->get_Columns()->Add(CObject(Ref<ITreeColumn>(column)));
    }
    CellCounter counter;
    tree->set_CellLoaded(CellLoadedEvent::Of<&CellCounter::Loaded>(&counter));
    QPainter painter(&image);
    PaintEventArgs e(&painter, tree->get_ClientRectangle());
    state.ResumeTiming();

    tree->set_DataModelView(tasks.View);
    tree->OnPaint(&e);

    state.PauseTiming();
    state.counters["rows made"] = static_cast<double>(counter.Cells / static_cast<int32_t>(std::size(kFields)));
    e.Dispose();
    painter.end();
    tree.reset();
    state.ResumeTiming();
  }
}

void BM_GridFirstPaint(benchmark::State& state) { FirstPaint<PaintingTree>(state); }
BENCHMARK(BM_GridFirstPaint)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_GridFirstPaintPlainWay(benchmark::State& state) { FirstPaint<testing::StraightforwardTreeControl>(state); }
BENCHMARK(BM_GridFirstPaintPlainWay)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zelqo
