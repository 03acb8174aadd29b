// The service address from the command line, and which addresses may be used at all.
#include <gtest/gtest.h>

#include "remote/ServiceAddress.h"
#include "remote/contract/remoting/EROException.h"

namespace zelqo {
namespace {

// Rows without a usable pair expect DefaultServiceUrl() itself, so they hold for whatever default
// the build sets. In the capitals row the switch matches regardless of case while "Handler" in the
// address keeps its capital.
TEST(ServiceAddress, TheFirstSwitchWithAFollowingArgumentNamesTheAddress) {
  const struct {
    const char* name;
    std::vector<std::string> arguments;
    std::string expected;
  } cases[] = {
      {"capitals, case kept", {"zarn", "/SERVICE-URL", "http://127.0.0.1:9/Handler.ashx/bin"},
       "http://127.0.0.1:9/Handler.ashx/bin"},
      {"switch last", {"zarn", "/service-url"}, DefaultServiceUrl()},
      {"two pairs", {"zarn", "/service-url", "https://a/handler.ashx/bin", "/Service-Url", "https://b/handler.ashx/bin"},
       "https://a/handler.ashx/bin"},
      {"no switch", {"zarn"}, DefaultServiceUrl()},
      {"no arguments", {}, DefaultServiceUrl()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(GetServiceUrl(c.arguments), c.expected);
  }
}

TEST(ServiceAddress, TheDefaultIsTheLocalServiceOfTheQuickStart) {
  // The default is a build setting, so its path ending and its acceptance are tested, not its
  // host.
  EXPECT_TRUE(DefaultServiceUrl().ends_with("/handler.ashx/bin"));
  EXPECT_NO_THROW(CheckServiceUrl(DefaultServiceUrl()));
}

TEST(ServiceAddress, PlainHttpIsAllowedOnlyForThisComputer) {
  const struct {
    const char* url;
    bool allowed;
  } cases[] = {
      {"https://service.example.com/handler.ashx/bin", true},
      {"HTTPS://service.example.com/handler.ashx/bin", true},
      {"http://127.0.0.1:8731/handler.ashx/bin", true},
      {"http://127.200.3.4/handler.ashx/bin", true},
      {"http://localhost:80/handler.ashx/bin", true},
      {"http://LocalHost/handler.ashx/bin", true},
      {"http://[::1]:8731/handler.ashx/bin", true},
      {"http://user@127.0.0.1/handler.ashx/bin", true},
      {"http://service.example.com/handler.ashx/bin", false},
      {"http://128.0.0.1/handler.ashx/bin", false},
      {"http://127.0.0.1.example.com/handler.ashx/bin", false},
      {"http://localhost.example.com/handler.ashx/bin", false},
      {"http://127.0.0.1@example.com/handler.ashx/bin", false},  // the host is after the user part
      {"http://[::2]/handler.ashx/bin", false},
      {"ftp://127.0.0.1/handler.ashx/bin", false},
      {"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    if (c.allowed) {
      EXPECT_NO_THROW(CheckServiceUrl(c.url));
      continue;
    }
    try {
      CheckServiceUrl(c.url);
      // Reached only when nothing was thrown. ADD_FAILURE records the failure without ending the
      // test, so the remaining rows still run.
      ADD_FAILURE() << "allowed";
    } catch (const EROException& e) {
      // The address must appear as it was passed in, not lower-cased. For the empty address find()
      // gives 0, so that row shows only that the call throws.
      EXPECT_NE(std::string(e.what()).find(c.url), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace zelqo
