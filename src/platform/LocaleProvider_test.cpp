/*
 * Checks LocaleProvider against literal expected values, both for the cultures of its built-in
 * table and for others that ICU answers. Value lookups that should succeed mostly go through Info,
 * which records a failure when there is no value; lookups that should fail call the provider
 * directly and compare with nullopt. The user's culture is process-wide state, set through an
 * override or the POSIX variables, so the tests that change it put the earlier state back. The
 * environment test also needs to start with no override in force.
 */
#include "platform/LocaleProvider.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

namespace zelqo {
namespace {

namespace T = LocaleType;

constexpr uint32_t kInvariant = 0x007F;
constexpr uint32_t kEnUS = 0x0409;
// The low ten bits of an LCID hold the language and the bits above them the country variant:
// 0x0409 and 0x0809 are both language 0x09, with variants 1 and 2.
constexpr uint32_t kEnGB = 0x0809;
constexpr uint32_t kNlNL = 0x0413;
constexpr uint32_t kDeDE = 0x0407;
constexpr uint32_t kFrFR = 0x040C;
constexpr uint32_t kPlPL = 0x0415;  // outside the built-in table: ICU answers
constexpr uint32_t kThTH = 0x041E;  // Thai: Buddhist calendar by default

// Uses EXPECT because gtest's ASSERT macros work only in functions returning void. The placeholder
// lets the caller's comparison run and fail visibly instead of reading an empty optional. An empty
// string passes as a value, which the cultures without an AM text rely on.
std::u16string Info(uint32_t lcid, uint32_t type) {
  auto v = LocaleProvider::GetLocaleInfo(lcid, type);
  EXPECT_TRUE(v.has_value()) << std::hex << "lcid " << lcid << " type " << type;
  return v.value_or(u"<none>");
}

TEST(LocaleProvider, BuiltInCulturesAnswerWindowsValues) {
  const struct {
    uint32_t lcid;
    std::u16string name, shortDate, longDate, timeFormat, yearMonth, dateSep, am, decimal;
  } cases[] = {
      {kInvariant, u"", u"MM/dd/yyyy", u"dddd, dd MMMM yyyy", u"HH:mm:ss", u"yyyy MMMM", u"/", u"AM", u"."},
      {kEnUS, u"en-US", u"M/d/yyyy", u"dddd, MMMM d, yyyy", u"h:mm:ss tt", u"MMMM yyyy", u"/", u"AM", u"."},
      {kEnGB, u"en-GB", u"dd/MM/yyyy", u"dd MMMM yyyy", u"HH:mm:ss", u"MMMM yyyy", u"/", u"AM", u"."},
      {kNlNL, u"nl-NL", u"d-M-yyyy", u"dddd d MMMM yyyy", u"HH:mm:ss", u"MMMM yyyy", u"-", u"a.m.", u","},
      {kDeDE, u"de-DE", u"dd.MM.yyyy", u"dddd, d. MMMM yyyy", u"HH:mm:ss", u"MMMM yyyy", u".", u"", u","},
      {kFrFR, u"fr-FR", u"dd/MM/yyyy", u"dddd d MMMM yyyy", u"HH:mm:ss", u"MMMM yyyy", u"/", u"", u","},
  };
  for (const auto& c : cases) {
    // The trace prints the LCID in decimal, so a failure in the nl-NL row shows 1043 for 0x0413,
    // while the message from Info shows it in hex.
    SCOPED_TRACE(c.lcid);
    EXPECT_EQ(Info(c.lcid, T::SNAME), c.name);
    EXPECT_EQ(Info(c.lcid, T::SSHORTDATE), c.shortDate);
    EXPECT_EQ(Info(c.lcid, T::SLONGDATE), c.longDate);
    EXPECT_EQ(Info(c.lcid, T::STIMEFORMAT), c.timeFormat);
    EXPECT_EQ(Info(c.lcid, T::SYEARMONTH), c.yearMonth);
    EXPECT_EQ(Info(c.lcid, T::SDATE), c.dateSep);
    EXPECT_EQ(Info(c.lcid, T::STIME), u":");
    EXPECT_EQ(Info(c.lcid, T::S1159), c.am);
    EXPECT_EQ(Info(c.lcid, T::SDECIMAL), c.decimal);
    EXPECT_EQ(Info(c.lcid, T::ICALENDARTYPE), u"1");
  }
  EXPECT_EQ(Info(kEnUS, T::STHOUSAND), u",");
  EXPECT_EQ(Info(kDeDE, T::STHOUSAND), u".");
}

TEST(LocaleProvider, IsoNamesBuildTheCultureName) {
  EXPECT_EQ(Info(kNlNL, T::SISO639LANGNAME), u"nl");
  EXPECT_EQ(Info(kNlNL, T::SISO3166CTRYNAME), u"NL");
  EXPECT_EQ(Info(kEnGB, T::SISO3166CTRYNAME), u"GB");
  // The invariant culture has a language code although its SNAME is empty, so its name is not the
  // language and country codes joined as "nl" and "NL" are.
  EXPECT_EQ(Info(kInvariant, T::SISO639LANGNAME), u"iv");
}

TEST(LocaleProvider, DayNamesRunMondayToSunday) {
  EXPECT_EQ(Info(kEnUS, T::SDAYNAME1), u"Monday");
  EXPECT_EQ(Info(kEnUS, T::SDAYNAME7), u"Sunday");
  EXPECT_EQ(Info(kNlNL, T::SABBREVDAYNAME1), u"ma");
  EXPECT_EQ(Info(kNlNL, T::SABBREVDAYNAME7), u"zo");
  // Day types are consecutive, so adding 4 to Monday's gives the fifth day, Friday.
  EXPECT_EQ(Info(kDeDE, T::SDAYNAME1 + 4), u"Freitag");
}

TEST(LocaleProvider, ThirteenthMonthIsEmptyForGregorianLocales) {
  EXPECT_EQ(Info(kNlNL, T::SMONTHNAME1), u"januari");
  EXPECT_EQ(Info(kNlNL, T::SMONTHNAME12), u"december");
  EXPECT_EQ(Info(kNlNL, T::SABBREVMONTHNAME1 + 2), u"mrt");
  // The thirteenth month has a number apart from the other twelve: SMONTHNAME1 + 12 is 0x44, which
  // is SABBREVMONTHNAME1. The answer must be an empty string, not nullopt, since Info fails on a
  // missing value.
  EXPECT_EQ(Info(kNlNL, T::SMONTHNAME13), u"");
  EXPECT_EQ(Info(kFrFR, T::SABBREVMONTHNAME13), u"");
  EXPECT_EQ(Info(kDeDE, T::SMONTHNAME1 + 2), u"M\u00e4rz");
}

// The first day of the week counts from Monday as 0, so Sunday is 6, unlike the day name types,
// which count from 1. A text type such as SSHORTDATE has no number and gives nullopt.
TEST(LocaleProvider, NumbersAnswerWithOrWithoutTheNumberFlag) {
  EXPECT_EQ(LocaleProvider::GetLocaleNumber(kEnUS, T::IFIRSTDAYOFWEEK | T::ReturnNumber), 6);  // Sunday
  EXPECT_EQ(LocaleProvider::GetLocaleNumber(kNlNL, T::IFIRSTDAYOFWEEK), 0);                     // Monday
  EXPECT_EQ(LocaleProvider::GetLocaleNumber(kDeDE, T::IFIRSTWEEKOFYEAR), 2);  // first four-day week
  EXPECT_EQ(LocaleProvider::GetLocaleNumber(kEnUS, T::ICALENDARTYPE | T::NoUserOverride), 1);
  EXPECT_EQ(LocaleProvider::GetLocaleNumber(kEnUS, T::SSHORTDATE), std::nullopt);
  EXPECT_EQ(Info(kEnUS, T::IFIRSTDAYOFWEEK), u"6");
}

TEST(LocaleProvider, NoUserOverrideFlagReadsTheSameValues) {
  EXPECT_EQ(Info(kDeDE, T::SSHORTDATE | T::NoUserOverride), u"dd.MM.yyyy");
}

TEST(LocaleProvider, UnknownLocalesAndValueTypesFail) {
  // LCIDFromLocaleName returns 0 for a name it does not know, so 0 must not answer as a culture
  // here.
  EXPECT_EQ(LocaleProvider::GetLocaleInfo(0x0000, T::SNAME), std::nullopt);
  EXPECT_EQ(LocaleProvider::GetLocaleInfo(0x0C00, T::SNAME), std::nullopt);   // no primary language
  EXPECT_EQ(LocaleProvider::GetLocaleInfo(0x0013, T::SNAME), std::nullopt);   // neutral Dutch: no country
  // The sort id takes bits 16 to 19; this value also sets bits 20 to 22.
  EXPECT_EQ(LocaleProvider::GetLocaleInfo(0x7FFFFF, T::SNAME), std::nullopt); // bits beyond the sort id
  EXPECT_EQ(LocaleProvider::GetLocaleInfo(kEnUS, 0x0FFF), std::nullopt);
}

TEST(LocaleProvider, SortIdDoesNotChangeTheValues) {
  // 0x00010407 is German with the phone-book sort order.
  EXPECT_EQ(Info(0x00010407, T::SSHORTDATE), u"dd.MM.yyyy");
}

TEST(LocaleProvider, IcuSuppliesCulturesOutsideTheTable) {
  EXPECT_EQ(Info(kPlPL, T::SNAME), u"pl-PL");
  EXPECT_EQ(Info(kPlPL, T::SISO3166CTRYNAME), u"PL");
  EXPECT_EQ(Info(kPlPL, T::SMONTHNAME1), u"stycze\u0144");
  EXPECT_EQ(Info(kPlPL, T::SDAYNAME1), u"poniedzia\u0142ek");
  EXPECT_EQ(Info(kPlPL, T::SMONTHNAME13), u"");
  EXPECT_EQ(Info(kPlPL, T::SDECIMAL), u",");
  EXPECT_EQ(LocaleProvider::GetLocaleNumber(kPlPL, T::IFIRSTDAYOFWEEK), 0);
  // ICU patterns arrive in Windows picture syntax: four-digit years, no LDML letters.
  std::u16string shortDate = Info(kPlPL, T::SSHORTDATE);
  // Only parts of the ICU patterns are compared, so a different field order or separator in the
  // locale data does not fail the test.
  EXPECT_NE(shortDate.find(u"yyyy"), std::u16string::npos) << std::string(shortDate.begin(), shortDate.end());
  // LDML writes weekdays with E or c and standalone months with L, where Windows pictures use d
  // and M, so one of these letters would show an unconverted pattern.
  EXPECT_EQ(shortDate.find_first_of(u"GLEacu"), std::u16string::npos);
  std::u16string longDate = Info(kPlPL, T::SLONGDATE);
  EXPECT_NE(longDate.find(u"dddd"), std::u16string::npos);
  EXPECT_NE(longDate.find(u"MMMM"), std::u16string::npos);
}

TEST(LocaleProvider, NonGregorianDefaultCalendarIsReported) {
  EXPECT_EQ(LocaleProvider::GetLocaleNumber(kThTH, T::ICALENDARTYPE), 7);  // Windows' Thai calendar
}

// The rows cover padding (dd gives 05), short years (y gives 5 for 2005, yy gives 10 for 2010),
// adjacent fields without a separator, and quoted text, whose letters d and y must be copied
// rather than read as fields.
TEST(LocaleProvider, DatePicturesFormatNamesAndNumbers) {
  const struct {
    uint32_t lcid;
    int y, m, d;
    std::u16string picture, expected;
  } cases[] = {
      {kEnUS, 2010, 1, 1, u"dddd, MMMM d, yyyy", u"Friday, January 1, 2010"},
      {kNlNL, 2010, 3, 5, u"ddd dd MMM yy", u"vr 05 mrt 10"},
      {kDeDE, 2009, 12, 1, u"ddMMMM", u"01Dezember"},
      {kEnUS, 2005, 7, 4, u"y M", u"5 7"},
      {kEnUS, 2010, 1, 1, u"'day' d", u"day 1"},
      // Polish takes the genitive beside a day number only.
      {kPlPL, 2009, 1, 1, u"ddMMMM", u"01stycznia"},
      {kPlPL, 2009, 1, 1, u"MMMM", u"stycze\u0144"},
  };
  for (const auto& c : cases) {
    auto text = LocaleProvider::GetDateFormat(c.lcid, c.y, c.m, c.d, c.picture);
    // Fatal, because the next line dereferences the optional; the remaining rows are then not run.
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, c.expected) << std::string(c.picture.begin(), c.picture.end());
  }
}

TEST(LocaleProvider, DatePicturesRejectImpossibleDates) {
  EXPECT_EQ(LocaleProvider::GetDateFormat(kEnUS, 2010, 2, 29, u"d"), std::nullopt);
  EXPECT_EQ(LocaleProvider::GetDateFormat(kEnUS, 2010, 13, 1, u"d"), std::nullopt);
  // The date is valid here, so the unknown LCID alone causes the failure.
  EXPECT_EQ(LocaleProvider::GetDateFormat(0, 2010, 1, 1, u"d"), std::nullopt);
  EXPECT_TRUE(LocaleProvider::GetDateFormat(kEnUS, 2008, 2, 29, u"d").has_value());
}

// The encoding after the dot and the modifier after the at sign do not affect the result, and both
// separators are accepted. A bare "fr" gives the full 0x040C, not the neutral 0x000C, since
// neutral LCIDs have no data.
TEST(LocaleProvider, LocaleNamesMapToLcids) {
  const struct {
    const char* name;
    uint32_t lcid;
  } cases[] = {
      {"nl_NL.UTF-8", kNlNL}, {"de_DE@euro", kDeDE}, {"en-GB", kEnGB},  {"en_US", kEnUS},
      {"fr", kFrFR},          {"pl_PL.UTF-8", kPlPL}, {"C", 0},         {"C.UTF-8", 0},
      {"POSIX", 0},           {"", 0},               {"xx_YY", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(LocaleProvider::LCIDFromLocaleName(c.name), c.lcid) << c.name;
}

TEST(LocaleProvider, IcuNamesForCollation) {
  EXPECT_EQ(LocaleProvider::IcuLocaleName(kNlNL), "nl-NL");
  EXPECT_EQ(LocaleProvider::IcuLocaleName(kInvariant), "");
  EXPECT_EQ(LocaleProvider::IcuLocaleName(0), "");
}

TEST(LocaleProvider, OverrideChoosesTheUserCultureAndIsRestored) {
  auto before = LocaleProvider::UserLocaleOverride();
  {
    // The object needs a name: an unnamed temporary would restore the previous culture at the end
    // of this statement.
    ScopedUserLocale dutch(kNlNL);
    EXPECT_EQ(LocaleProvider::UserDefaultLCID(), kNlNL);
    EXPECT_EQ(LocaleProvider::UserDefaultUILanguage(), kNlNL);
    EXPECT_EQ(Info(LocaleId::UserDefault, T::SSHORTDATE), u"d-M-yyyy");
    {
      ScopedUserLocale german(kDeDE);
      EXPECT_EQ(LocaleProvider::UserDefaultLCID(), kDeDE);
    }
    // The inner scope must bring back Dutch, the value it found, rather than clear the override.
    EXPECT_EQ(LocaleProvider::UserDefaultLCID(), kNlNL);
  }
  EXPECT_EQ(LocaleProvider::UserLocaleOverride(), before);
}

// Sets the POSIX locale variables to fixed values for one test and restores them after.
class LocaleEnvironment : public ::testing::Test {
 protected:
  static constexpr const char* kVars[] = {"LC_ALL", "LC_TIME", "LC_MESSAGES", "LANG"};

  // The value is copied into a string before unsetenv, which may invalidate the pointer from
  // getenv. A variable that was not set gets no entry, which keeps it distinct from one set to an
  // empty text.
  void SetUp() override {
    for (const char* v : kVars) {
      if (const char* value = std::getenv(v)) Saved_[v] = value;
      unsetenv(v);
    }
  }
  // gtest calls this even when an ASSERT ends the test body early, so the variables are restored
  // then too.
  void TearDown() override {
    for (const char* v : kVars) {
      auto it = Saved_.find(v);
      if (it == Saved_.end()) unsetenv(v);
      else setenv(v, it->second.c_str(), 1);
    }
  }

 private:
  std::map<std::string, std::string> Saved_;
};

TEST_F(LocaleEnvironment, UserCultureFollowsPosixPrecedence) {
  // An override takes the place of the variables, so with one in force the checks below would say
  // nothing about them.
  ASSERT_FALSE(LocaleProvider::UserLocaleOverride().has_value());
  EXPECT_EQ(LocaleProvider::UserDefaultLCID(), kEnUS);  // nothing set
  setenv("LANG", "fr_FR.UTF-8", 1);
  EXPECT_EQ(LocaleProvider::UserDefaultLCID(), kFrFR);
  EXPECT_EQ(LocaleProvider::SystemDefaultUILanguage(), kFrFR);
  // LANG stays French from here on, so each result shows the more specific variable winning:
  // LC_TIME for formatting, LC_MESSAGES for texts.
  setenv("LC_TIME", "nl_NL.UTF-8", 1);
  setenv("LC_MESSAGES", "de_DE.UTF-8", 1);
  EXPECT_EQ(LocaleProvider::UserDefaultLCID(), kNlNL);
  EXPECT_EQ(LocaleProvider::UserDefaultUILanguage(), kDeDE);
  setenv("LC_ALL", "en_GB.UTF-8", 1);
  EXPECT_EQ(LocaleProvider::UserDefaultLCID(), kEnGB);
  EXPECT_EQ(LocaleProvider::UserDefaultUILanguage(), kEnGB);
  // LC_TIME still names Dutch, so en-US shows that a name without a locale in LC_ALL leads to the
  // default, not to the next variable.
  setenv("LC_ALL", "C.UTF-8", 1);
  EXPECT_EQ(LocaleProvider::UserDefaultLCID(), kEnUS);  // the first variable set decides
}

}  // namespace
}  // namespace zelqo
