/*
 * Performs each change on the underlying array list first and announces it afterwards, so handlers
 * already see the new contents. Property names go out before the collection change, and "Count" is
 * left out where the length stays the same. Both events stay null until someone reads them, and a
 * null event means that nothing is raised.
 */
#include "framework/componentmodel/ObservableCollection.h"

namespace zelqo {

namespace {
using CollectionAction = NotifyCollectionChangedAction;

// Made once: a list that nobody watches should not pay for building it on each change.
const CString& CountName() {
  static const CString name(u"Count");
  return name;
}
}  // namespace

const CString& ObservableCollection::ItemsName() {
  static const CString name(u"Item[]");
  return name;
}

ObservableCollection::~ObservableCollection() {
  PropertyChanged_ = nullptr;
  CollectionChanged_ = nullptr;
}

int32_t ObservableCollection::Add(const CObject& value) {
  const int32_t index = CArrayList::Add(value);
  OnPropertyChanged(CountName());
  OnPropertyChanged(ItemsName());
  RaiseCollectionChanged(CollectionAction(CollectionAction::Add), value, index);
  return index;
}

void ObservableCollection::Insert(int32_t index, const CObject& value) {
  CArrayList::Insert(index, value);
  OnPropertyChanged(CountName());
  OnPropertyChanged(ItemsName());
  RaiseCollectionChanged(CollectionAction(CollectionAction::Add), value, index);
}

void ObservableCollection::RemoveAt(int32_t index) {
  // Read before the removal, because afterwards the index names the next item or nothing.
  const CObject item = get_Item(index);
  CArrayList::RemoveAt(index);
  OnPropertyChanged(CountName());
  OnPropertyChanged(ItemsName());
  RaiseCollectionChanged(CollectionAction(CollectionAction::Remove), item, index);
}

// Reset carries no items, so a listener has to read the list again. It is raised even if the list
// was already empty.
void ObservableCollection::Clear() {
  CArrayList::Clear();
  OnPropertyChanged(CountName());
  OnPropertyChanged(ItemsName());
  RaiseCollectionChanged(CollectionAction(CollectionAction::Reset));
}

void ObservableCollection::set_Item(int32_t index, const CObject& value) {
  // The old value must be taken before it is overwritten, to fill the old side of the Replace.
  const CObject oldItem = get_Item(index);
  CArrayList::set_Item(index, value);
  OnPropertyChanged(ItemsName());
  RaiseCollectionChanged(CollectionAction(CollectionAction::Replace), value, oldItem, index);
}

// Calls the base versions by name, so that a move does not also raise a Remove and an Add. Moving
// 0 to 2 in [A, B, C] first leaves [B, C], and inserting at 2 then gives [B, C, A].
void ObservableCollection::MoveItem(int32_t oldIndex, int32_t newIndex) {
  const CObject item = get_Item(oldIndex);
  CArrayList::RemoveAt(oldIndex);
  CArrayList::Insert(newIndex, item);
  OnPropertyChanged(ItemsName());
  RaiseCollectionChanged(CollectionAction(CollectionAction::Move), item, newIndex, oldIndex);
}

void ObservableCollection::OnPropertyChanged(const CString& name) {
  if (!PropertyChanged_) return;
  // Lives on the stack, so a handler must not keep the pointer after it returns.
  PropertyChangedEventArgs e(name);
  PropertyChanged_->Invoke(this, &e);
}

void ObservableCollection::OnCollectionChanged(NotifyCollectionChangedEventArgs& e) {
  if (CollectionChanged_) CollectionChanged_->Invoke(this, &e);
}

Ref<PropertyChangedEventHandler> ObservableCollection::get_PropertyChanged() {
  if (!PropertyChanged_) PropertyChanged_ = MakeRef<PropertyChangedDelegate>();
  return PropertyChanged_;
}

Ref<NotifyCollectionChangedEventHandler> ObservableCollection::get_CollectionChanged() {
  if (!CollectionChanged_) CollectionChanged_ = MakeRef<NotifyCollectionChangedDelegate>();
  return CollectionChanged_;
}

}  // namespace zelqo
