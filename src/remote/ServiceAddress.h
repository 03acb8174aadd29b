// The service address: chosen from the command line ("/service-url" followed by the
// address) or the built-in default (the CMake cache value ZELQO_DEFAULT_SERVICE_URL), and
// checked before anything is sent to it.
//
//   std::string url = GetServiceUrl({"zarn", "/SERVICE-URL", "https://host/handler.ashx/bin"});
//   CheckServiceUrl(url);   // EROException for an address that would send secrets in clear
//
// Free functions without state; any thread.
#pragma once

#include <string>
#include <vector>

namespace zelqo {

// The built-in default endpoint.
std::string DefaultServiceUrl();
// Each argument from the program path on, lower-cased, compared with "/service-url"; the
// argument after the first match that has one is the address, unchanged. Without such a
// pair, the default.
std::string GetServiceUrl(const std::vector<std::string>& arguments);
// The login digest and the session key must not travel in clear: a plain http address is
// allowed only for this computer (127.0.0.0/8, ::1, "localhost"); https is always allowed
// (certificates are verified); any other address raises EROException naming it.
void CheckServiceUrl(const std::string& url);

}  // namespace zelqo
