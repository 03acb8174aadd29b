// Test helper: the invitation links of the local service's outbox, opened as a browser would.
//
//   const std::string link = InvitationLink(*service, "cleo@example.com");
//   EXPECT_EQ(OpenLink(link), 200);
//
// The test executable links cpp-httplib. Test code only.
#pragma once

#include <httplib.h>

#include <regex>
#include <string>

#include "service/core/LocalService.h"

namespace zelqo::service::testing {

// The link of the newest mail to the address that carries one; empty when there is none.
inline std::string InvitationLink(const TLocalService& service, const std::string& address) {
  static const std::regex link("http://127\\.0\\.0\\.1:[0-9]+/confirm/[0-9a-f]+");
  std::string found;
  for (const StoredMail& mail : service.Outbox()) {
    std::smatch match;
    if (mail.Recipient == address && std::regex_search(mail.Body, match, link)) found = match.str();
  }
  return found;
}

// GETs the link; the HTTP status, 0 when nothing answered.
inline int OpenLink(const std::string& url) {
  const size_t path = url.find('/', url.find("//") + 2);
  httplib::Client client(url.substr(0, path));
  const httplib::Result result = client.Get(url.substr(path));
  return result ? result->status : 0;
}

}  // namespace zelqo::service::testing
