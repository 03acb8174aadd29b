#include "app/modules/EmailAddress.h"

#include <gtest/gtest.h>

namespace zelqo {
namespace {

TEST(EmailAddress, ValidAndInvalidAddresses) {
  const struct {
    const char16_t* text;
    bool valid;
  } cases[] = {
      {u"a@b.c", true},
      {u"john.doe@my-host.example.com", true},
      {u"\"a b\"@c.d", true},
      {u"\u00e9@b.c", true},         // code points up to 255 are atom characters
      {u"\"a\\\"b\"@c.d", true},     // an escaped quote inside quoted text
      {u"a@b--c.de", true},          // hyphens in a row inside a part
      {u"a@b", false},               // one domain part
      {u"a@1b.com", false},          // a part starts with a digit
      {u"a@b-.com", false},          // hyphen before '.'
      {u"a..b@c.d", false},
      {u".a@b.c", false},
      {u"a@b.c.", false},
      {u"\u0142@b.c", false},        // above 255
      {u"", false},                  // stops in Begin
      {u"ann", false},
      {u"a b@c.d", false},           // a blank outside quotes
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(CString(c.text).ToUtf8());
    EXPECT_EQ(IsValidEmailAddress(CString(c.text)), c.valid);
  }
}

}  // namespace
}  // namespace zelqo
