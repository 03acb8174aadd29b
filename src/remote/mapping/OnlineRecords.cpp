/*
 * Builds the online records by handing each wire struct's values to a record's constructor. The
 * creator of a space and the user of a share go through WireUserToUser, so these records hold an
 * empty user where the wire has none. The loops test the array in their condition, so a missing
 * one runs no pass, and null elements are skipped, which can make a list shorter than its array.
 */
#include "remote/mapping/OnlineRecords.h"

#include "framework/collections/generic/CList.h"
#include "remote/mapping/WireValues.h"

namespace zelqo {

Ref<IUser> WireUserToUser(const Ref<contract::User>& wire) {
  if (!wire) return MakeRef<User>(0);
  return MakeRef<User>(wire->get_ID(), wire->get_FirstName(), wire->get_LastName(), wire->get_Email(),
                       wire->get_Initials(), wire->get_Organization(), wire->get_InsideMySpace());
}

Ref<IList> SpacesFromWire(const Ref<contract::SpaceArray>& spaces) {
  Ref<CList<Ref<ISpace>>> list = MakeRef<CList<Ref<ISpace>>>();
  for (int32_t i = 0; spaces && i < spaces->get_Count(); ++i) {
    Ref<contract::Space> wire = spaces->get_Items(i);
    if (!wire) continue;
    list->Add(MakeRef<Space>(wire->get_ID(), wire->get_Name(), WireUserToUser(wire->get_CreatedBy()),
                             WireDateToDateTime(wire->get_CreatedWhen()),
                             wire->get_IsActive(), wire->get_IsOwner(), SpaceType(wire->get_Kind())));
  }
  return list->AsIList();
}

Ref<IList> SharesFromWire(const Ref<contract::ShareArray>& shares) {
  Ref<CList<Ref<IShare>>> list = MakeRef<CList<Ref<IShare>>>();
  for (int32_t i = 0; shares && i < shares->get_Count(); ++i) {
    Ref<contract::Share> wire = shares->get_Items(i);
    if (!wire) continue;
    list->Add(MakeRef<Share>(WireUserToUser(wire->get_AccessibleBy()), wire->get_ReadWriteAccess()));
  }
  return list->AsIList();
}

Ref<IList> UsersFromWire(const Ref<contract::UserArray>& users) {
  Ref<CList<Ref<IUser>>> list = MakeRef<CList<Ref<IUser>>>();
  for (int32_t i = 0; users && i < users->get_Count(); ++i) {
    // The element is tested first because WireUserToUser would turn a null one into an empty user
    // with ID 0, and the list would gain a user that was not in the answer.
    if (Ref<contract::User> wire = users->get_Items(i)) list->Add(WireUserToUser(wire));
  }
  return list->AsIList();
}

}  // namespace zelqo
