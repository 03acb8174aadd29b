// Small pieces shared by the ISA-95 model classes: typed reads of list elements, lookups by
// ID, and the subscription an owner keeps to the CollectionChanged of a list it owns.
#pragma once

#include <cstdint>

#include "framework/collections/CArrayList.h"
#include "framework/componentmodel/NotifyCollectionChangedEventArgs.h"
#include "framework/system/CException.h"
#include "projectmodel/IInterfaceWithID.h"

namespace zelqo::internal {

// The element interface of a list item; null stays null. An item that does not answer I is
// the framework's cast error.
template <class I>
Ref<I> ElementAs(const CObject& item) {
  Ref<IBaseInterface> intf = item.ToInterface();
  if (!intf) return nullptr;
  Ref<I> element = Query<I>(intf);
  if (!element) throw InvalidCastException(CString(u"Interface not supported"));
  return element;
}

// The first element whose ID equals id (two null IDs are equal), null when none.
template <class I>
Ref<I> FindElementByID(CArrayList& list, const CObject& id) {
  const int32_t count = list.Count();
  for (int32_t i = 0; i < count; ++i) {
    Ref<IInterfaceWithID> entity = Query<IInterfaceWithID>(list.get_Item(i).ToInterface());
    if (entity && entity->get_ID() == id) return Query<I>(entity);
  }
  return nullptr;
}

// An owner's subscription to the CollectionChanged of one list. Moving it to another list
// leaves the previous one; the owner's destructor leaves the last one, because the delegate
// keeps no reference to its subscriber and the list may outlive its owner.
class CollectionSubscription {
 public:
  CollectionSubscription() = default;
  CollectionSubscription(const CollectionSubscription&) = delete;
  CollectionSubscription& operator=(const CollectionSubscription&) = delete;
  ~CollectionSubscription() { Leave(); }

  // list may be null or a list that does not notify: then nothing is subscribed.
  void MoveTo(IInterface* list, const NotifyCollectionChangedEventHandlerProc& handler) {
    Leave();
    Source_ = Query<INotifyCollectionChanged>(list);
    if (!Source_) return;
    Handler_ = handler;
    Source_->get_CollectionChanged()->Add(Handler_);
  }
  void Leave() {
    if (!Source_) return;
    Source_->get_CollectionChanged()->Remove(Handler_);
    Source_ = nullptr;
  }

 private:
  Ref<INotifyCollectionChanged> Source_;
  NotifyCollectionChangedEventHandlerProc Handler_;
};

}  // namespace zelqo::internal
