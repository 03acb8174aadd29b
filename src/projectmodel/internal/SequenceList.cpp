/*
 * Gives an IndexedSequence the behaviour of an observable list. A change to the items updates the
 * storage, Version_ and the item handlers before it raises events, so a listener reads a list that
 * is already consistent. Reverse and Sort just reorder and raise no events. Enumerators compare
 * Version_ to notice changes made under them. With MonitorItems_ set, the list starts listening to
 * its items when one of its own events is first asked for; what an item then reports comes in
 * through ItemPropertyChanged and goes out as the list's events.
 */
#include "projectmodel/internal/SequenceList.h"

#include <utility>
#include <vector>

#include "framework/collections/ArraySort.h"
#include "framework/collections/CArrayList.h"
#include "framework/collections/Comparer.h"
#include "framework/componentmodel/NestedEventArgs.h"
#include "framework/system/CException.h"
#include "framework/system/ThrowHelper.h"

namespace zelqo::internal {

namespace {

using CollectionAction = NotifyCollectionChangedAction;

const CString& CountName() {
  static const CString name(u"Count");
  return name;
}

const CString& ItemsName() {
  static const CString name(u"Item[]");
  return name;
}

class SequenceEnumerator final : public TBaseInterfacedObject, public virtual IEnumerator {
 public:
  // Reads the version through List_, since list has been moved from by then; List_ is declared
  // before Version_ and so is set first.
  explicit SequenceEnumerator(Ref<SequenceList> list) : List_(std::move(list)), Version_(List_->Version()) {}

  bool MoveNext() override {
    if (List_->Version() != Version_)
      ThrowHelper::ThrowInvalidOperationException(ExceptionResource::InvalidOperation_EnumFailedVersion);
    // Index_ stops at Count, so calls after the end go on answering false.
    if (Index_ < List_->Count()) ++Index_;
    if (Index_ < List_->Count()) {
      Current_ = List_->get_Item(Index_);
      return true;
    }
    Current_ = CObject();
    return false;
  }
  CObject Current() override { return Current_; }
  void Reset() override {
    Index_ = -1;
    Current_ = CObject();
  }

