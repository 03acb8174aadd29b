// ChangedObjectSet: the master data module's set of changed objects of one kind (calendars,
// resource classes, resources) between two saves. An object joins once, however often it
// changes; the set keeps the order in which objects joined, so a save queues them in that
// order.
//
//   set.Add(calendar);  set.Add(calendar);   // one element
//   for (const Ref<ICalendar>& c : set.Objects()) ...
//
// Holds a counted reference to each object, so a deleted object is still there to be
// queued as a deletion. GUI thread.
#pragma once

#include <unordered_set>
#include <vector>

#include "framework/system/Ref.h"

namespace zelqo {

template <class I>
class ChangedObjectSet {
 public:
  void Add(const Ref<I>& object) {
    if (object && Members_.insert(object.get()).second) Objects_.push_back(object);
  }
  const std::vector<Ref<I>>& Objects() const noexcept { return Objects_; }
  bool Empty() const noexcept { return Objects_.empty(); }
  void Clear() noexcept {
    Objects_.clear();
    Members_.clear();
  }

 private:
  std::vector<Ref<I>> Objects_;
  std::unordered_set<const I*> Members_;
};

}  // namespace zelqo
