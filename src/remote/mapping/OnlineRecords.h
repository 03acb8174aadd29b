// The online records built from the service's answers: a wire user as IUser, and the lists
// of spaces, shares and users in the answer's order. A list is made before it is filled and
// is never none: no array gives an empty list.
//
//   Ref<IList> spaces = SpacesFromWire(service->Spaces());   // ISpace items
//
// Stateless; any thread.
#pragma once

#include "framework/collections/IList.h"
#include "remote/DataAccess.h"
#include "remote/contract/ZelqoServiceLibrary_Intf.h"

namespace zelqo {

// An absent user reads as an empty one: ID 0 and empty texts.
Ref<IUser> WireUserToUser(const Ref<contract::User>& wire);
// A CList of ISpace; an absent creation time is the empty date.
Ref<IList> SpacesFromWire(const Ref<contract::SpaceArray>& spaces);
// A CList of IShare; a share without a user gets the empty user.
Ref<IList> SharesFromWire(const Ref<contract::ShareArray>& shares);
// A CList of IUser.
Ref<IList> UsersFromWire(const Ref<contract::UserArray>& users);

}  // namespace zelqo
