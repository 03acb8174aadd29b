#include "app/update/VersionCompare.h"

#include <gtest/gtest.h>

#include "framework/system/CString.h"

namespace zelqo {
namespace {

TEST(VersionCompare, AnOfferedVersionIsNewerOnlyWhenItsFirstDifferingPartIsHigher) {
  const struct {
    const char16_t* running;
    const char16_t* offered;
    bool newer;
  } cases[] = {
      {u"1.2.3.0", u"1.2.4.0", true},
      {u"1.2.3.0", u"1.2.3.0", false},
      {u"1.9.9.9", u"2.0.0.0", true},   // a higher first part wins over lower later ones
      {u"2.0.0.0", u"1.9.9.9", false},  // a lower first part loses whatever follows
      {u"1.2.3.0", u"1.3", true},
      {u"1.2.3.0", u"1.2", false},      // equal as far as the offered text goes
      {u"1.2.3.0", u"", false},         // no parts
      {u"1.2.3", u"1.2.3.1", true},     // the running version's missing part counts as 0
      {u"1.2.3.0", u"1.2.x.0", false},  // a part that is no number
      {u"1.2.3.0", u"1.2.-4.0", false},
      {u"1.2.3.0", u"1..3.0", false},   // an empty part is no number
      {u"1.2.3.0", u"1.2.99999999999999999999999", false},  // too large for any counter
      {u"1.2", u"1.2.0.0", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(IsNewerVersion(c.running, c.offered), c.newer)
        << CString(c.running).ToUtf8() << " -> " << CString(c.offered).ToUtf8();
}

}  // namespace
}  // namespace zelqo
