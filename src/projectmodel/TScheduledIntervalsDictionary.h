// TScheduledIntervalsDictionary: a project's scheduled intervals per task, a hash table from
// any key (the project keeps one entry per task) to an IScheduledIntervalList.
//
//   Ref<IScheduledIntervalList> pieces;
//   if (intervals->TryGetValue(taskKey, pieces)) ...
//
// All other dictionary operations (and the null-key errors) are the hash table's.
// Lifetime: reference-counted; thread rules: none.
#pragma once

#include "framework/collections/CHashtable.h"
#include "projectmodel/IntervalInterfaces.h"

namespace zelqo {

class TScheduledIntervalsDictionary : public Implements<CHashtable, IScheduledIntervalsDictionary> {
 public:
  TScheduledIntervalsDictionary() = default;

  // Null for a missing key.
  Ref<IScheduledIntervalList> get_Item_list(const CObject& key) override;
  void set_Item_list(const CObject& key, const Ref<IScheduledIntervalList>& value) override;
  using CHashtable::TryGetValue;
  // value is null unless the key is present.
  bool TryGetValue(const CObject& key, Ref<IScheduledIntervalList>& value) override;
};

}  // namespace zelqo
