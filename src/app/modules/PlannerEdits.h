// PlannerEdits: the merge's care for a planner's unsaved edits. When a newer version of an
// object (a task, a link, a resource requirement, the project's own values, master data the
// service has not stored yet) comes in
// (another client's save pushed, or an answer) while the object's project module holds
// unsaved records of it, the values the planner changed (those that differ from what the
// service last sent of the object, IServiceState) stay on top of the newer version; the
// others take the newer values. The next save then sends the planner's changes on the newer
// version. Where both changed one value, each to another, the planner's stays too and the
// value's name is noted (ChangedByBoth), so that the planner is told that saving replaces the
// other's.
//
//   edits.Before<DependencyFields>(link, {UpdateKind::Dependency, id}, module);  // the Find
//   edits.After<DependencyFields>(link);            // the Updated callback, after the reader
//
// One per master data module; Clear at each batch's start. GUI thread only.
#pragma once

#include <any>
#include <optional>
#include <set>
#include <unordered_map>
#include <vector>

#include "app/modules/TGanttDataModule.h"
#include "app/modules/UpdateRecords.h"
#include "remote/extenders/ServiceState.h"

namespace zelqo {

class PlannerEdits {
 public:
  // Remembers the object's values when module holds unsaved records of it; else forgets.
  template <class Fields, class I>
  void Before(const Ref<I>& object, const UpdatedObject& key, TGanttDataModule* module) {
    Held_.reset();
    if (module && Edited(*module, key)) Hold<Fields>(object);
  }
  // Remembers the object's values, which are the planner's (master data not yet stored).
  template <class Fields, class I>
  void Hold(const Ref<I>& object) {
    Ref<IServiceState<Fields>> state = Query<IServiceState<Fields>>(object);
    Held_ = Held<I, Fields>{object, Fields::Of(object), state ? state->get_ServiceState() : std::nullopt};
  }
  // After the reader wrote the object (whose values are then incomingOf()): puts the planner's
  // changed values back on top and answers the values it now holds; none when nothing of the
  // object was remembered.
  template <class Fields, class I, class IncomingOf>
  std::optional<Fields> After(const Ref<I>& object, IncomingOf incomingOf) {
    ChangedByBoth_.clear();
    std::any taken;
    taken.swap(Held_);
    const auto* held = std::any_cast<Held<I, Fields>>(&taken);
    if (!held || held->Object.get() != object.get()) return std::nullopt;
    const Fields incoming = incomingOf();
    if (held->Service) ChangedByBoth_ = zelqo::ChangedByBoth(incoming, *held->Service, held->Planner);
    // Without a state of the service's to compare with, every value counts as the planner's.
    const Fields merged = held->Service ? MergedFields(incoming, *held->Service, held->Planner) : held->Planner;
    if (!SameFields(merged, incoming)) merged.ApplyTo(object);
    return merged;
  }
  template <class Fields, class I>
  std::optional<Fields> After(const Ref<I>& object) {
    return After<Fields>(object, [&] { return Fields::Of(object); });
  }
  // The names of the values that the last After kept the planner's of where the newer version
  // changed them too.
  const std::vector<const char16_t*>& ChangedByBoth() const noexcept { return ChangedByBoth_; }
  // The module holds unsaved records of the object (built once per batch, see Clear).
  bool Edited(TGanttDataModule& module, const UpdatedObject& key);
  void Clear();

 private:
  template <class I, class Fields>
  struct Held {
    Ref<I> Object;
    Fields Planner;
    std::optional<Fields> Service;
  };
  // The objects with records in each module's change cache, built once per batch.
  std::unordered_map<const TGanttDataModule*, std::set<UpdatedObject>> Edited_;
  std::any Held_;
  std::vector<const char16_t*> ChangedByBoth_;
};

}  // namespace zelqo
