// MergeResourceUpdates: replays what the resource editor recorded on its copy of the
// resources into the master list. Each resource is merged once, at the first event that names
// it (a change inside its classes or values counts as a Replace), with the state it has in
// the edited copy when the merge runs: a Remove removes it from the master list, a Replace
// copies it onto the master's resource of its ID, an Add adds a new resource under the next
// local ID. A resource no longer in the edited copy (added or changed, then removed) is only
// removed from the master list when it is there, and never added.
//
//   MergeResourceUpdates(editor.Updates(), editedCopy, application->get_Resources());
//
// No widgets; GUI thread (the master list's collectors run on it).
#pragma once

#include "framework/collections/IList.h"
#include "projectmodel/ResourceInterfaces.h"

namespace zelqo {

// updates: cloned NotifyCollectionChangedEventArgs (or their nested form) in recording order.
void MergeResourceUpdates(const Ref<IList>& updates, const Ref<IResourceList>& edited,
                          const Ref<IResourceList>& destination);

}  // namespace zelqo
