// The scheduler's resource selection: capable-resource queries for a class requirement with
// one property condition, asked again and again as the combination walk does for every
// task, against applications of growing size whose classes hold 20 resources each.
#include <benchmark/benchmark.h>

#include <vector>

#include "projectmodel/Factory.h"
#include "projectmodel/ProjectModelInit.h"
#include "projectmodel/ResourceInterfaces.h"
#include "projectmodel/S95Interfaces.h"

namespace {

using namespace zelqo;

constexpr int32_t ClassSize = 20;

void BM_CapableResources(benchmark::State& state) {
  ProjectModelScope model;
  Factory* f = Factory::Instance();
  {
    Ref<IS95Application> app = f->CreateS95Application();
    const int32_t resources = static_cast<int32_t>(state.range(0));
    const int32_t Classes = resources / ClassSize;
    std::vector<Ref<IS95ResourceClass>> classes;
    std::vector<Ref<IS95PropertyClass>> lengths;
    for (int32_t c = 0; c < Classes; ++c) {
      Ref<IS95ResourceClass> cls = f->CreateS95ResourceClass(CObject(int64_t{c + 1}));
      Ref<IS95PropertyClass> length = f->CreateS95PropertyClass(cls, CObject(int64_t{1000 + c}));
      cls->get_PropertyClasses()->Add(CObject(length));
      app->get_ResourceClasses()->Add(CObject(cls));
      classes.push_back(cls);
      lengths.push_back(length);
    }
    for (int32_t r = 0; r < resources; ++r) {
      Ref<IS95Resource> res = Query<IS95Resource>(f->CreateResource(CObject(int64_t{10000 + r})));
      const int32_t c = r % Classes;
      res->get_ResourceClasses()->Add(CObject(classes[c]));
      Ref<IS95PropertyValue> v = f->CreateS95PropertyValue(CObject(int64_t{20000 + r}), lengths[c]);
      v->set_Value(CObject(int32_t{r % 30}));
      res->get_Properties()->Add(CObject(v));
      app->get_Resources()->Add(CObject(res));
    }
    std::vector<Ref<IS95ResourceRequirementByClass>> requirements;
    for (int32_t c = 0; c < Classes; ++c) {
      Ref<IS95ResourceRequirementByClass> req = Query<IS95ResourceRequirementByClass>(
          f->CreateS95ResourceRequirement(CObject(int64_t{-c - 1}), CObject(int64_t{1}), classes[c], nullptr));
      Ref<IS95ResourceRequirementProperty> p = f->CreateS95ResourceRequirementProperty(CObject(), lengths[c]);
      p->set_PropertyOperator(PropertyOperator::Greater);
      p->set_Value(CObject(int32_t{15}));
      req->get_RequirementProperties()->Add(CObject(p));
      requirements.push_back(req);
    }
    int32_t next = 0;
    for (auto _ : state) {
      Ref<IResourceList> capable = app->CapableResources(requirements[next]);
      benchmark::DoNotOptimize(capable->Count());
      next = (next + 1) % Classes;
    }
    app->Clear();
  }
}
// 100 resources up to 5,000: the time should stay that of one class of 20, whatever the
// number of resources.
BENCHMARK(BM_CapableResources)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace
