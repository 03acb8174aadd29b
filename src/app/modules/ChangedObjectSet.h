// ChangedObjectSet: the master data module's set of changed objects of one kind (calendars,
// resource classes, resources, units of measure) between two saves; what a save did not store
// stays for the next. An object joins once, however often it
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
  bool Contains(const Ref<I>& object) const { return Members_.contains(object.get()); }
  void Remove(const Ref<I>& object) {
    KeepOnly([&](const Ref<I>& member) { return member.get() != object.get(); });
  }
  // Keeps the objects keep answers true for, in their order.
  template <class Keep>
  void KeepOnly(Keep keep) {
    std::vector<Ref<I>> kept;
    for (const Ref<I>& object : Objects_)
      if (keep(object)) kept.push_back(object);
    Clear();
    for (const Ref<I>& object : kept) Add(object);
  }
  void Clear() noexcept {
    Objects_.clear();
    Members_.clear();
  }

 private:
  std::vector<Ref<I>> Objects_;
  std::unordered_set<const I*> Members_;
};

}  // namespace zelqo
