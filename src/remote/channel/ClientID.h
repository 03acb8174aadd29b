// A new client id: 16 random bytes, the client's session key with the service.
#pragma once

#include "remote/contract/remoting/TROBinMessage.h"

namespace zelqo {

TROClientID NewClientID();

}  // namespace zelqo
