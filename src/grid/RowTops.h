// RowTops: where the rows a row list has made lie, kept up to date lazily. A tree's and a
// chart's row lists make their rows in order, each placed at the bottom of the one before.
// When a row changes its height the rows below it move; moving them at once made a tree and a
// chart that share their rows' heights quadratic: each of the 50,000 rows one of them makes
// writes a height that moves every row the other has made below it. Instead the rows below
// are marked, and placed again, in one pass down to it, when one of them is next asked for
// its top.
//
//   RowTops tops;                              // in the list; every made row placed
//   tops.Unplace(index + 1);                   // row index changed its height
//   tops.PlaceThrough(k, made, rowAt);         // from a row's get_Top: rows down to k placed
//
// A row's top is the previous row's top plus its height: the rows a list makes leave no gap.
// Plain state of the list that holds it; GUI thread only.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

namespace zelqo {

class RowTops {
 public:
  // The rows from first on no longer lie below the row before them. Row 0 is placed by the
  // list's maker and never moves this way.
  void Unplace(int32_t first) noexcept { Unplaced_ = std::min(Unplaced_, std::max(first, 1)); }
  // Every made row lies where it should (the rows were dropped, or made again in order).
  void Forget() noexcept { Unplaced_ = None; }
  bool Placed(int32_t index) const noexcept { return index < Unplaced_; }

  // Places the unplaced rows down to index, of the made rows 0 .. made - 1. rowAt(k) gives
  // row k (a pointer or counted reference to a row with get_Top, get_Height and set_Top).
  template <class RowAt>
  void PlaceThrough(int32_t index, int32_t made, RowAt rowAt) {
    if (Placed(index)) return;
    const int32_t last = std::min(index, made - 1);
    if (Unplaced_ > last) {
      if (Unplaced_ >= made) Forget();
      return;
    }
    auto previous = rowAt(Unplaced_ - 1);
    int32_t top = previous->get_Top();
    for (int32_t k = Unplaced_; k <= last; ++k) {
      top += previous->get_Height();
      auto row = rowAt(k);
      row->set_Top(top);
      Unplaced_ = k + 1;
      previous = std::move(row);
    }
    if (Unplaced_ >= made) Forget();
  }

 private:
  static constexpr int32_t None = std::numeric_limits<int32_t>::max();
  // The first row that is not placed; None when every made row is.
  int32_t Unplaced_ = None;
};

}  // namespace zelqo
