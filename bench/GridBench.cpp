// The tree/grid's first paint after binding: a 1280 x 800 grid under the program's sheet over
// a data-model view of a four-level tree (5 to 10 children a parent, all expanded) with eight
// columns (text, integer, double, date "d", time "hh:mm", Boolean and two more texts).
// Goals: within 50 ms at 20,000 rows, and 20,000 rows within 1.5 times the time of 2,000 (the
// first paint makes only the rows in view). The same grid painted the plain way (every
// descendant of an expanded parent made for its outline) shows what the shortcuts save.
//
// Moving through the same grid, each step timed with the repaint: Ctrl+End from the top (every
// row placed, the cells of the last page made and painted) within 200 ms, at most 12 times the time of 2,000 rows at
// 20,000; Page Down from the top and Page Down after Ctrl+End within 16 ms each, at most 1.5
// times from 2,000 to 20,000 rows; an edit of a cell near the end of 20,000 rows (its value
// written inside a row edit, which the view announces as a change) within 200 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <iterator>
#include <memory>
#include <string>

#include "Smoke.h"
#include "css/ApplicationStyleSheet.h"
#include "css/TStylesheet.h"
#include "data/TDataModelView.h"
#include "data/testing/SmallTree.h"
#include "forms/KeyCodes.h"
#include "forms/Messages.h"
#include "framework/system/CDateTime.h"
#include "grid/GridInit.h"
#include "grid/ITreeRowList.h"
#include "grid/TreeEventArgs.h"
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
  static GridScope* grid = new GridScope();
  (void)grid;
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

// Property values in a map, written there too (an edit's new value).
class TaskModel : public testing::MapModel {
 public:
  void SetPropertyValue(const CString& propertyName, IDataRow* row, const CObject& data) override {
    Values[{row->get_Data().ToString().ToNativeString(), propertyName.ToNativeString()}] = data;
  }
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

  Ref<TaskModel> Model = MakeRef<TaskModel>();
  Ref<IDataModelView> View = Model->get_DefaultView();
  int32_t Count = 0;
};

// The grid of 1280 x 800 under sheet with the eight columns, the first one the hierarchy.
template <class Tree>
std::unique_ptr<Tree> MakeTree(TStylesheet& sheet) {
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
  return tree;
}

template <class Tree>
void FirstPaint(benchmark::State& state) {
  StartGui();
  TaskTree tasks(static_cast<int32_t>(state.range(0)));
  TStylesheet sheet(nullptr);
  sheet.set_CssString(ApplicationStyleSheetText());
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<Tree> tree = MakeTree<Tree>(sheet);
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
BENCHMARK(BM_GridFirstPaint)->Arg(bench::SmokeOr(2000, 200))->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_GridFirstPaintPlainWay(benchmark::State& state) { FirstPaint<testing::StraightforwardTreeControl>(state); }
BENCHMARK(BM_GridFirstPaintPlainWay)->Arg(bench::SmokeOr(2000, 200))->Arg(20000)->Unit(benchmark::kMillisecond);

// The grid bound to tasks, shown in an active window (a key first takes the focus) and
// painted once.
struct ShownGrid {
  ShownGrid(TaskTree& tasks, TStylesheet& sheet) : Tree(MakeTree<PaintingTree>(sheet)) {
    Tree->show();
    Tree->activateWindow();
    Tree->setFocus();
    QApplication::processEvents();
    // The view keeps the current and the top row of the grid before: start at the top, so
    // that the new grid makes only the first page's rows.
    Ref<IDataModelCurrencyManager> currency = tasks.View->get_CurrencyManager();
    currency->set_TopRow(0);
    currency->set_Current(0);
    Tree->set_DataModelView(tasks.View);
    Tree->Initialize();
    Paint();
  }
  void Paint() {
    QPainter painter(&Image);
    PaintEventArgs e(&painter, Tree->get_ClientRectangle());
    Tree->OnPaint(&e);
    e.Dispose();
  }
  // Ctrl+End: the key's own step, without the Control key that cannot be held here.
  void ControlEnd() {
    Tree->SelectCell(Tree->get_View()->Count() - 1, Tree->get_Layout()->get_Columns()->Count() - 1, true);
  }
  void PageDown() { Tree->SendMessage(WM_KEYDOWN, static_cast<uint64_t>(VK_NEXT), 0); }
  // A new value for the current cell, inside a row edit as an editor writes it.
  void EditCurrentCell(int32_t n) {
    Ref<ITreeRowList> rows = Tree->get_View();
    Ref<ITreeCell> cell = Tree->get_Cell();
    rows->BeginRowEdit(cell->get_Row()->get_DataItem());
    cell->set_Data(CObject(CString(u"Checked again ") + CObject(n).ToString()));
    rows->EndRowEdit();
  }

  std::unique_ptr<PaintingTree> Tree;
  QImage Image{kWidth, kHeight, QImage::Format_RGB32};
};

enum class Step { ControlEnd, PageDown, PageDownAfterControlEnd, EditNearTheEnd };

// Each iteration on a grid new from its first paint; only the step and its repaint are timed.
void Move(benchmark::State& state, Step step) {
  StartGui();
  TaskTree tasks(static_cast<int32_t>(state.range(0)));
  TStylesheet sheet(nullptr);
  sheet.set_CssString(ApplicationStyleSheetText());
  int32_t n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto grid = std::make_unique<ShownGrid>(tasks, sheet);
    if (!grid->Tree->hasFocus()) {
      state.SkipWithError("the grid cannot take the focus");
      break;
    }
    if (step == Step::PageDownAfterControlEnd || step == Step::EditNearTheEnd) {
      grid->ControlEnd();
      grid->Paint();
    }
    state.ResumeTiming();

    switch (step) {
      case Step::ControlEnd:
        grid->ControlEnd();
        break;
      case Step::PageDown:
      case Step::PageDownAfterControlEnd:
        grid->PageDown();
        break;
      case Step::EditNearTheEnd:
        grid->EditCurrentCell(++n);
        break;
    }
    grid->Paint();

    state.PauseTiming();
    state.counters["top row"] = grid->Tree->get_TopRow();
    grid.reset();
    state.ResumeTiming();
  }
}

void BM_GridControlEnd(benchmark::State& state) { Move(state, Step::ControlEnd); }
BENCHMARK(BM_GridControlEnd)->Arg(bench::SmokeOr(2000, 200))->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(bench::SmokeOr(5, 1));

void BM_GridPageDown(benchmark::State& state) { Move(state, Step::PageDown); }
BENCHMARK(BM_GridPageDown)->Arg(bench::SmokeOr(2000, 200))->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(bench::SmokeOr(20, 1));

void BM_GridPageDownAfterControlEnd(benchmark::State& state) { Move(state, Step::PageDownAfterControlEnd); }
BENCHMARK(BM_GridPageDownAfterControlEnd)->Arg(bench::SmokeOr(2000, 200))->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(bench::SmokeOr(5, 1));

void BM_GridEditNearTheEnd(benchmark::State& state) { Move(state, Step::EditNearTheEnd); }
BENCHMARK(BM_GridEditNearTheEnd)->Arg(bench::SmokeOr(2000, 200))->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(bench::SmokeOr(5, 1));

}  // namespace
}  // namespace zelqo
