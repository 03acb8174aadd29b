// Reading the system's proxy setting. Linux has no Internet layer of its own: the setting is
// the http_proxy (else HTTP_PROXY) variable of the environment, a URL whose scheme,
// credentials and path are dropped; what remains is read as the proxy list of the Windows
// Internet layer was:
//
//   ProxyFromList(u"http=proxy:8080 https=proxy:8443")   // host "proxy", port "8080"
//   ProxyFromList(u"proxyhost")                          // host "proxyhost", no port
//
// Login and password are never taken from the variable.
#pragma once

#include <optional>
#include <string>

#include "remote/ProxyConfiguration.h"

namespace zelqo {

// The proxy list of the environment: nullopt for a direct connection (no variable, or an
// empty one).
std::optional<CString> SystemProxyList();
// The proxy list a URL stands for: "http://u:p@proxy:8080/" gives "proxy:8080".
CString ProxyListFromUrl(std::u16string_view url);
// Host and port of a proxy list: the value of "http" in a list of name=value pairs
// separated by commas or blanks (empty when there is none), else the whole text; split at
// its first ":". Login and password stay empty.
ProxyConfiguration ProxyFromList(const CString& list);

}  // namespace zelqo
