// The datasets over a data-model view, over their own data model and over a list, at 5k and
// 50k records: a scan of every record reading its fields, an edit and post in the middle
// (the view is rebuilt after each post), and a locate of the last list item. Times of the
// two sizes should grow by about 10x: a quadratic path shows as 100x.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "data/DataModelColumn.h"
#include "data/TDataModel.h"
#include "data/TDataModelViewDataset.h"
#include "data/TListDataset.h"
#include "data/TVirtualDatasetDataModel.h"
#include "framework/FrameworkInit.h"
#include "framework/collections/CArrayList.h"
#include "framework/reflection/ClassRegistration.h"

namespace {

using namespace zelqo;

// A flat model whose Start values live in an array indexed by the row's data (its id).
class FlatModel : public TDataModel {
 public:
  // BuildModel appends here before it adds the row with the same id, so an id read from a row is
  // already a valid index.
  std::vector<double> Starts;
  // The property name is ignored: whatever column asks gets the Start value. The row's data must
  // be an integer id from 0 to one below the size of Starts, because the index is used as it is.
  CObject GetPropertyValue(const CString&, IDataRow* row) override {
    return CObject(Starts[static_cast<size_t>(row->get_Data().ToInteger())]);
  }
  void SetPropertyValue(const CString&, IDataRow* row, const CObject& data) override {
    Starts[static_cast<size_t>(row->get_Data().ToInteger())] = data.ToDouble();
  }
};

// Each row's data is its own index, so row i and Starts[i] belong together for the life of the
// model. Rows must not be added from elsewhere without also extending Starts.
Ref<FlatModel> BuildModel(int32_t count) {
  auto model = MakeRef<FlatModel>();
  auto start = MakeRef<DataModelColumn>();
  start->set_Name(CString(u"Start"));
  // The map is entered once for each of the four row types, so the column finds Start whichever of
  // these types a row has.
  for (RowTypeFlag type : {RowType_Single, RowType_Root, RowType_Parent, RowType_Child})
    start->set_ColumnMap(type, MakeRef<TColumnMap>(CString(u"Start"), CString()));
  model->get_Columns()->Add(CObject(Ref<IDataModelColumn>(start)));
  for (int32_t i = 0; i < count; ++i) {
    // Scattered but repeatable values: i = 1 gives 919, i = 2 gives 838, i = 3 gives 757, and the
    // sequence repeats after 1000 rows. The product is 32-bit and fits for i up to 271181, well
    // above the 50,000 rows used here.
    model->Starts.push_back(static_cast<double>((i * 7919) % 1000));
    model->Add(CObject(i), CObject(), 2);
  }
  return model;
}

// First() rewinds the dataset, so the same open dataset can be scanned again on each iteration.
// The sum is returned for the caller to hand to DoNotOptimize, which keeps the field reads from
// being dropped. An empty dataset gives 0.
double Scan(TDataSet& ds, TField* field) {
  double sum = 0;
  for (ds.First(); !ds.Eof(); ds.Next()) sum += field->AsFloat();
  return sum;
}

void BM_ViewDatasetScan(benchmark::State& state) {
  // Declared first so that it is destroyed last, after the model and the dataset that are built
  // inside it.
  FrameworkScope framework;
  Ref<FlatModel> model = BuildModel(static_cast<int32_t>(state.range(0)));
  TDataModelViewDataset ds(nullptr);
  ds.SetDataModelView(model->get_DefaultView());
  ds.Open();
  // The field is looked up once, outside the timed loop, so the scan pays for reading values and
  // not for finding the field by name.
  TField* start = ds.FieldByName(CString(u"Start"));
  for (auto _ : state) benchmark::DoNotOptimize(Scan(ds, start));
  ds.Close();
}

void BM_ViewDatasetEditPost(benchmark::State& state) {
  FrameworkScope framework;
  const int32_t count = static_cast<int32_t>(state.range(0));
  Ref<FlatModel> model = BuildModel(count);
  TDataModelViewDataset ds(nullptr);
  ds.SetDataModelView(model->get_DefaultView());
  ds.Open();
  TField* start = ds.FieldByName(CString(u"Start"));
  double value = 0;
  for (auto _ : state) {
    // The position is set again on each pass, so every edit hits the same middle record (2500 of
    // 5000) whatever the previous post did to the current position. This move is part of the
    // measured time.
    ds.SetRecNo(count / 2);
    ds.Edit();
    // The value grows by one each pass (1, 2, 3 and so on), so no post writes the same value as
    // the pass before it.
    start->SetAsFloat(value += 1);
    ds.Post();
  }
  ds.Close();
}

void BM_DataModelDatasetScan(benchmark::State& state) {
  FrameworkScope framework;
  TVirtualDatasetDataModel ds(nullptr);
  // This dataset gets its field by hand, before Open, instead of finding it by name afterwards as
  // the other benchmarks do.
  auto* field = new TField(nullptr, ftFloat);
  field->SetFieldName(CString(u"Start"));
  field->SetDataSet(&ds);
  // The value is worked out from the row's id, so no stored data is read: id 4321 gives 321. The
  // column argument is ignored, which is enough because Start is the one field created here.
  ds.GetFieldValue = [](TCustomVirtualDatasetDataModel*, IDataModelColumn*, IDataRow* row, CObject& value) {
    value = CObject(static_cast<double>(row->get_Data().ToInteger() % 1000));
  };
  for (int32_t i = 0; i < state.range(0); ++i) ds.DataModel()->Add(CObject(i), CObject(), 2);
  ds.Open();
  for (auto _ : state) benchmark::DoNotOptimize(Scan(ds, field));
  ds.Close();
}

class TItem : public TBaseInterfacedObject {
 public:
  int32_t Id = 0;
  double Start = 0;
};

void BM_ListDatasetScanAndLocateLast(benchmark::State& state) {
  FrameworkScope framework;
  // The names registered here are the ones that FieldByName and Locate use below, so a renamed
  // property must be changed in both places. The getter and the setter are both the plain member.
  RegisterClass<TItem, TObject>().Property(u"Id", &TItem::Id, &TItem::Id).Property(u"Start", &TItem::Start, &TItem::Start);
  {
    // The inner block ends the life of the dataset and the items before the class is unregistered
    // below.
    const int32_t count = static_cast<int32_t>(state.range(0));
    auto items = MakeRef<CArrayList>();
    for (int32_t i = 0; i < count; ++i) {
      auto item = MakeRef<TItem>();
      item->Id = i;
      item->Start = static_cast<double>((i * 7919) % 1000);
      items->Add(CObject(Ref<IBaseInterface>(item)));
    }
    TListDataset ds(nullptr);
    ds.SetDataList(items);
    ds.Open();
    TField* start = ds.FieldByName(CString(u"Start"));
    for (auto _ : state) {
      benchmark::DoNotOptimize(Scan(ds, start));
      // Ids run from 0 to count - 1 without duplicates, so only the last item matches: 4999 in a
      // list of 5000. The scan and the locate share one iteration, and the reported time is their
      // sum.
      benchmark::DoNotOptimize(ds.Locate(CString(u"Id"), CObject(count - 1), 0));
    }
    ds.Close();
  }
  // The library calls this function more than once, for the two sizes at least, so each call takes
  // back its own registration.
  UnregisterClass<TItem>();
}

}  // namespace

BENCHMARK(BM_ViewDatasetScan)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ViewDatasetEditPost)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DataModelDatasetScan)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListDatasetScanAndLocateLast)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);
