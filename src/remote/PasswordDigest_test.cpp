#include "remote/PasswordDigest.h"

#include <gtest/gtest.h>

namespace zelqo {
namespace {

TEST(PasswordDigest, IsTheLowercaseMd5OfTheTrimmedUtf8Text) {
  const struct {
    const char16_t* password;
    const char* digest;
  } cases[] = {
      {u"Secret123", "5c90b96a75d4f9d5a1cfaa6f532afdc8"},
      {u"  Secret123 ", "5c90b96a75d4f9d5a1cfaa6f532afdc8"},
      {u"", "d41d8cd98f00b204e9800998ecf8427e"},          // RFC 1321's digest of ""
      {u"        ", "d41d8cd98f00b204e9800998ecf8427e"},  // eight blanks trim to ""
      {u"\u00e9", "66ddcd97cfdeabb2f6fb8a999b4bc76f"},     // UTF-8 C3 A9, not Latin-1 E9
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(CString(c.password).ToUtf8());
    EXPECT_EQ(PasswordDigest(CString(c.password)).ToUtf8(), c.digest);
  }
}

}  // namespace
}  // namespace zelqo
