/*
 * Builds the record of one collection change: an action, the new and old items, and a starting
 * index for each side. Constructors first check that the action suits their parameters, wrap a
 * single item in a list, then store through the shared setters. Add fills the new side, Remove the
 * old side, Move and Replace both, and Reset neither; -1 stands for a position that was not given.
 * Item lists are held by reference, so copies and clones share them.
 */
#include "framework/componentmodel/NotifyCollectionChangedEventArgs.h"

#include "framework/collections/CArrayList.h"
#include "framework/system/CException.h"

namespace zelqo {

namespace {
using CollectionAction = NotifyCollectionChangedAction;

[[noreturn]] void Refuse(const char16_t* key) { throw ArgumentException(CString(key)); }

// Move and Replace are refused because the constructors calling this take one set of items and at
// most one index, which cannot describe both sides.
void RequireResetAddOrRemove(CollectionAction action) {
  if (action != CollectionAction::Add && action != CollectionAction::Remove && action != CollectionAction::Reset)
    Refuse(u"MustBeResetAddOrRemoveActionForCtor");
}

// For constructors that serve a single action: passing Add to the one taking new and old lists
// throws WrongActionForCtor.
void RequireAction(CollectionAction action, CollectionAction wanted) {
  if (action != wanted) Refuse(u"WrongActionForCtor");
}

// Only a missing list is refused; an empty one passes.
void RequireList(const Ref<IList>& list, const char16_t* paramName) {
  if (!list) throw ArgumentNullException(CString(paramName));
}
}  // namespace

// Leaves the content to be filled in afterwards, as Clone does through CopyFrom and the nested
// arguments do through CopyFrom or SetMoveOrReplace.
NotifyCollectionChangedEventArgs::NotifyCollectionChangedEventArgs() = default;

// With no items to pass, Reset is the one action this form accepts.
NotifyCollectionChangedEventArgs::NotifyCollectionChangedEventArgs(CollectionAction action)
    : NewStartingIndex_(-1), OldStartingIndex_(-1) {
  RequireAction(action, CollectionAction::Reset);
  SetNewItems(CollectionAction::Reset, nullptr, -1);
}

// Both indexes start at -1 because SetAddOrRemove writes just one side; after a Remove,
// NewStartingIndex_ still holds the -1 set here.
NotifyCollectionChangedEventArgs::NotifyCollectionChangedEventArgs(CollectionAction action, const Ref<IList>& changedItems)
    : NewStartingIndex_(-1), OldStartingIndex_(-1) {
  RequireResetAddOrRemove(action);
  if (action == CollectionAction::Reset) {
    // Reset needs a null list; even an empty list object is refused.
    if (changedItems) Refuse(u"ResetActionRequiresNullItem");
    SetNewItems(CollectionAction::Reset, nullptr, -1);
    return;
  }
  // Must follow the Reset branch, since Reset requires the list to be null and the other actions
  // require it not to be.
  RequireList(changedItems, u"changedItems");
  SetAddOrRemove(action, changedItems, -1);
}

// A null item is refused for Reset only by its opposite: Reset demands null, while Add and Remove
// wrap whatever value they get, null included, in a one-element list.
NotifyCollectionChangedEventArgs::NotifyCollectionChangedEventArgs(CollectionAction action, const CObject& changedItem)
    : NewStartingIndex_(-1), OldStartingIndex_(-1) {
  RequireResetAddOrRemove(action);
  if (action == CollectionAction::Reset) {
    if (changedItem != nullptr) Refuse(u"ResetActionRequiresNullItem");
    SetNewItems(CollectionAction::Reset, nullptr, -1);
    return;
  }
  SetAddOrRemove(action, CreateList(changedItem), -1);
}

// The two lists are not compared, so a Replace may carry different numbers of new and old items.
NotifyCollectionChangedEventArgs::NotifyCollectionChangedEventArgs(CollectionAction action, const Ref<IList>& newItems,
                                                                   const Ref<IList>& oldItems)
    : NewStartingIndex_(-1), OldStartingIndex_(-1) {
  RequireAction(action, CollectionAction::Replace);
  RequireList(newItems, u"newItems");
  RequireList(oldItems, u"oldItems");
  SetMoveOrReplace(action, newItems, oldItems, -1, -1);
}

NotifyCollectionChangedEventArgs::NotifyCollectionChangedEventArgs(CollectionAction action, const Ref<IList>& changedItems,
                                                                   int32_t startingIndex)
    : NewStartingIndex_(-1), OldStartingIndex_(-1) {
  RequireResetAddOrRemove(action);
  if (action == CollectionAction::Reset) {
    if (changedItems) Refuse(u"ResetActionRequiresNullItem");
    if (startingIndex != -1) Refuse(u"ResetActionRequiresIndexMinus1");
    SetNewItems(CollectionAction::Reset, nullptr, -1);
    return;
  }
  RequireList(changedItems, u"changedItems");
  // -1 is let through as the unknown position; -2 and below throw. A Remove with startingIndex 3
  // ends with OldStartingIndex_ 3 and NewStartingIndex_ -1.
  if (startingIndex < -1) Refuse(u"IndexCannotBeNegative");
  SetAddOrRemove(action, changedItems, startingIndex);
}

// Adding one item at index 4 gives a one-element new list with NewStartingIndex_ 4, while the old
// side keeps no items and -1.
NotifyCollectionChangedEventArgs::NotifyCollectionChangedEventArgs(CollectionAction action, const CObject& changedItem,
                                                                   int32_t index)
    : NewStartingIndex_(-1), OldStartingIndex_(-1) {
  RequireResetAddOrRemove(action);
  if (action == CollectionAction::Reset) {
    if (changedItem != nullptr) Refuse(u"ResetActionRequiresNullItem");
    if (index != -1) Refuse(u"ResetActionRequiresIndexMinus1");
    SetNewItems(CollectionAction::Reset, nullptr, -1);
    return;
  }
  SetAddOrRemove(action, CreateList(changedItem), index);
}

NotifyCollectionChangedEventArgs::NotifyCollectionChangedEventArgs(CollectionAction action, const CObject& newItem,
                                                                   const CObject& oldItem)
    : NewStartingIndex_(-1), OldStartingIndex_(-1) {
  RequireAction(action, CollectionAction::Replace);
  SetMoveOrReplace(action, CreateList(newItem), CreateList(oldItem), -1, -1);
}

// A replacement happens in place, so the one startingIndex is stored for both the new and the old
// side.
NotifyCollectionChangedEventArgs::NotifyCollectionChangedEventArgs(CollectionAction action, const Ref<IList>& newItems,
                                                                   const Ref<IList>& oldItems, int32_t startingIndex)
    : NewStartingIndex_(-1), OldStartingIndex_(-1) {
  RequireAction(action, CollectionAction::Replace);
  RequireList(newItems, u"newItems");
  RequireList(oldItems, u"oldItems");
  SetMoveOrReplace(action, newItems, oldItems, startingIndex, startingIndex);
}

// index is the destination and oldIndex the origin: a move from 5 to 2 is passed as index 2,
// oldIndex 5. The same list serves as new and old items, since a move changes positions and not
// content.
NotifyCollectionChangedEventArgs::NotifyCollectionChangedEventArgs(CollectionAction action, const Ref<IList>& changedItems,
                                                                   int32_t index, int32_t oldIndex)
    : NewStartingIndex_(-1), OldStartingIndex_(-1) {
  RequireAction(action, CollectionAction::Move);
  if (index < 0) Refuse(u"IndexCannotBeNegative");
  SetMoveOrReplace(action, changedItems, changedItems, index, oldIndex);
}

NotifyCollectionChangedEventArgs::NotifyCollectionChangedEventArgs(CollectionAction action, const CObject& changedItem,
                                                                   int32_t index, int32_t oldIndex)
    : NewStartingIndex_(-1), OldStartingIndex_(-1) {
  RequireAction(action, CollectionAction::Move);
  if (index < 0) Refuse(u"IndexCannotBeNegative");
  // Built once and shared, so NewItems_ and OldItems_ are the same list object, as in the list
  // form of a move.
  Ref<IList> items = CreateList(changedItem);
  SetMoveOrReplace(action, items, items, index, oldIndex);
}

NotifyCollectionChangedEventArgs::NotifyCollectionChangedEventArgs(CollectionAction action, const CObject& newItem,
                                                                   const CObject& oldItem, int32_t index)
    : NewStartingIndex_(-1), OldStartingIndex_(-1) {
  RequireAction(action, CollectionAction::Replace);
  SetMoveOrReplace(action, CreateList(newItem), CreateList(oldItem), index, index);
}

// Writes the action together with the new side, so it suffices alone for Add and Reset; the old
// side is left untouched.
void NotifyCollectionChangedEventArgs::SetNewItems(CollectionAction action, const Ref<IList>& items, int32_t index) {
  Action_ = action;
  NewItems_ = items;
  NewStartingIndex_ = index;
}

void NotifyCollectionChangedEventArgs::SetOldItems(CollectionAction action, const Ref<IList>& items, int32_t index) {
  Action_ = action;
  OldItems_ = items;
  OldStartingIndex_ = index;
}

// Callers handle Reset before coming here; an action other than Add or Remove throws and leaves
// the fields unchanged.
void NotifyCollectionChangedEventArgs::SetAddOrRemove(CollectionAction action, const Ref<IList>& items, int32_t index) {
  if (action == CollectionAction::Add)
    SetNewItems(action, items, index);
  else if (action == CollectionAction::Remove)
    SetOldItems(action, items, index);
  else
    throw ArgumentException(CString(u"Unsupported action"));
}

// Each setter stores the action, so both calls must receive the same one. Together they write all
// five fields, which lets the nested arguments use this on a default-constructed object.
void NotifyCollectionChangedEventArgs::SetMoveOrReplace(CollectionAction action, const Ref<IList>& newItems,
                                                        const Ref<IList>& oldItems, int32_t startingIndex,
                                                        int32_t oldStartingIndex) {
  SetNewItems(action, newItems, startingIndex);
  SetOldItems(action, oldItems, oldStartingIndex);
}

Ref<IList> NotifyCollectionChangedEventArgs::CreateList(const CObject& item) {
  Ref<CArrayList> list = MakeRef<CArrayList>();
  list->Add(item);
  return list;
}

// Copies the fields of this class alone; a subclass with its own fields, such as ParentItem_, must
// copy those itself. The lists are shared, so a later change to one shows in source and copy.
void NotifyCollectionChangedEventArgs::CopyFrom(const NotifyCollectionChangedEventArgs& source) {
  Action_ = source.Action_;
  NewItems_ = source.NewItems_;
  NewStartingIndex_ = source.NewStartingIndex_;
  OldItems_ = source.OldItems_;
  OldStartingIndex_ = source.OldStartingIndex_;
}

// Creates exactly this class, so a subclass has to override it to keep its type and extra fields.
// The returned value owns the copy.
CObject NotifyCollectionChangedEventArgs::Clone() {
  auto* copy = new NotifyCollectionChangedEventArgs();
  copy->CopyFrom(*this);
  return CObject::Create(copy, true);
}

}  // namespace zelqo
