// The hierarchical data model at 5k and 50k rows (depth 4, fan-out 5 to 10): building,
// a front insert followed by the position of every row, view fills (collapsed, expanded,
// filtered, sorted) and an aggregate over the subtree of every parent. Times of the two
// sizes should grow by about 10x: a quadratic path shows as 100x.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "data/DataModelColumn.h"
#include "data/TDataModel.h"
#include "data/TDataModelView.h"
#include "data/TDataRow.h"
#include "framework/FrameworkInit.h"
#include "framework/collections/CArrayList.h"

namespace {

using namespace zelqo;

// Start values come from the row's data (an integer id), as a project model reads them from
// its tasks.
class BenchModel : public TDataModel {
 public:
  // The property name is ignored, so whichever property a column asks for, the value depends on
  // the row's id alone. As 7919 shares no factor with 1000, any 1,000 consecutive ids from 0 up
  // give each value from 0 to 999 once, in scattered order: ids 1, 2 and 3 give 919, 838 and 757.
  // The product is 32-bit and would overflow for ids above about 271,000.
  CObject GetPropertyValue(const CString&, IDataRow* row) override {
    const int32_t id = row->get_Data().ToInteger();
    return CObject::FromDouble(static_cast<double>((id * 7919) % 1000));
  }
};

// Start and Earliest stay null until Build fills them; Earliest is kept here so that a benchmark
// can ask for its value directly.
struct Tree {
  Ref<BenchModel> Model = MakeRef<BenchModel>();
  Ref<DataModelColumn> Start;
  Ref<DataModelColumn> Earliest;
};

// Pre-order: each row gets 5 to 10 children down to level 3, until count rows exist.
void Grow(IDataModel* model, int32_t parentId, int32_t level, int32_t count, int32_t& next, uint32_t& seed) {
  // The unsigned seed wraps by design, and only its upper 16 bits are used, so the remainder is
  // never negative. Seed 42 gives 51849 after the shift, remainder 3, hence 8 rows for the first
  // call.
  const int32_t fanOut = 5 + static_cast<int32_t>((seed = seed * 1103515245u + 12345u) >> 16) % 6;
  for (int32_t i = 0; i < fanOut && next < count; ++i) {
    // The counter is shared by all levels of the recursion, so ids follow pre-order and every
    // level stops once count is reached.
    const int32_t id = next++;
    model->Add(CObject::FromInteger(id), level == 0 ? CObject() : CObject::FromInteger(parentId), 3);
    if (level < 3) Grow(model, id, level + 1, count, next, seed);
  }
}

Tree Build(int32_t count) {
  Tree t;
  int32_t next = 0;
  // The fixed seed gives the same tree on every run. One call of Grow adds at most 10 + 100 +
  // 1,000 + 10,000 = 11,110 rows, so it is repeated, each time adding further top-level rows,
  // until count is reached.
  uint32_t seed = 42;
  while (next < count) Grow(t.Model.get(), 0, 0, count, next, seed);
  t.Start = MakeRef<DataModelColumn>();
  t.Start->set_Name(CString(u"Start"));
  for (RowTypeFlag type : {RowType_Single, RowType_Root, RowType_Parent, RowType_Child})
    t.Start->set_ColumnMap(type, MakeRef<TColumnMap>(CString(u"Start"), CString()));
  t.Earliest = MakeRef<DataModelColumn>();
  t.Earliest->set_Name(CString(u"Earliest"));
  // Only rows with children get this column's expression, the minimum of Start over them.
  for (RowTypeFlag type : {RowType_Root, RowType_Parent})
    t.Earliest->set_ColumnMap(type, MakeRef<TColumnMap>(CString(), CString(u"min(childs(Start))")));
  t.Model->get_Columns()->Add(CObject(Ref<IDataModelColumn>(t.Start)));
  t.Model->get_Columns()->Add(CObject(Ref<IDataModelColumn>(t.Earliest)));
  return t;
}

void BM_Build(benchmark::State& state) {
  FrameworkScope framework;
  for (auto _ : state) {
    // The tree dies at the end of each pass, so its release is timed too.
    Tree t = Build(static_cast<int32_t>(state.range(0)));
    benchmark::DoNotOptimize(t.Model->get_Rows()->Count());
  }
}

void BM_FrontInsertThenEveryRowIndex(benchmark::State& state) {
  FrameworkScope framework;
  Tree t = Build(static_cast<int32_t>(state.range(0)));
  Ref<IRowList> rows = t.Model->get_Rows();
  std::vector<Ref<IDataRow>> all;
  for (int32_t i = 0; i < rows->Count(); ++i) all.push_back(rows->get_Row(i));
  int32_t id = -1;
  for (auto _ : state) {
    // Ids count down from -1 and so never meet those of Build, which start at 0.
    Ref<IDataRow> front = MakeRef<TDataRow>(CObject::FromInteger(id--), 0, false);
    t.Model->Add(front, rows->get_Row(0).get(), 1);
    int64_t sum = 0;
    // Looking up each row by a scan from the top would take about n * n / 2 steps: 12.5 million
    // for 5,000 rows, 1.25 billion for 50,000.
    for (const Ref<IDataRow>& row : all) sum += t.Model->RowIndex(row.get());
    benchmark::DoNotOptimize(sum);
    state.PauseTiming();
    // Untimed, and it brings the model back to its built size, so every pass inserts into the same
    // number of rows.
    t.Model->Remove(front.get());
    state.ResumeTiming();
  }
}

class SortByStart : public Implements<CArrayList, ListSortDescriptionCollection> {
 public:
  class Description : public Implements<TBaseInterfacedObject, ListSortDescription> {
   public:
    CString get_PropertyName() override { return CString(u"Start"); }
  };
  // The list holds one element so that its count agrees with the single sort key; get_Description
  // ignores the index and hands out a new, equal description each time.
  SortByStart() { Add(CObject(Ref<ListSortDescription>(MakeRef<Description>()))); }
  Ref<ListSortDescription> get_Description(int32_t) override { return MakeRef<Description>(); }
};

struct RejectEveryThird {
  void On(TObject*, FilterEventArgs* e) {
    // Accepted is only ever cleared, never set. Ids 0, 3, 6 and so on are refused: 1,667 of 5,000.
    if (e->get_Item()->get_Data().ToInteger() % 3 == 0) e->set_Accepted(false);
  }
};

enum class Fill { Collapsed, Expanded, Filtered, Sorted };

void BM_ViewFill(benchmark::State& state, Fill kind) {
  FrameworkScope framework;
  Tree t = Build(static_cast<int32_t>(state.range(0)));
  Ref<IDataModelView> view = t.Model->get_DefaultView();
  // Filtered and Sorted expand the rows as well, so their times compare with Expanded, not with
  // Collapsed.
  if (kind != Fill::Collapsed) view->set_DefaultRowProperties(MakeRef<TRowProperties>(RowFlags{RowFlag_Expanded}));
  RejectEveryThird filter;
  // The handler is bound to the address of the local filter, which therefore has to outlive every
  // Fill below.
  if (kind == Fill::Filtered) view->get_FilterRecord()->Add(FilterEventHandlerProc::Of<&RejectEveryThird::On>(&filter));
  if (kind == Fill::Sorted) view->set_SortDescriptions(MakeRef<SortByStart>());
  for (auto _ : state) {
    view->Fill();
    benchmark::DoNotOptimize(view->get_Rows()->Count());
  }
  state.counters["visible"] = static_cast<double>(view->get_Rows()->Count());
}

void BM_MinOfChildrenForEveryParent(benchmark::State& state) {
  FrameworkScope framework;
  Tree t = Build(static_cast<int32_t>(state.range(0)));
  Ref<IRowList> rows = t.Model->get_Rows();
  std::vector<Ref<IDataRow>> parents;
  // Asking the model is more exact than going by level: rows above the lowest level stay childless
  // when count is reached before their turn.
  for (int32_t i = 0; i < rows->Count(); ++i)
    if (t.Model->HasChildren(rows->get_Row(i).get())) parents.push_back(rows->get_Row(i));
  for (auto _ : state) {
    double sum = 0;
    for (const Ref<IDataRow>& row : parents) sum += t.Model->GetFieldValue(t.Earliest.get(), row.get()).ToDouble();
    benchmark::DoNotOptimize(sum);
  }
  state.counters["parents"] = static_cast<double>(parents.size());
}

}  // namespace

BENCHMARK(BM_Build)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrontInsertThenEveryRowIndex)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);
// The captured value is passed as kind, and the word before it becomes part of the reported
// benchmark name.
BENCHMARK_CAPTURE(BM_ViewFill, collapsed, Fill::Collapsed)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ViewFill, expanded, Fill::Expanded)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ViewFill, filtered, Fill::Filtered)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ViewFill, sorted, Fill::Sorted)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MinOfChildrenForEveryParent)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);
