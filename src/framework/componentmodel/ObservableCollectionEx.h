// ObservableCollectionEx: the observable list of the domain model. Besides its own changes
// it forwards the changes of its items: an item's PropertyChanged becomes a Replace of that
// item (or, for a change inside a collection the item owns, a nested collection change
// whose ParentItem is the item), followed by "Item[]".
//
//   Ref<ObservableCollectionEx> calendars = MakeRef<ObservableCollectionEx>();
//   calendars->get_CollectionChanged()->Add(...);   // hooks every item present
//   calendars->Add(calendar);                         // hooked as it arrives
//
// Items are hooked once someone listens to the collection and unhooked whenever they leave
// it (RemoveAt, set_Item, Clear, destruction). Only object and interface items that answer
// INotifyPropertyChanged are hooked.
//
// Lifetime: reference-counted. The handler registered with an item is bound to this
// collection, which the item does not keep alive: every path that removes an item or
// destroys the collection unhooks it first. Thread rules: none.
#pragma once

#include "framework/componentmodel/NestedEventArgs.h"
#include "framework/componentmodel/ObservableCollection.h"
#include "framework/serialization/ISerializable.h"

namespace zelqo {

class IObservableCollectionEx : public virtual IInterface {
 public:
  static constexpr GUID IID = Guid("{042F992B-F71D-420C-903B-3540CA84665A}");

  virtual bool get_MonitorPropertyChangedEvents() = 0;
  // Changing it while the collection holds items raises CException.
  virtual void set_MonitorPropertyChangedEvents(bool value) = 0;

 protected:
  ~IObservableCollectionEx() = default;
};

class ObservableCollectionEx
    : public Implements<ObservableCollection, ISerializable, IObservableCollectionEx> {
 public:
  using Implements::Implements;
  ~ObservableCollectionEx() override;

  void set_Item(int32_t index, const CObject& value) override;
  int32_t Add(const CObject& value) override;
  void Clear() override;
  void Insert(int32_t index, const CObject& value) override;
  void RemoveAt(int32_t index) override;

  Ref<PropertyChangedEventHandler> get_PropertyChanged() override;
  Ref<NotifyCollectionChangedEventHandler> get_CollectionChanged() override;

  bool get_MonitorPropertyChangedEvents() override { return MonitorPropertyChangedEvents_; }
  void set_MonitorPropertyChangedEvents(bool value) override;
  bool get_SaveTypeData() const { return SaveTypeData_; }
  void set_SaveTypeData(bool value) { SaveTypeData_ = value; }

  // Writes the items as a list under no name, with type data when SaveTypeData is set.
  void GetObjectData(SerializationInfo& info, StreamingContext* context) override;
  // Adds the stored items, then raises Reset; the items' own changes meanwhile are not
  // forwarded.
  void SetObjectData(SerializationInfo& info, StreamingContext* context) override;

 protected:
  using ObservableCollection::OnPropertyChanged;
  // Raises PropertyChanged with NestedPropertyChangedEventArgs(name, sender, args).
  virtual void OnPropertyChanged(const CString& name, TObject* sender, EventArgs* args);

 private:
  // The item's PropertyChanged, when hookable; records how the item is passed on.
  Ref<PropertyChangedEventHandler> ItemEvent(const CObject& item, bool recordPassing);
  void HookItem(const CObject& item);
  void UnhookItem(const CObject& item);
  void HookAll();
  void ItemPropertyChanged(TObject* sender, PropertyChangedEventArgs* args);
  PropertyChangedEventHandlerProc Handler() {
    return PropertyChangedEventHandlerProc::Of<&ObservableCollectionEx::ItemPropertyChanged>(this);
  }

  bool MonitorPropertyChangedEvents_ = true;
  // How a changed item is passed on: 1 as its base interface, otherwise (2, or 0 before the
  // first hook) as the object. Set by the last item hooked.
  int32_t PassItemChangedNotificationsAs_ = 0;
  // At least one item has been hooked; never cleared.
  bool SupportItemChanged_ = false;
  bool SaveTypeData_ = false;
  // While above zero, item changes are not forwarded.
  int32_t UpdateCount_ = 0;
};

}  // namespace zelqo
