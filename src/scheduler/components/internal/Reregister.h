// A component's event property stands for one registration on a hosted object's event list:
// setting it again moves that registration instead of adding another.
#pragma once

namespace zelqo::internal {

// Moves a handler registration from stored to value on an event list.
template <class Proc, class List>
void Reregister(Proc& stored, const Proc& value, const List& list) {
  if (stored) list->Remove(stored);
  stored = value;
  if (stored) list->Add(stored);
}

}  // namespace zelqo::internal
