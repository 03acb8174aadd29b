/*
 * Checks the proxy reader one stage at a time: tables of texts for the list and URL parsers, then
 * the environment lookup with both variables under the test's control.
 */
#include "remote/settings/ProxyDetection.h"

#include <gtest/gtest.h>

#include "remote/testing/SettingsFolders.h"

namespace zelqo {
namespace {

TEST(ProxyDetection, ReadsHostAndPortOfAProxyList) {
  // The second row puts https first, so code that took the first pair, or matched only the start
  // of a name, would fail. Without an "http" entry both parts are empty rather than borrowed from
  // another protocol.
  const struct {
    const char16_t* list;
    const char* host;
    const char* port;
  } cases[] = {
      {u"http=proxy:8080 https=proxy:8443", "proxy", "8080"},
      {u"https=secure:8443,http=plain:3128", "plain", "3128"},
      {u"HTTP=upper:81", "upper", "81"},
      {u"https=secure:8443 ftp=files:21", "", ""},  // no "http" entry
      {u"proxyhost", "proxyhost", ""},
      {u"proxy:8080", "proxy", "8080"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(CString(c.list).ToUtf8());
    const ProxyConfiguration proxy = ProxyFromList(CString(c.list));
    EXPECT_EQ(proxy.Host.ToUtf8(), c.host);
    EXPECT_EQ(proxy.Port.ToUtf8(), c.port);
    EXPECT_TRUE(CString::IsNullOrEmpty(proxy.Login));
    EXPECT_TRUE(CString::IsNullOrEmpty(proxy.Password));
  }
}

TEST(ProxyDetection, AUrlLosesSchemeCredentialsAndPath) {
  // The last two rows have no scheme, and still lose their path or credentials.
  const struct {
    const char16_t* url;
    const char* list;
  } cases[] = {
      {u"http://u:p@proxy:8080/", "proxy:8080"},
      {u"http://proxy:3128", "proxy:3128"},
      {u"proxy.example.com:80/path", "proxy.example.com:80"},
      {u"user@proxy", "proxy"},
  };
  for (const auto& c : cases) EXPECT_EQ(ProxyListFromUrl(c.url).ToUtf8(), c.list);
}

TEST(ProxyDetection, TheEnvironmentNamesTheProxyLowerCaseFirst) {
  using testing::ScopedEnvironment;
  {
    // Every block sets both names, because a variable left over from the surrounding environment
    // could otherwise decide the result.
    ScopedEnvironment lower("http_proxy", nullptr), upper("HTTP_PROXY", nullptr);
    EXPECT_FALSE(SystemProxyList());
  }
  {
    ScopedEnvironment lower("http_proxy", ""), upper("HTTP_PROXY", nullptr);
    EXPECT_FALSE(SystemProxyList());
  }
  {
    ScopedEnvironment lower("http_proxy", nullptr), upper("HTTP_PROXY", "http://big:1");
    EXPECT_EQ(SystemProxyList()->ToUtf8(), "big:1");
  }
  {
    // The values differ in host and port, so the result shows which variable was read.
    ScopedEnvironment lower("http_proxy", "http://small:2"), upper("HTTP_PROXY", "http://big:1");
    EXPECT_EQ(SystemProxyList()->ToUtf8(), "small:2");
  }
}

}  // namespace
}  // namespace zelqo
