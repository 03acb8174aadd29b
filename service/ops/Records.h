// The local service's stored records as contract structs.
#pragma once

#include "remote/contract/ZelqoServiceLibrary_Intf.h"
#include "service/store/ServiceStore.h"

namespace zelqo::service {

Ref<contract::User> UserStruct(const StoredUser& user, bool insideMySpace);
CString Text(const std::string& utf8);
std::string Utf8(const CString& text);
// One "@" with text on both sides: enough to refuse what cannot be an address.
bool LooksLikeEmail(const std::string& email);

}  // namespace zelqo::service
