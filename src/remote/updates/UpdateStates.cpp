/*
 * Translates between model change kinds and wire states through two switches, and copies a
 * struct's fields into an UpdateInfo by way of the second. The switches are not inverses:
 * ItemMoved goes out as Modified and comes back as ItemChanged, and Reset goes out as None and
 * also comes back as ItemChanged.
 */
#include "remote/updates/UpdateStates.h"

namespace zelqo {

contract::UpdateState ChangeKindToWireState(ListChangedType kind) {
  switch (kind.Value) {
    case ListChangedType::ItemChanged:
    case ListChangedType::ItemMoved:
      return contract::UpdateState_Modified;
    case ListChangedType::ItemAdded:
      return contract::UpdateState_Inserted;
    case ListChangedType::ItemDeleted:
      return contract::UpdateState_Deleted;
    default:
      return contract::UpdateState_None;
  }
}

ListChangedType WireStateToChangeKind(contract::UpdateState state) {
  switch (state) {
    case contract::UpdateState_None:
    case contract::UpdateState_Modified:
      return ListChangedType::ItemChanged;
    case contract::UpdateState_Inserted:
      return ListChangedType::ItemAdded;
    case contract::UpdateState_Deleted:
      return ListChangedType::ItemDeleted;
    default:
      // Also catches numbers that are no named state, such as 7.
      return ListChangedType::Reset;
  }
}

UpdateInfo WireObjectToUpdateInfo(const contract::UpdateableObject& wire) {
  return UpdateInfo{WireStateToChangeKind(wire.get_State()), CObject(wire.get_ID()), CObject(wire.get_NewID()),
                    wire.get_Failed()};
}

}  // namespace zelqo
