// How a model change kind and an update struct's wire state map onto each other, and the
// UpdateInfo the merge hands the server-update handler for each struct.
//
//   wire->set_State(ChangeKindToWireState(ListChangedType::ItemMoved));   // Modified
//
// Free functions without state; any thread.
#pragma once

#include "framework/componentmodel/ListChangedEventArgs.h"
#include "remote/DataAccess.h"
#include "remote/contract/UpdateableObject.h"

namespace zelqo {

// ItemChanged and ItemMoved: Modified; ItemAdded: Inserted; ItemDeleted: Deleted; any
// other kind: None.
contract::UpdateState ChangeKindToWireState(ListChangedType kind);
// None and Modified: ItemChanged; Inserted: ItemAdded; Deleted: ItemDeleted; anything
// else: Reset.
ListChangedType WireStateToChangeKind(contract::UpdateState state);
// State, ID and NewID (as Int64) and Failed of the struct.
UpdateInfo WireObjectToUpdateInfo(const contract::UpdateableObject& wire);

}  // namespace zelqo
