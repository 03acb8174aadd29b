/*
 * Holds per-task load records in untyped collections, reached by index or by task; typed reads and
 * the comparer go through one shared cast.
 */
#include "scheduler/ccr/TTaskLoadFactor.h"

#include "framework/collections/generic/CObjectCast.h"
#include "projectmodel/TaskInterfaces.h"

namespace zelqo {

namespace {

Ref<ITaskLoadFactor> FactorOf(const CObject& value) {
  return CObjectCast<Ref<ITaskLoadFactor>>::Default()->ReverseCast(value);
}

}  // namespace

TTaskLoadFactor::TTaskLoadFactor(const Ref<ITask>& task, const Ref<IBaseInterface>& resourceOrClass,
                                 double loadFactor, double peakLoad, const Ref<ICCRPoint>& point)
    : Point_(point), ResourceOrClass_(resourceOrClass), Task_(task), LoadFactor_(loadFactor), PeakLoad_(peakLoad) {}

// Ranks by peak load, not by the record's own load factor: peaks 0.5 and 1.25 give 1, so the
// second goes first; equal peaks give 0.
int32_t TTaskLoadFactorComparer::Compare(const CObject& x, const CObject& y) {
  const double a = FactorOf(x)->get_PeakLoad(), b = FactorOf(y)->get_PeakLoad();
  if (b > a) return 1;
  return b == a ? 0 : -1;
}

Ref<ITaskLoadFactor> TTaskLoadFactorList::get_Item_factor(int32_t index) { return FactorOf(get_Item(index)); }

void TTaskLoadFactorList::set_Item_factor(int32_t index, const Ref<ITaskLoadFactor>& value) {
  set_Item(index, CObject(value));
}

Ref<ITaskLoadFactor> TTaskLoadFactorDictionary::get_Item_factor(const Ref<ITask>& key) {
  return FactorOf(get_Item(CObject(key)));
}

bool TTaskLoadFactorDictionary::TryGetValue(const Ref<ITask>& key, Ref<ITaskLoadFactor>& value) {
  // Cleared before the lookup, so a miss leaves null and not what the caller's variable held.
  value = nullptr;
  CObject stored;
  // The key is wrapped to reach the base's untyped lookup; the cast runs only on a hit.
  if (!CHashtable::TryGetValue(CObject(key), stored)) return false;
  value = FactorOf(stored);
  return true;
}

}  // namespace zelqo
