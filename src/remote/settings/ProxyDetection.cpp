/*
 * Turns the environment's proxy variable into host and port in two stages. SystemProxyList picks
 * the variable and has ProxyListFromUrl cut the URL down; a caller then passes the result to
 * ProxyFromList, which looks up a named entry through ValueOf when the text holds "=".
 */
#include "remote/settings/ProxyDetection.h"

#include <cstdlib>
#include <string_view>

namespace zelqo {

namespace {

bool IsSeparator(char16_t c) { return c == u',' || c == u' ' || c == u'\t'; }

// The value of name in a comma- or blank-separated list of name=value pairs; names compare
// without regard to case.
std::u16string_view ValueOf(std::u16string_view list, std::u16string_view name) {
  size_t position = 0;
  while (position < list.size()) {
    while (position < list.size() && IsSeparator(list[position])) ++position;
    size_t end = position;
    while (end < list.size() && !IsSeparator(list[end])) ++end;
    // An item without "=" is passed over, and position then moves to its end, so each round
    // advances.
    const std::u16string_view pair = list.substr(position, end - position);
    const size_t equals = pair.find(u'=');
    if (equals != std::u16string_view::npos &&
        CString::CompareIgnoreCase(CString(pair.substr(0, equals)), CString(name)) == 0)
      return pair.substr(equals + 1);
    position = end;
  }
  return {};
}

}  // namespace

std::optional<CString> SystemProxyList() {
  const char* value = std::getenv("http_proxy");
  // Only an unset http_proxy falls through to the upper-case name; one set to empty already means
  // a direct connection.
  if (!value) value = std::getenv("HTTP_PROXY");
  if (!value || !*value) return std::nullopt;
  const CString url(value);
  return ProxyListFromUrl(url.View());
}

CString ProxyListFromUrl(std::u16string_view url) {
  // The scheme goes first, since its own slashes would otherwise be taken for the start of the
  // path.
  const size_t scheme = url.find(u"://");
  if (scheme != std::u16string_view::npos) url.remove_prefix(scheme + 3);
  const size_t path = url.find(u'/');
  if (path != std::u16string_view::npos) url = url.substr(0, path);
  // The last "@" counts, so "u:p@x@proxy:1" gives "proxy:1".
  const size_t credentials = url.rfind(u'@');
  if (credentials != std::u16string_view::npos) url.remove_prefix(credentials + 1);
  return CString(url);
}

ProxyConfiguration ProxyFromList(const CString& list) {
  std::u16string_view text = list.View();
  if (text.find(u'=') != std::u16string_view::npos) text = ValueOf(text, u"http");
  ProxyConfiguration proxy{CString::Empty(), CString::Empty(), CString::Empty(), CString::Empty()};
  const size_t colon = text.find(u':');
  proxy.Host = CString(text.substr(0, colon));
  if (colon != std::u16string_view::npos) proxy.Port = CString(text.substr(colon + 1));
  return proxy;
}

}  // namespace zelqo
