/*
 * Checks the ICU comparer's strengths and locale orders, the choice of locale from the
 * environment, the replacement of the process-wide comparer, and case mapping in place. The
 * comparison tests make their own comparers, while the environment and replacement tests change
 * process-wide state and set it again before they end.
 */
#include "platform/CultureCompare.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/CaseMapping.h"

namespace zelqo::platform {
namespace {

// Passes the views' lengths explicitly, since Compare takes counted text and not terminated
// strings.
int Cmp(const ICultureCompare& c, std::u16string_view a, std::u16string_view b, bool ic = false) {
  return c.Compare(a.data(), static_cast<int32_t>(a.size()), b.data(),
                   static_cast<int32_t>(b.size()), ic);
}

TEST(CultureCompare, CaseSensitiveByDefaultAndIgnoreCaseOnRequest) {
  auto c = MakeIcuCultureCompare("en_US");
  EXPECT_NE(Cmp(*c, u"a", u"A"), 0);
  EXPECT_EQ(Cmp(*c, u"a", u"A", true), 0);
  // Ignoring case still tells accents apart.
  EXPECT_NE(Cmp(*c, u"e", u"\u00e9", true), 0);
}

TEST(CultureCompare, LinguisticOrderNotCodeUnits) {
  auto c = MakeIcuCultureCompare("en_US");
  // Code units would put "B" (0x42) before "a" (0x61).
  EXPECT_EQ(Cmp(*c, u"a", u"B"), -1);
  EXPECT_EQ(Cmp(*c, u"B", u"a"), 1);
  // An accented letter sorts next to its base letter, not after "z".
  EXPECT_EQ(Cmp(*c, u"\u00e9", u"f"), -1);
}

TEST(CultureCompare, DecomposedAccentEqualsPrecomposed) {
  auto c = MakeIcuCultureCompare("en_US");
  // One side is two code units and the other one, so the identical-text shortcut cannot answer;
  // the collator's normalization does.
  EXPECT_EQ(Cmp(*c, u"e\u0301", u"\u00e9"), 0);
}

TEST(CultureCompare, LocaleChangesTheOrder) {
  // Swedish sorts "ä" after "z"; German sorts it with "a".
  auto sv = MakeIcuCultureCompare("sv_SE");
  auto de = MakeIcuCultureCompare("de_DE");
  EXPECT_EQ(Cmp(*sv, u"\u00e4", u"z"), 1);
  EXPECT_EQ(Cmp(*de, u"\u00e4", u"z"), -1);
}

TEST(CultureCompare, LocaleNameFromEnvironmentStripsEncoding) {
  const char* saved[3];
  const char* vars[3] = {"LC_ALL", "LC_COLLATE", "LANG"};
  std::string keep[3];
  for (int i = 0; i < 3; ++i) {
    saved[i] = std::getenv(vars[i]);
    // The text is copied because the pointer from getenv may not survive the setenv and unsetenv
    // calls; saved[i] then only tells whether the variable was set.
    if (saved[i]) keep[i] = saved[i];
    unsetenv(vars[i]);
  }
  EXPECT_EQ(LocaleNameFromEnvironment(), "en_US");
  // Variables are set from the lowest priority to the highest, so each expectation shows the new
  // one overriding those set before it.
  setenv("LANG", "nl_NL.UTF-8", 1);
  EXPECT_EQ(LocaleNameFromEnvironment(), "nl_NL");
  setenv("LC_COLLATE", "de_DE@euro", 1);
  EXPECT_EQ(LocaleNameFromEnvironment(), "de_DE");
  setenv("LC_ALL", "C", 1);
  EXPECT_EQ(LocaleNameFromEnvironment(), "en_US");
  for (int i = 0; i < 3; ++i) {
    if (saved[i])
      setenv(vars[i], keep[i].c_str(), 1);
    else
      unsetenv(vars[i]);
  }
}

TEST(CultureCompare, ReplacingTheCurrentComparerKeepsOldReferencesAlive) {
  SetCurrentCultureCompare(MakeIcuCultureCompare("sv_SE"));
  const ICultureCompare& before = CurrentCultureCompare();
  SetCurrentCultureCompare(MakeIcuCultureCompare("de_DE"));
  EXPECT_EQ(before.LocaleName(), "sv_SE");
  EXPECT_EQ(CurrentCultureCompare().LocaleName(), "de_DE");
  // Leaves an en_US comparer current for tests that run later in the same process.
  SetCurrentCultureCompare(MakeIcuCultureCompare("en_US"));
}

TEST(CaseMapping, KeepsTheLength) {
  // The sharp s would need two letters in upper case, and the last character is a surrogate pair
  // without a case mapping, so both must come through unchanged.
  std::u16string s = u"stra\u00dfe \u00e9t\u00e9 \U0001D41A";
  ToUpperInPlace(s.data(), static_cast<int32_t>(s.size()));
  EXPECT_EQ(s, u"STRA\u00dfE \u00c9T\u00c9 \U0001D41A");
  ToLowerInPlace(s.data(), static_cast<int32_t>(s.size()));
  EXPECT_EQ(s, u"stra\u00dfe \u00e9t\u00e9 \U0001D41A");
}

}  // namespace
}  // namespace zelqo::platform
