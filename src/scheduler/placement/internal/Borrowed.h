// Borrowed: a container a run keeps between the steps that fill it for one task (a standard
// container, or a reference to a list object), so that each task reuses it instead of
// allocating its own. The step takes the spare and gives
// it back emptied however it ends; a step that runs inside another one finds the spare taken
// and starts with an empty container of its own.
//
//   Borrowed pieces(SparePieces_);   // SparePieces_ is empty until pieces goes
//   pieces->push_back(interval);
//   Borrowed list(SpareList_);       // a Ref: null the first time, the caller makes it
//
// Lifetime: one step. Thread rules: the owner's.
#pragma once

#include <utility>

namespace zelqo::placement_internal {

template <class Container>
class Borrowed {
 public:
  explicit Borrowed(Container& spare) : Spare_(spare), Own_(std::move(spare)) { Empty(); }
  ~Borrowed() {
    Empty();
    Spare_ = std::move(Own_);
  }
  Borrowed(const Borrowed&) = delete;
  Borrowed& operator=(const Borrowed&) = delete;

  Container& operator*() { return Own_; }
  Container* operator->() { return &Own_; }

 private:
  // A standard container, or a reference to a list (null until the first step makes it).
  void Empty() {
    if constexpr (requires { Own_.clear(); })
      Own_.clear();
    else if (Own_)
      Own_->Clear();
  }

  Container& Spare_;
  Container Own_;
};

}  // namespace zelqo::placement_internal
