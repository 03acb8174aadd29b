// MasterEditMerge: what a master-data editor confirms, put on top of what came in while it was
// open. The editor works on a copy of the master list made as it opens, and replaying its
// records copies the copy's objects onto the master's whole: also where another user's newer
// version came in meanwhile (a push) and the planner left a value as it was. After the replay
// this puts the newer values back there, keeps the planner's where both changed a value (and
// names them), and names the objects the planner changed that another user deleted meanwhile.
//
//   MasterEditMerge<ICalendar, CalendarFields> merge(master, u"Calendar '{0}'");  // as the editor opens
//   ... the editor runs on a copy ...
//   merge.BeforeReplay(master);
//   editor->MergeUpdates(master);
//   merge.AfterReplay(master, copy, editor->get_Updates());
//   merge.ChangedByBoth();  merge.Deleted();                                     // lines for the planner
//
// I is the kind's interface (an ID, a Description); Fields its service fields (ServiceState.h).
// GUI thread.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "app/modules/internal/FindByWalk.h"
#include "app/modules/internal/ListedLines.h"
#include "framework/collections/IList.h"
#include "framework/componentmodel/NestedEventArgs.h"
#include "framework/system/CString.h"
#include "remote/extenders/ExtenderInterfaces.h"
#include "remote/extenders/ServiceState.h"

namespace zelqo {

// The IDs of the objects an editor's records name: the items of each change, or the object
// inside which something changed.
std::set<int64_t> IdsNamedIn(const Ref<IList>& updates);

template <class I, class Fields>
class MasterEditMerge {
 public:
  // master as the editor opens; name formats a line's object from its description.
  MasterEditMerge(const Ref<IList>& master, const char16_t* name) : Name_(name) {
    for (int32_t i = 0; i < master->Count(); ++i) {
      Ref<I> object = Query<I>(master->get_Item(i).ToInterface());
      if (object) Opened_.emplace(internal::IdOf(object->get_ID()), Seen{VersionOf(object), Fields::Of(object)});
    }
  }

  // Before the editor's records are replayed into master: what came in since it opened.
  void BeforeReplay(const Ref<IList>& master) {
    for (const auto& [id, opened] : Opened_) {
      Ref<I> object = internal::FindByWalk<I>(master, id);
      if (!object)
        DeletedMeanwhile_.insert(id);
      else if (VersionOf(object) != opened.Version)
        Incoming_.emplace(id, Fields::Of(object));
    }
  }

  // After the replay: the newer values where the planner left a value as the editor opened it.
  // copy is the list the editor worked on, updates its records.
  void AfterReplay(const Ref<IList>& master, const Ref<IList>& copy, const Ref<IList>& updates) {
    const std::set<int64_t> named = IdsNamedIn(updates);
    for (int64_t id : DeletedMeanwhile_) {
      // Deleted in the editor too: nothing of the planner's is lost.
      if (named.contains(id) && internal::FindByWalk<I>(copy, id)) Deleted_.push_back(Line(Opened_.at(id).Values));
    }
    for (const auto& [id, incoming] : Incoming_) {
      Ref<I> object = internal::FindByWalk<I>(master, id);
      if (!object) continue;
      const Fields& opened = Opened_.at(id).Values;
      const Fields local = Fields::Of(object);
      const Fields merged = MergedFields(incoming, opened, local);
      if (!SameFields(merged, local)) merged.ApplyTo(object);
      const std::vector<const char16_t*> both = zelqo::ChangedByBoth(incoming, opened, local);
      if (!both.empty()) ChangedByBoth_.push_back(internal::WithValueNames(Line(merged), both));
    }
  }

  // "Resource 'Bob': Description" for each object whose values both changed, each to another.
  const std::vector<CString>& ChangedByBoth() const noexcept { return ChangedByBoth_; }
  // "Resource 'Bob'" for each object the planner changed that another user deleted meanwhile.
  const std::vector<CString>& Deleted() const noexcept { return Deleted_; }

 private:
  struct Seen {
    int64_t Version;
    Fields Values;
  };
  static int64_t VersionOf(const Ref<I>& object) {
    Ref<IVersionedObject> versioned = Query<IVersionedObject>(object);
    return versioned ? versioned->GetVersion() : 0;
  }
  CString Line(const Fields& fields) const { return CString::Format(CString(Name_), CObject(fields.Description)); }

  const char16_t* Name_;
  std::map<int64_t, Seen> Opened_;
  std::map<int64_t, Fields> Incoming_;
  std::set<int64_t> DeletedMeanwhile_;
  std::vector<CString> ChangedByBoth_;
  std::vector<CString> Deleted_;
};

}  // namespace zelqo
