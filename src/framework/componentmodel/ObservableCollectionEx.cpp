/*
 * Adds a handler to the property event of its items and turns their changes into changes of the
 * list. Items are unhooked before the base operation drops them and hooked after it stores them.
 * Hooking starts when either event is first read: that read hooks the items present, and later
 * arrivals are hooked one by one. Loading raises a counter that silences the forwarding.
 */
#include "framework/componentmodel/ObservableCollectionEx.h"

#include "framework/collections/IEnumerable.h"
#include "framework/system/CException.h"

namespace zelqo {

namespace {
using CollectionAction = NotifyCollectionChangedAction;
constexpr int32_t kPassAsInterface = 1;
constexpr int32_t kPassAsObject = 2;
}  // namespace

ObservableCollectionEx::~ObservableCollectionEx() {
  // Unhook without raising: a collection being destroyed cannot be handed to listeners.
  if (SupportItemChanged_)
    for (int32_t i = 0; i < CArrayList::Count(); ++i) UnhookItem(CArrayList::get_Item(i));
}

// Finds the notifier by the kind of value: an interface is queried directly, an object only if it
// is a TBaseInterfacedObject, and other values give null. The passing mode is recorded before the
// query, so an item without the notifier sets it too.
Ref<PropertyChangedEventHandler> ObservableCollectionEx::ItemEvent(const CObject& item, bool recordPassing) {
  Ref<INotifyPropertyChanged> notifier;
  if (item.GetKind() == System_Interface) {
    if (recordPassing) PassItemChangedNotificationsAs_ = kPassAsInterface;
    notifier = Query<INotifyPropertyChanged>(item.ToInterface());
  } else if (item.GetKind() == System_Object) {
    if (recordPassing) PassItemChangedNotificationsAs_ = kPassAsObject;
    if (auto* counted = dynamic_cast<TBaseInterfacedObject*>(item.ToObject()))
      notifier = Query<INotifyPropertyChanged>(static_cast<IBaseInterface*>(counted));
  }
  return notifier ? notifier->get_PropertyChanged() : nullptr;
}

void ObservableCollectionEx::HookItem(const CObject& item) {
  // With neither event read yet, the item is left alone; the first read hooks it later through
  // HookAll.
  if (!MonitorPropertyChangedEvents_ || item == nullptr || (!PropertyChanged_ && !CollectionChanged_)) return;
  Ref<PropertyChangedEventHandler> event = ItemEvent(item, true);
  if (!event) return;
  SupportItemChanged_ = true;
  event->Add(Handler());
}

void ObservableCollectionEx::UnhookItem(const CObject& item) {
  if (!MonitorPropertyChangedEvents_ || !SupportItemChanged_ || item == nullptr) return;
  // Passes false so that a departing item does not alter how the remaining ones are reported. The
  // handler is built anew, so removal depends on equal handlers matching by method and object.
  if (Ref<PropertyChangedEventHandler> event = ItemEvent(item, false)) event->Remove(Handler());
}

void ObservableCollectionEx::HookAll() {
  for (Ref<IEnumerator> e = GetEnumerator(); e->MoveNext();) HookItem(e->Current());
}

int32_t ObservableCollectionEx::Add(const CObject& value) {
  const int32_t index = ObservableCollection::Add(value);
  // Hooked after the Add was announced.
  HookItem(value);
  return index;
}

void ObservableCollectionEx::Insert(int32_t index, const CObject& value) {
  ObservableCollection::Insert(index, value);
  HookItem(value);
}

void ObservableCollectionEx::RemoveAt(int32_t index) {
  UnhookItem(get_Item(index));
  ObservableCollection::RemoveAt(index);
}

// Storing the same item again in its slot removes its handler and then adds it back, so it does
// not pile up.
void ObservableCollectionEx::set_Item(int32_t index, const CObject& value) {
  UnhookItem(get_Item(index));
  ObservableCollection::set_Item(index, value);
  HookItem(value);
}

void ObservableCollectionEx::Clear() {
  // Must precede the base call, after which the items can no longer be reached.
  if (SupportItemChanged_)
    for (int32_t i = 0; i < Count(); ++i) UnhookItem(get_Item(i));
  ObservableCollection::Clear();
}

Ref<PropertyChangedEventHandler> ObservableCollectionEx::get_PropertyChanged() {
  // Worked out before the base call, which makes the event non-null. Both events are tested so
  // that items are hooked once: with three items, reading CollectionChanged hooks three and a
  // later read of PropertyChanged hooks none.
  const bool firstListener = !PropertyChanged_ && !CollectionChanged_ && MonitorPropertyChangedEvents_ && Count() > 0;
  Ref<PropertyChangedEventHandler> result = ObservableCollection::get_PropertyChanged();
  if (firstListener) HookAll();
  return result;
}

Ref<NotifyCollectionChangedEventHandler> ObservableCollectionEx::get_CollectionChanged() {
  const bool firstListener = !PropertyChanged_ && !CollectionChanged_ && MonitorPropertyChangedEvents_ && Count() > 0;
  Ref<NotifyCollectionChangedEventHandler> result = ObservableCollection::get_CollectionChanged();
  // Has to follow the creation of the event, since HookItem does nothing while both are null.
  if (firstListener) HookAll();
  return result;
}

void ObservableCollectionEx::set_MonitorPropertyChangedEvents(bool value) {
  // UnhookItem tests this flag, so switching it off with items present would leave their handlers
  // in place. Setting the current value again is accepted.
  if (value != MonitorPropertyChangedEvents_ && Count() > 0)
    throw CException(CString(u"Cannot update MonitorPropertyChangedEvents once data is loaded into the collection"));
  MonitorPropertyChangedEvents_ = value;
}

// Here the collection change comes before "Item[]", the reverse of the order used by Add and the
// other mutators.
void ObservableCollectionEx::ItemPropertyChanged(TObject* sender, PropertyChangedEventArgs* args) {
  if (UpdateCount_ > 0) return;
  if (CollectionChanged_) {
    CObject changedItem;
    if (PassItemChangedNotificationsAs_ == kPassAsInterface)
      changedItem = CObject(Ref<IBaseInterface>::Retain(dynamic_cast<IBaseInterface*>(sender)));
    else
      changedItem = CObject::FromObject(sender);
    if (auto* nested = dynamic_cast<NestedPropertyChangedEventArgs*>(args)) {
      // Nested arguments must carry a collection change; anything else, null included, ends in the
      // exception.
      auto* inner = dynamic_cast<NotifyCollectionChangedEventArgs*>(nested->Args());
      if (!inner) throw InvalidCastException(CString(u"Invalid class typecast"));
      NestedNotifyCollectionChangedEventArgs e(changedItem, *inner);
      OnCollectionChanged(e);
    } else {
      // The same item stands on both sides because only its content changed, and -1 is given
      // because its position is not looked up.
      RaiseCollectionChanged(CollectionAction(CollectionAction::Replace), changedItem, changedItem, -1);
    }
  }
  OnPropertyChanged(ItemsName());
}

// Produces the nested arguments that ItemPropertyChanged looks for when the sender is itself an
// item of such a list.
void ObservableCollectionEx::OnPropertyChanged(const CString& name, TObject* sender, EventArgs* args) {
  if (!PropertyChanged_) return;
  NestedPropertyChangedEventArgs e(name, sender, args);
  PropertyChanged_->Invoke(this, &e);
}

void ObservableCollectionEx::GetObjectData(SerializationInfo& info, StreamingContext* /*context*/) {
  info.AddValue(CString(), Ref<IEnumerable>::Retain(static_cast<IList*>(this)), SaveTypeData_);
}

void ObservableCollectionEx::SetObjectData(SerializationInfo& info, StreamingContext* /*context*/) {
  // A counter lets one load run inside another: it goes 1, 2, 1, and forwarding resumes only at 0.
  // Only ItemPropertyChanged tests it, so the Reset below still goes out.
  ++UpdateCount_;
  try {
    info.GetList(CString(), Ref<IList>::Retain(static_cast<IList*>(this)));
    RaiseCollectionChanged(CollectionAction(CollectionAction::Reset));
  } catch (...) {
    // Undone on failure as well, otherwise item changes would stay silenced from then on.
    --UpdateCount_;
    throw;
  }
  --UpdateCount_;
}

}  // namespace zelqo
