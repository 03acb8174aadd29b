// NotifyCollectionChangedEventArgs: what changed in a collection (added, removed, replaced,
// moved items, or a reset), with the CollectionChanged event that carries it.
//
//   NotifyCollectionChangedEventArgs e(NotifyCollectionChangedAction::Add, item, index);
//   collectionChanged->Invoke(this, &e);
//
// The twelve constructors validate their arguments as .NET does; a single item is wrapped
// in a new one-item CArrayList, item lists are shared, not copied.
//
// Lifetime: a plain object owned by the raiser, freed when the last handler returns; a
// handler that keeps it takes a Clone. Thread rules: none.
#pragma once

#include <cstdint>

#include "framework/collections/IList.h"
#include "framework/system/CObject.h"
#include "framework/system/Delegate.h"
#include "framework/system/EventArgs.h"

namespace zelqo {

// A one-byte record; the values are stored (change tracking maps them onto its own states).
struct NotifyCollectionChangedAction {
  enum : uint8_t { Add = 0, Remove = 1, Replace = 2, Move = 3, Reset = 4 };

  uint8_t Value = Add;

  constexpr NotifyCollectionChangedAction() = default;
  // Keeps the ordinal.
  constexpr NotifyCollectionChangedAction(int32_t value) : Value(static_cast<uint8_t>(value)) {}
  constexpr int32_t ToInteger() const { return Value; }
  friend constexpr bool operator==(NotifyCollectionChangedAction a, NotifyCollectionChangedAction b) {
    return a.Value == b.Value;
  }
};

class NotifyCollectionChangedEventArgs : public EventArgs {
 public:
  // 1: every field zero or nil (the start of a Clone).
  NotifyCollectionChangedEventArgs();
  // 2: Reset only.
  explicit NotifyCollectionChangedEventArgs(NotifyCollectionChangedAction action);
  // 3: Add, Remove or Reset; Reset takes no list, the others need one.
  NotifyCollectionChangedEventArgs(NotifyCollectionChangedAction action, const Ref<IList>& changedItems);
  // 4: Add, Remove or Reset; Reset takes only the null item.
  NotifyCollectionChangedEventArgs(NotifyCollectionChangedAction action, const CObject& changedItem);
  // 5: Replace, both lists required; both indexes -1.
  NotifyCollectionChangedEventArgs(NotifyCollectionChangedAction action, const Ref<IList>& newItems, const Ref<IList>& oldItems);
  // 6: as 3 with a starting index (-1 allowed; Reset requires -1).
  NotifyCollectionChangedEventArgs(NotifyCollectionChangedAction action, const Ref<IList>& changedItems, int32_t startingIndex);
  // 7: as 4 with an index (any index for Add and Remove; Reset requires -1).
  NotifyCollectionChangedEventArgs(NotifyCollectionChangedAction action, const CObject& changedItem, int32_t index);
  // 8: Replace of one item; both indexes -1.
  NotifyCollectionChangedEventArgs(NotifyCollectionChangedAction action, const CObject& newItem, const CObject& oldItem);
  // 9: Replace of two lists at startingIndex.
  NotifyCollectionChangedEventArgs(NotifyCollectionChangedAction action, const Ref<IList>& newItems, const Ref<IList>& oldItems,
                                   int32_t startingIndex);
  // 10: Move of a list from oldIndex to index (index must not be negative).
  NotifyCollectionChangedEventArgs(NotifyCollectionChangedAction action, const Ref<IList>& changedItems, int32_t index, int32_t oldIndex);
  // 11: Move of one item from oldIndex to index.
  NotifyCollectionChangedEventArgs(NotifyCollectionChangedAction action, const CObject& changedItem, int32_t index, int32_t oldIndex);
  // 12: Replace of one item at index.
  NotifyCollectionChangedEventArgs(NotifyCollectionChangedAction action, const CObject& newItem, const CObject& oldItem, int32_t index);

  NotifyCollectionChangedAction Action() const { return Action_; }
  const Ref<IList>& NewItems() const { return NewItems_; }
  int32_t NewStartingIndex() const { return NewStartingIndex_; }
  const Ref<IList>& OldItems() const { return OldItems_; }
  int32_t OldStartingIndex() const { return OldStartingIndex_; }

  // A new instance with the same action, lists (shared) and indexes, owned by the value.
  CObject Clone() override;

 protected:
  void SetNewItems(NotifyCollectionChangedAction action, const Ref<IList>& items, int32_t index);
  void SetOldItems(NotifyCollectionChangedAction action, const Ref<IList>& items, int32_t index);
  // Add puts the list on the new side, Remove on the old; anything else is refused.
  void SetAddOrRemove(NotifyCollectionChangedAction action, const Ref<IList>& items, int32_t index);
  void SetMoveOrReplace(NotifyCollectionChangedAction action, const Ref<IList>& newItems, const Ref<IList>& oldItems,
                        int32_t startingIndex, int32_t oldStartingIndex);
  static Ref<IList> CreateList(const CObject& item);
  // Copies every field of source (for Clone in descendants).
  void CopyFrom(const NotifyCollectionChangedEventArgs& source);

 private:
  NotifyCollectionChangedAction Action_;
  Ref<IList> NewItems_;
  int32_t NewStartingIndex_ = 0;
  Ref<IList> OldItems_;
  int32_t OldStartingIndex_ = 0;
};

using NotifyCollectionChangedEventHandlerProc = EventProc<NotifyCollectionChangedEventArgs>;
using NotifyCollectionChangedEventHandler = IEventHandlerList<NotifyCollectionChangedEventArgs>;
using NotifyCollectionChangedDelegate = TEventDelegate<NotifyCollectionChangedEventArgs>;

class INotifyCollectionChanged : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{B762222E-6669-4B5C-B461-B3AF8E8A5103}");

  // Created on first read; a listener subscribes with Add on the list it gets.
  virtual Ref<NotifyCollectionChangedEventHandler> get_CollectionChanged() = 0;

 protected:
  ~INotifyCollectionChanged() = default;
};

}  // namespace zelqo
