// SequenceList: the observable list of CObject values that the model's dependency and
// requirement lists build on. It raises exactly what the framework's observable collection
// raises (PropertyChanged "Count" and "Item[]", CollectionChanged Add, Remove, Replace and
// Reset with the item and its index) and, when MonitorItems is set, passes on the property
// changes of its items as the extended observable collection does (a Replace of the item by
// itself at index -1, or the nested change). Its items live in an IndexedSequence, so the
// sorted lists that insert near the front stay O(log n) per change; every other list
// operation goes through get_Item, set_Item, Insert and RemoveAt, which descendants override.
//
// Lifetime: reference-counted; the delegates keep no reference to their subscribers, and
// item hooks are removed when an item leaves and when the list is destroyed.
// Thread rules: none; callers serialise access.
#pragma once

#include <cstdint>

#include "framework/collections/EnumerableObject.h"
#include "framework/collections/ICloneable.h"
#include "framework/collections/IList.h"
#include "framework/system/IComparer.h"
#include "framework/componentmodel/NotifyCollectionChangedEventArgs.h"
#include "framework/componentmodel/PropertyChangedEventArgs.h"
#include "projectmodel/internal/IndexedSequence.h"

namespace zelqo::internal {

class SequenceList : public Implements<EnumerableObject, ArrayList, IList, ICollection, ICloneable,
                                       INotifyPropertyChanged, INotifyCollectionChanged> {
 public:
  explicit SequenceList(bool monitorItems = false) : MonitorItems_(monitorItems) {}
  ~SequenceList() override;

  // ICollection
  int32_t Count() override { return Items_.Count(); }
  bool IsSynchronized() override { return false; }
  // NotImplementedException.
  TObject* SyncRoot() override;
  void CopyTo(ObjectArray& a, int32_t arrayIndex) override;

  // IList
  bool IsReadOnly() override { return false; }
  CObject get_Item(int32_t index) override;
  void set_Item(int32_t index, const CObject& value) override;
  int32_t Add(const CObject& value) override;
  void Clear() override;
  bool Contains(const CObject& value) override { return IndexOf(value) >= 0; }
  int32_t IndexOf(const CObject& value) override { return IndexOf(value, 0, Count()); }
  void Insert(int32_t index, const CObject& value) override;
  void RemoveAt(int32_t index) override;
  void Remove(const CObject& value) override;

  // ArrayList
  void AddRange(const Ref<ICollection>& c) override { InsertRange(Count(), c); }
  int32_t BinarySearch(const CObject& value) override { return BinarySearch(0, Count(), value, nullptr); }
  int32_t BinarySearch(const CObject& value, const Ref<IComparer>& comparer) override {
    return BinarySearch(0, Count(), value, comparer);
  }
  int32_t BinarySearch(int32_t index, int32_t count, const CObject& value, const Ref<IComparer>& comparer) override;
  // A CArrayList sharing the items.
  CObject Clone() override;
  int32_t IndexOf(const CObject& value, int32_t startIndex) override {
    return IndexOf(value, startIndex, Count() - startIndex);
  }
  int32_t IndexOf(const CObject& value, int32_t startIndex, int32_t searchCount) override;
  // One Insert per element, so each raises its Add.
  void InsertRange(int32_t index, const Ref<ICollection>& c) override;
  void RemoveRange(int32_t index, int32_t count) override;
  void Reverse() override { Reverse(0, Count()); }
  void Reverse(int32_t index, int32_t count) override;
  void Sort() override { Sort(0, Count(), nullptr); }
  void Sort(const Ref<IComparer>& comparer) override { Sort(0, Count(), comparer); }
  // The framework's quick sort; like the array list's, it raises no change events.
  void Sort(int32_t index, int32_t count, const Ref<IComparer>& comparer) override;

  Ref<PropertyChangedEventHandler> get_PropertyChanged() override;
  Ref<NotifyCollectionChangedEventHandler> get_CollectionChanged() override;

  // Advanced by every change; enumerators fail after a change.
  int32_t Version() const noexcept { return Version_; }

 protected:
  Ref<IEnumerator> InternalGetEnumerator() override;

  // The tag kept with value (see IndexedSequence); none by default.
  virtual const void* TagOf(const CObject&) { return nullptr; }

  // Index checks with the framework's messages.
  void CheckIndex(int32_t index) const;
  void CheckRange(int32_t index, int32_t count) const;

  // The item at index as an I. An item that answers the query with itself (a list's own
  // kind of item) is handed out as it is: the query and its counted answer would cost more
  // than the read.
  template <class I>
  Ref<I> ItemAs(int32_t index) {
    CheckIndex(index);
    const CObject& item = Items_.At(index);
    if (item.GetKind() != System_Interface) return Query<I>(item.ToInterface());
    Ref<I> answer;
    I* self = Borrow<I>(item.GetReference().get(), answer);
    return answer ? answer : Ref<I>::Retain(self);
  }

  virtual void OnCollectionChanged(NotifyCollectionChangedEventArgs& e);
  virtual void OnPropertyChanged(const CString& name);

  template <class... Args>
  void RaiseCollectionChanged(const Args&... args) {
    if (!CollectionChanged_) return;
    NotifyCollectionChangedEventArgs e(args...);
    OnCollectionChanged(e);
  }

  IndexedSequence Items_;
  int32_t Version_ = 0;
  Ref<PropertyChangedEventHandler> PropertyChanged_;
  Ref<NotifyCollectionChangedEventHandler> CollectionChanged_;

 private:
  Ref<PropertyChangedEventHandler> ItemEvent(const CObject& item);
  void HookItem(const CObject& item);
  void UnhookItem(const CObject& item);
  void ItemPropertyChanged(TObject* sender, PropertyChangedEventArgs* args);
  // Items are hooked only while someone listens to the list: the first listener hooks them.
  void FirstListener();

  bool MonitorItems_;
  bool Hooked_ = false;
};

}  // namespace zelqo::internal
