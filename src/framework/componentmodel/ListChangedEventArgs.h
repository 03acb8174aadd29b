// ListChangedEventArgs: how a list changed (an item added, deleted, moved or changed in
// place, or the whole list reset), with the ListChanged event that carries it. The data
// model raises it for every change of its rows.
//
//   ListChangedEventArgs e(ListChangedType::ItemMoved, newIndex, oldIndex);
//   listChanged->Invoke(this, &e);
//
// Lifetime: a plain object owned by the raiser. Thread rules: none.
#pragma once

#include <cstdint>

#include "framework/system/Delegate.h"
#include "framework/system/EventArgs.h"

namespace zelqo {

// A one-byte record. The numbering is relied upon: collection actions are mapped onto it
// (Add → ItemAdded, Remove → ItemDeleted, Replace → ItemChanged, Move → ItemMoved).
struct ListChangedType {
  enum : uint8_t { Reset = 0, ItemAdded = 1, ItemDeleted = 2, ItemMoved = 3, ItemChanged = 4 };

  uint8_t Value = Reset;

  constexpr ListChangedType() = default;
  // Keeps the low byte, unchecked.
  constexpr ListChangedType(int32_t value) : Value(static_cast<uint8_t>(value)) {}
  static constexpr ListChangedType FromValue(int32_t value) { return ListChangedType(value); }
  friend constexpr bool operator==(ListChangedType a, ListChangedType b) { return a.Value == b.Value; }
};

class ListChangedEventArgs : public EventArgs {
 public:
  // OldIndex stays 0.
  ListChangedEventArgs(ListChangedType listChangedType, int32_t newIndex)
      : ListChangedType_(listChangedType), NewIndex_(newIndex) {}
  ListChangedEventArgs(ListChangedType listChangedType, int32_t newIndex, int32_t oldIndex)
      : ListChangedType_(listChangedType), NewIndex_(newIndex), OldIndex_(oldIndex) {}

  ListChangedType GetListChangedType() const { return ListChangedType_; }
  int32_t NewIndex() const { return NewIndex_; }
  int32_t OldIndex() const { return OldIndex_; }

 private:
  ListChangedType ListChangedType_;
  int32_t NewIndex_;
  int32_t OldIndex_ = 0;
};

using ListChangedEventHandlerProc = EventProc<ListChangedEventArgs>;
using ListChangedEventHandler = IEventHandlerList<ListChangedEventArgs>;
using ListChangedDelegate = TEventDelegate<ListChangedEventArgs>;

}  // namespace zelqo
