/*
 * Checks the reading of date and time text with the settings of three locales, the refusal of
 * malformed text, and the route through CDateTime::Parse. The fixture fixes today's date, because
 * text without a year takes the current one.
 */
#include "framework/globalization/DateTimeConversion.h"

#include <gtest/gtest.h>

#include "framework/globalization/CultureInfo.h"
#include "framework/globalization/internal/TestSupport.h"
#include "framework/system/Exception.h"
#include "framework/testing/FixedClock.h"

namespace zelqo {
namespace {

using testing::ExpectRaises;
using testing::Utf8;

// Clock_ must stay declared before Installed_, which is built from it: members are built in order
// of declaration and destroyed in reverse.
class DateTimeConversionTest : public testing::GlobalizationTest {
 private:
  // Today is 2009-07-06.
  FixedClock Clock_{CDateTime::Create(2009, 7, 6, 12, 0, 0, 0), CTimeSpan::Zero()};
  ScopedClock Installed_{Clock_};
};

CDateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
  return CDateTime::Create(y, mo, d, h, mi, s, ms);
}

// The years 10 and 45 fall on either side of the two-digit window, giving 2010 and 1945.
TEST_F(DateTimeConversionTest, ReadsTheUsersDateAndTimeText) {
  const struct {
    int32_t lcid;
    const char16_t* text;
    CDateTime expected;
  } cases[] = {
      {0x0409, u"3/5/2010", At(2010, 3, 5)},
      {0x0409, u"3/5/2010 2:07 PM", At(2010, 3, 5, 14, 7)},
      {0x0409, u"3/5/2010 12:07:09 am", At(2010, 3, 5, 0, 7, 9)},
      {0x0409, u" 3/5/10 ", At(2010, 3, 5)},
      {0x0409, u"3/5/45", At(1945, 3, 5)},
      {0x0409, u"3/5", At(2009, 3, 5)},  // this year
      {0x0413, u"5-3-2010 14:07", At(2010, 3, 5, 14, 7)},
      {0x0407, u"05.03.2010 14:07:09", At(2010, 3, 5, 14, 7, 9)},
      {0x0407, u"14:07:09.5", At(1899, 12, 30, 14, 7, 9, 500)},  // a time alone
      {0x0409, u"2 PM", At(1899, 12, 30, 14)},
  };
  for (const auto& c : cases) {
    CDateTime d;
    EXPECT_TRUE(DateTimeConversion::TryStrToDateTime(CString(c.text), MakeRef<CCultureInfo>(c.lcid)->GetDateTimeFormat(), d))
        << Utf8(CString(c.text));
    EXPECT_EQ(d, c.expected) << Utf8(CString(c.text));
  }
}

// Covers a wrong separator, a lone number, trailing text, a day the month lacks, hours out of
// range and a number with too many digits.
TEST_F(DateTimeConversionTest, RejectsOtherText) {
  auto dtfi = MakeRef<CCultureInfo>(0x0409)->GetDateTimeFormat();
  for (const char16_t* text : {u"", u"2010-05-17", u"3", u"3/5/2010 x", u"2/30/2010", u"25:00", u"13:00 PM",
                               u"3/5/2010 14", u"12345/5/2010"}) {
    CDateTime d;
    EXPECT_FALSE(DateTimeConversion::TryStrToDateTime(CString(text), dtfi, d)) << Utf8(CString(text));
  }
}

// The dotted date fails because the current culture here separates dates with a slash.
TEST_F(DateTimeConversionTest, CDateTimeParseUsesTheCurrentCulture) {
  EXPECT_EQ(CDateTime::Parse(CString(u"3/5/2010 2:07 PM")), At(2010, 3, 5, 14, 7));
  ExpectRaises<EConvertError>([] { CDateTime::Parse(CString(u"5.3.2010")); },
                              u"'5.3.2010' is not a valid date and time");
}

}  // namespace
}  // namespace zelqo
