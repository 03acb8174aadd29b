// ObservableCollection: an array list that reports every change through PropertyChanged
// ("Count", "Item[]") and CollectionChanged (what was added, removed, replaced or moved).
//
//   Ref<ObservableCollection> list = MakeRef<ObservableCollection>();
//   list->get_CollectionChanged()->Add(
//       NotifyCollectionChangedEventHandlerProc::Of<&TView::ListChanged>(this));
//   list->Add(item);   // "Count", "Item[]", then Add of item at its index
//
// Both events are created on first read; change arguments are built only when
// CollectionChanged has been read. Other list operations notify as far as they run through
// set_Item, Add, Clear, Insert and RemoveAt.
//
// Lifetime: reference-counted; the delegates keep no reference to their subscribers.
// Thread rules: none; all notifications run on the calling thread.
#pragma once

#include "framework/collections/CArrayList.h"
#include "framework/componentmodel/NotifyCollectionChangedEventArgs.h"
#include "framework/componentmodel/PropertyChangedEventArgs.h"

namespace zelqo {

class ObservableCollection : public Implements<CArrayList, INotifyPropertyChanged, INotifyCollectionChanged> {
 public:
  using Implements::Implements;
  ~ObservableCollection() override;

  void set_Item(int32_t index, const CObject& value) override;
  int32_t Add(const CObject& value) override;
  void Clear() override;
  void Insert(int32_t index, const CObject& value) override;
  void RemoveAt(int32_t index) override;

  Ref<PropertyChangedEventHandler> get_PropertyChanged() override;
  Ref<NotifyCollectionChangedEventHandler> get_CollectionChanged() override;

  void Move(int32_t oldIndex, int32_t newIndex) { MoveItem(oldIndex, newIndex); }

 protected:
  // Removes the item at oldIndex and inserts it at newIndex (an index of the shortened list).
  virtual void MoveItem(int32_t oldIndex, int32_t newIndex);
  virtual void OnCollectionChanged(NotifyCollectionChangedEventArgs& e);
  virtual void OnPropertyChanged(const CString& name);

  // "Item[]", the property name of a change of the items.
  static const CString& ItemsName();

  // Raises the collection change made from args, building it only when someone listens.
  template <class... Args>
  void RaiseCollectionChanged(const Args&... args) {
    if (!CollectionChanged_) return;
    NotifyCollectionChangedEventArgs e(args...);
    OnCollectionChanged(e);
  }

  Ref<PropertyChangedEventHandler> PropertyChanged_;
  Ref<NotifyCollectionChangedEventHandler> CollectionChanged_;
};

}  // namespace zelqo
