// Observable collections: the cost of notifying on every change, and of forwarding an item's
// change up through nested lists (the path every edit of a calendar rule or a task takes).
#include <benchmark/benchmark.h>

#include "framework/componentmodel/ObservableCollectionEx.h"
#include "framework/componentmodel/TObservableObject.h"

namespace zelqo {
namespace {

// 10^4 items: the size of a large project's task list.
constexpr int kItems = 10'000;

class Listener {
 public:
  void Subscribe(ObservableCollectionEx& list) {
    list.get_CollectionChanged()->Add(NotifyCollectionChangedEventHandlerProc::Of<&Listener::Changed>(this));
    list.get_PropertyChanged()->Add(PropertyChangedEventHandlerProc::Of<&Listener::PropertyChanged>(this));
  }
  void Unsubscribe(ObservableCollectionEx& list) {
    list.get_CollectionChanged()->Remove(NotifyCollectionChangedEventHandlerProc::Of<&Listener::Changed>(this));
    list.get_PropertyChanged()->Remove(PropertyChangedEventHandlerProc::Of<&Listener::PropertyChanged>(this));
  }
  int64_t Calls = 0;

 private:
  void Changed(TObject*, NotifyCollectionChangedEventArgs*) { ++Calls; }
  void PropertyChanged(TObject*, PropertyChangedEventArgs*) { ++Calls; }
};

void BM_AddWithoutListeners(benchmark::State& state) {
  for (auto _ : state) {
    Ref<ObservableCollectionEx> list = MakeRef<ObservableCollectionEx>();
    for (int i = 0; i < kItems; ++i) list->Add(CObject(i));
    benchmark::DoNotOptimize(list->Count());
  }
  state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_AddWithoutListeners);

void BM_AddWithListeners(benchmark::State& state) {
  Listener listener;
  for (auto _ : state) {
    Ref<ObservableCollectionEx> list = MakeRef<ObservableCollectionEx>();
    listener.Subscribe(*list);
    for (int i = 0; i < kItems; ++i) list->Add(CObject(i));
    listener.Unsubscribe(*list);
  }
  benchmark::DoNotOptimize(listener.Calls);
  state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_AddWithListeners);

// A node that owns a list and reports the list's changes as its own, nested.
class TNode : public TObservableObject {
 public:
  TNode() { Children_->get_CollectionChanged()->Add(Handler()); }
  ~TNode() override { Children_->get_CollectionChanged()->Remove(Handler()); }
  ObservableCollectionEx& Children() { return *Children_; }
  void Touch() { OnPropertyChanged(CString(u"Name")); }

 private:
  NotifyCollectionChangedEventHandlerProc Handler() {
    return NotifyCollectionChangedEventHandlerProc::Of<&TNode::ChildrenChanged>(this);
  }
  void ChildrenChanged(TObject* sender, NotifyCollectionChangedEventArgs* e) {
    OnPropertyChanged(CString(u"Children"), sender, e);
  }
  Ref<ObservableCollectionEx> Children_ = MakeRef<ObservableCollectionEx>();
};

// root list -> node -> node's list -> leaf: a leaf's change climbs two nesting levels.
void BM_ForwardThroughTwoLevels(benchmark::State& state) {
  Ref<ObservableCollectionEx> root = MakeRef<ObservableCollectionEx>();
  Ref<TNode> node = MakeRef<TNode>();
  Ref<TNode> leaf = MakeRef<TNode>();
  Listener listener;
  listener.Subscribe(*root);
  root->Add(CObject(Ref<IBaseInterface>(node)));
  node->Children().Add(CObject(Ref<IBaseInterface>(leaf)));
  for (auto _ : state) leaf->Touch();
  listener.Unsubscribe(*root);
  benchmark::DoNotOptimize(listener.Calls);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ForwardThroughTwoLevels);

}  // namespace
}  // namespace zelqo
