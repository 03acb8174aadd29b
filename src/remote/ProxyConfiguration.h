// ProxyConfiguration: the proxy settings of the service channel, carried between the settings
// store, the connection page and the channel. The port is text, as the user typed it; an
// empty host means no proxy.
#pragma once

#include "framework/system/CString.h"

namespace zelqo {

struct ProxyConfiguration {
  CString Host;
  CString Port;
  CString Login;
  CString Password;
};

}  // namespace zelqo
