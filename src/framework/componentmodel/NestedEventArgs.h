// The arguments that carry a change inside an item up to the list that holds it.
//
// A rule list raises Add; the calendar that owns it raises PropertyChanged with
// NestedPropertyChangedEventArgs ("Rules", the list, the Add arguments); the calendar list
// that holds the calendar raises CollectionChanged with NestedNotifyCollectionChangedEventArgs
// whose ParentItem is the calendar and whose action and items are the rule list's.
//
// Lifetime: plain objects owned by the raiser; the inner sender and arguments are not owned
// and live only as long as the inner event call.
#pragma once

#include "framework/componentmodel/NotifyCollectionChangedEventArgs.h"
#include "framework/componentmodel/PropertyChangedEventArgs.h"

namespace zelqo {

class NestedPropertyChangedEventArgs : public PropertyChangedEventArgs {
 public:
  NestedPropertyChangedEventArgs(const CString& name, TObject* sender, EventArgs* args)
      : PropertyChangedEventArgs(name), Sender_(sender), EventArgs_(args) {}

  // The object inside which the change happened, and the arguments of that change.
  TObject* Sender() const { return Sender_; }
  EventArgs* Args() const { return EventArgs_; }

  // Shares Sender and Args; owned by the value.
  CObject Clone() override;

 private:
  TObject* Sender_;      // not owned
  EventArgs* EventArgs_;  // not owned
};

class NestedNotifyCollectionChangedEventArgs : public NotifyCollectionChangedEventArgs {
 public:
  // The inner action with its items; the inner indexes are not carried over (both -1).
  NestedNotifyCollectionChangedEventArgs(const CObject& parentItem, const NotifyCollectionChangedEventArgs& nestedArgs);

  // The item of the outer collection inside which the change happened.
  const CObject& ParentItem() const { return ParentItem_; }

  // Owned by the value.
  CObject Clone() override;

 private:
  NestedNotifyCollectionChangedEventArgs() = default;

  CObject ParentItem_;
};

}  // namespace zelqo
