#include "framework/componentmodel/NestedEventArgs.h"

namespace zelqo {

CObject NestedPropertyChangedEventArgs::Clone() {
  return CObject::Create(new NestedPropertyChangedEventArgs(PropertyName, Sender_, EventArgs_), true);
}

namespace {
using CollectionAction = NotifyCollectionChangedAction;
}  // namespace

NestedNotifyCollectionChangedEventArgs::NestedNotifyCollectionChangedEventArgs(
    const CObject& parentItem, const NotifyCollectionChangedEventArgs& nestedArgs) {
  const CollectionAction action = nestedArgs.Action();
  if (action == CollectionAction::Replace) {
    CopyFrom(NotifyCollectionChangedEventArgs(action, nestedArgs.NewItems(), nestedArgs.OldItems()));
  } else if (action == CollectionAction::Add) {
    CopyFrom(NotifyCollectionChangedEventArgs(action, nestedArgs.NewItems()));
  } else if (action == CollectionAction::Move) {
    // No single-action constructor takes a move without its index, and the inner index
    // means nothing in the outer list: keep the moved items, both indexes -1.
    SetMoveOrReplace(action, nestedArgs.NewItems(), nestedArgs.OldItems(), -1, -1);
  } else {
    CopyFrom(NotifyCollectionChangedEventArgs(action, nestedArgs.OldItems()));
  }
  ParentItem_ = parentItem;
}

CObject NestedNotifyCollectionChangedEventArgs::Clone() {
  auto* copy = new NestedNotifyCollectionChangedEventArgs();
  copy->CopyFrom(*this);
  copy->ParentItem_ = ParentItem_;
  return CObject::Create(copy, true);
}

}  // namespace zelqo
