/*
 * Picks the service address and decides whether it may be used. The two steps are separate:
 * GetServiceUrl returns the argument unchecked, and the caller hands it to CheckServiceUrl before
 * connecting. The check works on a lower-cased copy, cuts the host out of a plain http address and
 * compares it as text, without a name lookup.
 */
#include "remote/ServiceAddress.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string_view>

#include "framework/system/CString.h"
#include "remote/contract/remoting/EROException.h"

namespace zelqo {

namespace {

std::string AsciiLower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

bool IsLoopbackIPv4(std::string_view host) {
  int parts = 0;
  size_t start = 0;
  int first = -1;
  while (true) {
    const size_t dot = host.find('.', start);
    const std::string_view part = host.substr(start, dot == std::string_view::npos ? host.npos : dot - start);
    // The empty test catches "127..1" and a trailing dot; the limit of three digits keeps atoi in
    // range.
    if (part.empty() || part.size() > 3 || !std::all_of(part.begin(), part.end(), ::isdigit)) return false;
    const int value = std::atoi(std::string(part).c_str());
    if (value > 255) return false;
    if (parts == 0) first = value;
    ++parts;
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  return parts == 4 && first == 127;
}

// The host of an address after its scheme: no user part, no port, IPv6 without brackets.
std::string HostOf(std::string_view rest) {
  // The path is cut off first, so an '@' or ':' inside it cannot be taken for part of the host.
  std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  if (const size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
  if (authority.starts_with('[')) {
    const size_t close = authority.find(']');
    // Without a closing bracket the host is empty, which matches no loopback form and is refused.
    return std::string(close == std::string_view::npos ? std::string_view() : authority.substr(1, close - 1));
  }
  return std::string(authority.substr(0, authority.find(':')));
}

[[noreturn]] void Refuse(const std::string& url, const char* reason) {
  throw EROException(CString(Utf8ToUtf16("The service address \"" + url + "\" is refused: " + reason)));
}

}  // namespace

std::string DefaultServiceUrl() { return ZELQO_DEFAULT_SERVICE_URL; }

std::string GetServiceUrl(const std::vector<std::string>& arguments) {
  // Stopping one short of the end passes over a switch in last place, which has no address after
  // it.
  for (size_t i = 0; i + 1 < arguments.size(); ++i)
    if (AsciiLower(arguments[i]) == "/service-url") return arguments[i + 1];
  return DefaultServiceUrl();
}

void CheckServiceUrl(const std::string& url) {
  const std::string lower = AsciiLower(url);
  if (lower.starts_with("https://")) return;
  if (!lower.starts_with("http://")) Refuse(url, "only http and https addresses are supported.");
  const std::string host = HostOf(std::string_view(lower).substr(7));
  if (host == "localhost" || host == "::1" || IsLoopbackIPv4(host)) return;
  Refuse(url, "a plain http address would send the password digest in clear; use https.");
}

}  // namespace zelqo
