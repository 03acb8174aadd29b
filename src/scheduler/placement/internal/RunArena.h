// RunArena: storage for the short lists a placement run keeps per task (the links of each
// task with the nodes at their other ends). Each list is one contiguous run of elements in a
// large chunk, so the lists of the tasks gathered one after the other lie one after the
// other, and a run over a large project makes a few large allocations instead of two small
// ones per task.
//
//   RunArena<Neighbour> arena;
//   Neighbour* links = arena.Allocate(count);   // count elements in a row
//   arena.Clear();                              // the run is over
//
// Elements keep their addresses until Clear. Thread rules: none.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

namespace zelqo::placement_internal {

template <class T>
class RunArena {
 public:
  // Room for count default-made elements in a row.
  T* Allocate(size_t count) {
    if (count > Left_) {
      const size_t size = std::max(ChunkSize, count);
      Chunks_.push_back(std::make_unique<T[]>(size));
      Next_ = Chunks_.back().get();
      Left_ = size;
    }
    T* run = Next_;
    Next_ += count;
    Left_ -= count;
    return run;
  }
  void Clear() {
    Chunks_.clear();
    Next_ = nullptr;
    Left_ = 0;
  }

 private:
  // Elements per chunk: a task has a few links, so a chunk holds the lists of a thousand or
  // so tasks; a longer list gets a chunk of its own size.
  static constexpr size_t ChunkSize = 4096;
  std::vector<std::unique_ptr<T[]>> Chunks_;
  T* Next_ = nullptr;
  size_t Left_ = 0;
};

}  // namespace zelqo::placement_internal