 private:
  Ref<SequenceList> List_;
  int32_t Index_ = -1;
  CObject Current_;
  int32_t Version_;
};

}  // namespace

SequenceList::~SequenceList() {
  // An item may outlive the list, and its event would still call this list's handler.
  if (Hooked_)
    for (int32_t i = 0; i < Items_.Count(); ++i) UnhookItem(Items_.At(i));
}

TObject* SequenceList::SyncRoot() { throw NotImplementedException(); }

void SequenceList::CheckIndex(int32_t index) const {
  if (index < 0 || index >= Items_.Count())
    ThrowHelper::ThrowArgumentOutOfRangeException(ExceptionArgument::index, ExceptionResource::ArgumentOutOfRange_Index);
}

void SequenceList::CheckRange(int32_t index, int32_t count) const {
  if (index < 0 || count < 0)
    ThrowHelper::ThrowArgumentOutOfRangeException(index < 0 ? ExceptionArgument::index : ExceptionArgument::count,
                                                  ExceptionResource::ArgumentOutOfRange_NeedNonNegNum);
  // Subtracting avoids the overflow that index + count could have. An index past the end gives a
  // negative rest and so fails even for count 0.
  if (Items_.Count() - index < count) ThrowHelper::ThrowArgumentException(ExceptionResource::Argument_InvalidOffLen);
}

void SequenceList::CopyTo(ObjectArray& a, int32_t arrayIndex) {
  if (arrayIndex < 0 || arrayIndex > Count())
    ThrowHelper::ThrowArgumentOutOfRangeException(ExceptionArgument::arrayIndex,
                                                  ExceptionResource::ArgumentOutOfRange_Index);
  // arrayIndex counts in this list: of 5 items, 2 gives an array of 3 that begins with item 2.
  a.resize(static_cast<size_t>(Count() - arrayIndex));
  for (int32_t i = arrayIndex; i < Count(); ++i) a[static_cast<size_t>(i - arrayIndex)] = get_Item(i);
}

CObject SequenceList::get_Item(int32_t index) {
  CheckIndex(index);
  return Items_.At(index);
}

void SequenceList::set_Item(int32_t index, const CObject& value) {
  CheckIndex(index);
  const CObject oldItem = Items_.At(index);
  UnhookItem(oldItem);
  Items_.Set(index, value, TagOf(value));
  ++Version_;
  HookItem(value);
  OnPropertyChanged(ItemsName());
  RaiseCollectionChanged(CollectionAction(CollectionAction::Replace), value, oldItem, index);
}

int32_t SequenceList::Add(const CObject& value) {
  const int32_t index = Count();
  Insert(index, value);
  return index;
}

void SequenceList::Insert(int32_t index, const CObject& value) {
  if (index < 0 || index > Count())
    throw ArgumentOutOfRangeException(CString(u"index"), CString(u"ArgumentOutOfRange_ArrayListInsert"));
  Items_.Insert(index, value, TagOf(value));
  ++Version_;
  HookItem(value);
  OnPropertyChanged(CountName());
  OnPropertyChanged(ItemsName());
  RaiseCollectionChanged(CollectionAction(CollectionAction::Add), value, index);
}

void SequenceList::RemoveAt(int32_t index) {
  CheckIndex(index);
  const CObject item = Items_.RemoveAt(index);
  ++Version_;
  UnhookItem(item);
  OnPropertyChanged(CountName());
  OnPropertyChanged(ItemsName());
  RaiseCollectionChanged(CollectionAction(CollectionAction::Remove), item, index);
}

void SequenceList::Remove(const CObject& value) {
  const int32_t index = IndexOf(value);
  if (index >= 0) RemoveAt(index);
}

void SequenceList::Clear() {
  if (Hooked_)
    for (int32_t i = 0; i < Items_.Count(); ++i) UnhookItem(Items_.At(i));
  // Emptied before the events, so a listener that adds items puts them apart from those about to
  // be freed. Unhooking has to come first, while Items_ still holds the items.
  IndexedSequence removed(std::move(Items_));
  ++Version_;
  OnPropertyChanged(CountName());
  OnPropertyChanged(ItemsName());
  RaiseCollectionChanged(CollectionAction(CollectionAction::Reset));
  // The list is empty and has said so: the windows may get their events while its former
  // items are freed (a project's links or requirements take a good part of a second).
  removed.ClearLettingEventsThrough();
}

int32_t SequenceList::IndexOf(const CObject& value, int32_t startIndex, int32_t searchCount) {
  if (startIndex < 0 || startIndex > Count())
    ThrowHelper::ThrowArgumentOutOfRangeException(ExceptionArgument::startIndex,
                                                  ExceptionResource::ArgumentOutOfRange_Index);
  if (searchCount < 0 || startIndex > Count() - searchCount)
    ThrowHelper::ThrowArgumentOutOfRangeException(ExceptionArgument::count, ExceptionResource::ArgumentOutOfRange_Count);
  for (int32_t i = startIndex; i < startIndex + searchCount; ++i)
    if (Items_.At(i) == value) return i;
  return -1;
}

void SequenceList::InsertRange(int32_t index, const Ref<ICollection>& c) {
  if (!c) throw ArgumentNullException(CString(u"c"), CString(u"ArgumentNull_Collection"));
  if (index < 0 || index > Count())
    ThrowHelper::ThrowArgumentOutOfRangeException(ExceptionArgument::index, ExceptionResource::ArgumentOutOfRange_Index);
  // Taken first: c may be this list.
  std::vector<CObject> items;
  for (Ref<IEnumerator> e = c->GetEnumerator(); e->MoveNext();) items.push_back(e->Current());
  // Each item goes through Insert and raises its own events; index moves on to keep the order of
  // c.
  for (const CObject& item : items) Insert(index++, item);
}

void SequenceList::RemoveRange(int32_t index, int32_t count) {
  CheckRange(index, count);
  // The index stays the same because the rest moves up: index 2 and count 3 remove what were items
  // 2, 3 and 4.
  for (int32_t i = 0; i < count; ++i) RemoveAt(index);
}

void SequenceList::Reverse(int32_t index, int32_t count) {
  CheckRange(index, count);
  for (int32_t i = index, j = index + count - 1; i < j; ++i, --j) {
    // Copied out, since the next Set overwrites position i. Each tag travels with its value, and
    // as the items stay in the list their handlers need no change.
    CObject a = Items_.At(i);
    const void* tag = Items_.TagAt(i);
    Items_.Set(i, Items_.At(j), Items_.TagAt(j));
    Items_.Set(j, a, tag);
  }
  ++Version_;
}

void SequenceList::Sort(int32_t index, int32_t count, const Ref<IComparer>& comparer) {
  CheckRange(index, count);
  // Sorted in a copy, so a comparer that throws leaves the list and its version as they were.
  std::vector<CObject> items;
  items.reserve(static_cast<size_t>(count));
  for (int32_t i = index; i < index + count; ++i) items.push_back(Items_.At(i));
  Ref<IComparer> c = comparer ? comparer : Comparer::Default();
  SortRange(items.data(), 0, count, [&](const CObject& a, const CObject& b) { return c->Compare(a, b); });
  for (int32_t i = 0; i < count; ++i) {
    const CObject& item = items[static_cast<size_t>(i)];
    Items_.Set(index + i, item, TagOf(item));
  }
  ++Version_;
}

int32_t SequenceList::BinarySearch(int32_t index, int32_t count, const CObject& value, const Ref<IComparer>& comparer) {
  CheckRange(index, count);
  Ref<IComparer> c = comparer ? comparer : Comparer::Default();
  // The whole list can be searched in one walk down the tree, while the loop below looks up each
  // position from the root again.
  if (index == 0 && count == Count())
    return Items_.BinarySearch([&](const CObject& item, const void*) { return c->Compare(item, value); });
  int32_t lo = index;
  int32_t hi = index + count - 1;
  while (lo <= hi) {
    const int32_t mid = lo + ((hi - lo) >> 1);
    const int32_t r = c->Compare(Items_.At(mid), value);
    if (r == 0) return mid;
    if (r < 0)
      lo = mid + 1;
    else
      hi = mid - 1;
  }
  // The range must be sorted by the same comparer. With 10 20 30 at positions 2 to 4, the search
  // for 25 ends with lo at 4 and answers ~4 = -5.
  return ~lo;
}

CObject SequenceList::Clone() {
  Ref<CArrayList> copy = MakeRef<CArrayList>(Count());
  for (int32_t i = 0; i < Count(); ++i) copy->Add(Items_.At(i));
  return CObject(Ref<IList>(copy));
}

Ref<IEnumerator> SequenceList::InternalGetEnumerator() {
  return MakeRef<SequenceEnumerator>(Ref<SequenceList>::Retain(this));
}

void SequenceList::OnCollectionChanged(NotifyCollectionChangedEventArgs& e) {
  if (CollectionChanged_) CollectionChanged_->Invoke(this, &e);
}

void SequenceList::OnPropertyChanged(const CString& name) {
  if (!PropertyChanged_) return;
  PropertyChangedEventArgs e(name);
  PropertyChanged_->Invoke(this, &e);
}

Ref<PropertyChangedEventHandler> SequenceList::get_PropertyChanged() {
  // Asking for the event already counts as listening, since a handler is added later through the
  // object handed out.
  if (!PropertyChanged_) {
    PropertyChanged_ = MakeRef<PropertyChangedDelegate>();
    FirstListener();
  }
  return PropertyChanged_;
}

Ref<NotifyCollectionChangedEventHandler> SequenceList::get_CollectionChanged() {
  if (!CollectionChanged_) {
    CollectionChanged_ = MakeRef<NotifyCollectionChangedDelegate>();
    FirstListener();
  }
  return CollectionChanged_;
}

void SequenceList::FirstListener() {
  // When the second event is asked for, Hooked_ is already set; without this test each item would
  // get the handler twice and report its changes twice.
  if (!MonitorItems_ || Hooked_) return;
  Hooked_ = true;
  for (int32_t i = 0; i < Items_.Count(); ++i) {
    if (Ref<PropertyChangedEventHandler> event = ItemEvent(Items_.At(i)))
      event->Add(PropertyChangedEventHandlerProc::Of<&SequenceList::ItemPropertyChanged>(this));
  }
}

// Null means there is nothing to listen to: a value that is not an interface, a null one, or an
// object without INotifyPropertyChanged.
Ref<PropertyChangedEventHandler> SequenceList::ItemEvent(const CObject& item) {
  if (item.GetKind() != System_Interface || item.IsNull()) return nullptr;
  Ref<INotifyPropertyChanged> notifier = Query<INotifyPropertyChanged>(item.ToInterface());
  return notifier ? notifier->get_PropertyChanged() : nullptr;
}

void SequenceList::HookItem(const CObject& item) {
  if (!Hooked_) return;
  if (Ref<PropertyChangedEventHandler> event = ItemEvent(item))
    event->Add(PropertyChangedEventHandlerProc::Of<&SequenceList::ItemPropertyChanged>(this));
}

void SequenceList::UnhookItem(const CObject& item) {
  // Before the first listener no item has the handler, so there is nothing to remove.
  if (!Hooked_) return;
  if (Ref<PropertyChangedEventHandler> event = ItemEvent(item))
    event->Remove(PropertyChangedEventHandlerProc::Of<&SequenceList::ItemPropertyChanged>(this));
}

void SequenceList::ItemPropertyChanged(TObject* sender, PropertyChangedEventArgs* args) {
  if (CollectionChanged_) {
    const CObject changedItem(Ref<IBaseInterface>::Retain(dynamic_cast<IBaseInterface*>(sender)));
    // Nested arguments carry a change in a collection of the item's own; the inner change is kept
    // and wrapped with the item it came from.
    if (auto* nested = dynamic_cast<NestedPropertyChangedEventArgs*>(args)) {
      auto* inner = dynamic_cast<NotifyCollectionChangedEventArgs*>(nested->Args());
      if (!inner) throw InvalidCastException(CString(u"Invalid class typecast"));
      NestedNotifyCollectionChangedEventArgs e(changedItem, *inner);
      OnCollectionChanged(e);
    } else {
      // The item counts as replaced by itself, and -1 stands for its position, which is not looked
      // up.
      RaiseCollectionChanged(CollectionAction(CollectionAction::Replace), changedItem, changedItem, -1);
    }
  }
  // Raised without a CollectionChanged event too, so those who listen to PropertyChanged alone
  // still hear of the item's change.
  OnPropertyChanged(ItemsName());
}

}  // namespace zelqo::internal
