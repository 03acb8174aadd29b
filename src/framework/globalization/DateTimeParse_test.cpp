/*
 * Pins down exact-format date parsing by running texts through DateTimeParse::ParseExact,
 * TryParseExact and CDateTime::ParseExact and comparing the date, or the failure, with an expected
 * one. A shared fixture fixes today's date, so patterns that lack date parts still have one right
 * answer. Most tests go through the fixture's short helpers, which build the culture's format info
 * and wrap plain literals. Raising calls are checked by exception type and message key, while the
 * Try form is checked through the fields of the DateTimeResult it fills. The last test formats a
 * date and parses it back, tying the parser to DateTimeFormat.
 */
#include "framework/globalization/DateTimeParse.h"

#include <gtest/gtest.h>

#include "framework/globalization/CultureInfo.h"
#include "framework/globalization/DateTimeFormat.h"
#include "framework/globalization/internal/TestSupport.h"
#include "framework/system/CException.h"
#include "framework/testing/FixedClock.h"

namespace zelqo {
namespace {

using testing::ExpectRaises;
using testing::Utf8;

// Holds the fixed clock for the length of one test. Expected dates such as 2009-07-06 and
// 2009-01-17 below depend on it, so changing the clock's date means changing those rows too.
class DateTimeParseTest : public testing::GlobalizationTest {
 protected:
  static Ref<DateTimeFormatInfo> Info(int32_t lcid = 0x0409) { return MakeRef<CCultureInfo>(lcid)->GetDateTimeFormat(); }
  // Lets a failure's exception pass through to the caller, so the same helper serves both the
  // value checks and ExpectRaises.
  static CDateTime Parse(const char16_t* s, const char16_t* format, int32_t lcid = 0x0409, int32_t style = 0) {
    return DateTimeParse::ParseExact(CString(s), CString(format), Info(lcid), DateTimeStyles(style));
  }

 private:
  // Today is 2009-07-06.
  FixedClock Clock_{CDateTime::Create(2009, 7, 6, 12, 0, 0, 0), CTimeSpan::Zero()};
  // Must stay declared after Clock_: members are built in order and destroyed in reverse, so the
  // clock exists before it is installed and outlives the installation.
  ScopedClock Installed_{Clock_};
};

// Time parts left out mean midnight, and milliseconds default to 0.
CDateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
  return CDateTime::Create(y, mo, d, h, mi, s, ms);
}

// CDateTime::ParseExact reads the plain sortable form without the general parser: the same
// date and kind as the general parser's reading of the form spelled out, and the same failures.
TEST_F(DateTimeParseTest, SortableFormGivesWhatTheGeneralParserGives) {
  // The separators and the T are quoted, so they are matched as literal characters and not as
  // pattern letters or culture separators.
  const char16_t* spelledOut = u"yyyy'-'MM'-'dd'T'HH':'mm':'ss";
  // Valid edges (first and last year, a leap day) stand beside near misses: month 0 and 13, hour
  // 24, minute and second 60, year 0, stray spaces and a letter O in place of a zero.
  const char16_t* texts[] = {
      u"2010-05-17T08:30:00", u"0001-01-01T00:00:00", u"9999-12-31T23:59:59", u"2024-02-29T12:00:00",
      u"2023-02-29T12:00:00",  // no such day
      u"2010-13-01T00:00:00", u"2010-00-10T00:00:00", u"2010-04-31T00:00:00", u"2010-05-17T24:00:00",
      u"2010-05-17T08:60:00", u"2010-05-17T08:30:60", u"0000-05-17T08:30:00",
      u"2010-5-17T08:30:00",   // one digit
      u" 2010-05-17T08:30:00", u"2010-05-17T08:30:00 ", u"2010-05-17T08:30:00Z", u"2010-05-17T08:30:00.5",
      u"2010-05-17 08:30:00", u"2010/05/17T08:30:00", u"2O10-05-17T08:30:00",
      u"\u0662\u0660\u0661\u0660-05-17T08:30:00",  // Arabic-Indic digits
  };
  for (const char16_t* text : texts) {
    SCOPED_TRACE(Utf8(text));
    // Both stay default-constructed when their parse raises, so the tick and kind comparisons
    // below also hold for a text that both parsers reject.
    CDateTime general, fast;
    bool generalFailed = false, fastFailed = false;
    try {
      general = DateTimeParse::ParseExact(CString(text), CString(spelledOut), CDateTimeFormatInfo::InvariantInfo(),
                                          DateTimeStyles());
    } catch (const FormatException&) {
      generalFailed = true;
    }
    try {
      fast = CDateTime::ParseExact(CString(text), CString(u"s"), nullptr);
    } catch (const FormatException&) {
      fastFailed = true;
    }
    EXPECT_EQ(fastFailed, generalFailed);
    EXPECT_EQ(fast.Ticks(), general.Ticks());
    EXPECT_EQ(fast.Kind(), general.Kind());
    // The same text in UTF-8: read only when it is the plain form, then to the same date.
    CDateTime fromUtf8;
    // The size is counted in UTF-8 bytes: 10 for the date, 1 for the T and 8 for the time make 19.
    // Length alone is not enough, since 2023-02-29T12:00:00 also has 19 bytes but names no real
    // day.
    const bool plain = CDateTime::TryParsePlainSortable(Utf8(text), fromUtf8);
    EXPECT_EQ(plain, !generalFailed && Utf8(text).size() == 19);
    if (plain) {
      EXPECT_EQ(fromUtf8.Ticks(), general.Ticks());
      EXPECT_EQ(fromUtf8.Kind(), general.Kind());
    }
  }
}

// Rows with no date part take today's whole date, so 08:30 becomes 2009-07-06 08:30. Once some
// date part is given, a missing year still comes from the clock but a missing month or day becomes
// 1: 05/2010 gives 2010-05-01.
TEST_F(DateTimeParseTest, ParsesExactFormats) {
  const struct {
    const char16_t *text, *format;
    int32_t lcid;
    CDateTime expected;
  } cases[] = {
      {u"2010-05-17T08:30:00", u"s", 0x0413, At(2010, 5, 17, 8, 30)},
      {u"2010-5-17", u"yyyy-M-d", 0x0409, At(2010, 5, 17)},
      {u"2010-05-17", u"yyyy-M-d", 0x0409, At(2010, 5, 17)},
      {u"17.05.2010 08:30", u"dd.MM.yyyy HH:mm", 0x0407, At(2010, 5, 17, 8, 30)},
      {u"5/17/2010", u"d", 0x0409, At(2010, 5, 17)},
      {u"17-5-2010", u"d", 0x0413, At(2010, 5, 17)},
      {u"2010-05-17 08:30:00Z", u"u", 0x0409, At(2010, 5, 17, 8, 30)},
      {u"Mon, 17 May 2010 08:30:00 GMT", u"r", 0x0413, At(2010, 5, 17, 8, 30)},
      {u"08:30:00.5", u"HH:mm:ss.FFF", 0x0409, At(2009, 7, 6, 8, 30, 0, 500)},
      {u"08:30:00", u"HH:mm:ss.FFF", 0x0409, At(2009, 7, 6, 8, 30)},  // the optional fraction is absent
      {u"08:30:00.500", u"HH:mm:ss.fff", 0x0409, At(2009, 7, 6, 8, 30, 0, 500)},
      {u"8:30 PM", u"h:mm tt", 0x0409, At(2009, 7, 6, 20, 30)},
      {u"12:15 AM", u"h:mm tt", 0x0409, At(2009, 7, 6, 0, 15)},
      {u"12:15 pm", u"h:mm tt", 0x0409, At(2009, 7, 6, 12, 15)},
      {u"9:05", u"h:mm", 0x0409, At(2009, 7, 6, 9, 5)},  // no mark: morning
      {u"2010", u"yyyy", 0x0409, At(2010, 1, 1)},
      {u"05/2010", u"MM/yyyy", 0x0409, At(2010, 5, 1)},
      {u"17", u"dd", 0x0409, At(2009, 1, 17)},  // year from today, month 1
      {u"10", u"yy", 0x0409, At(2010, 1, 1)},
      {u"45", u"yy", 0x0409, At(1945, 1, 1)},
      {u"0033-01-02", u"yyyy-MM-dd", 0x0409, At(33, 1, 2)},  // years below 1000 stay where they are
      {u"'17'", u"\\'dd\\'", 0x0409, At(2009, 1, 17)},
      {u"17", u"''dd''", 0x0409, At(2009, 1, 17)},  // '' is an empty literal
      {u"on 17", u"'on' dd", 0x0409, At(2009, 1, 17)},
      {u"17 h", u"dd \\h", 0x0409, At(2009, 1, 17)},
      {u"17 May 2010", u"dd MMM yyyy", 0x0409, At(2010, 5, 17)},
      {u"17 MAART 2010", u"dd MMMM yyyy", 0x0413, At(2010, 3, 17)},
      {u"17 marca 2010", u"d MMMM yyyy", 0x0415, At(2010, 3, 17)},  // Polish genitive
      {u"Monday 17 May 2010", u"dddd d MMMM yyyy", 0x0409, At(2010, 5, 17)},
      {u"Mon 17 May 2010", u"ddd d MMM yyyy", 0x0409, At(2010, 5, 17)},
      {u"2010-05-17 08:30 +02:00", u"yyyy-MM-dd HH:mm zzz", 0x0409, At(2010, 5, 17, 8, 30)},
      {u"2010-05-17T08:30:00+0100", u"yyyy-MM-ddTHH:mm:ssK", 0x0409, At(2010, 5, 17, 8, 30)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Utf8(CString(c.format)));
    CDateTime d;
    // A row that raises ends the whole test here, so the rows after it do not run.
    ASSERT_NO_THROW(d = Parse(c.text, c.format, c.lcid)) << Utf8(CString(c.text));
    EXPECT_EQ(d.Ticks(), c.expected.Ticks()) << Utf8(CString(c.text));
    // Holds for the rows with Z, GMT or an offset as well: a zone in the text leaves the kind
    // unspecified.
    EXPECT_EQ(d.Kind(), DateKind::Unspecified);
  }
}

// The key tells where a parse stopped. Text that does not fit the pattern gives
// Format_BadDateTime, while 25:00 and 2010-02-30 fit it digit by digit and fail only as impossible
// values, giving Format_BadDateTimeCalendar. 17 May 2010 is a Monday, hence the day-of-week
// failure for Tue.
TEST_F(DateTimeParseTest, RejectsText) {
  const struct {
    const char16_t *text, *format;
    const char16_t* key;
  } cases[] = {
      {u"2010-05-17T08:30:00Z", u"s", u"Format_BadDateTime"},  // text left over
      {u"2010-5-17", u"yyyy-MM-dd", u"Format_BadDateTime"},   // MM needs two digits
      {u"25:00", u"HH:mm", u"Format_BadDateTimeCalendar"},
      {u"2010-02-30", u"yyyy-MM-dd", u"Format_BadDateTimeCalendar"},
      {u"17 18", u"d d", u"Format_RepeatDateTimePattern"},
      {u"08:30:00.5", u"HH:mm:ss.fff", u"Format_BadDateTime"},  // three digits required
      {u"08:30:00.5", u"HH:mm:ss.ffffffff", u"Format_BadDateTime"},
      {u"", u"yyyy", u"Format_BadDateTime"},
      {u"2010", u"", u"Format_BadFormatSpecifier"},
      {u"2010", u"'yyyy", u"Format_BadQuote"},
      {u"2010", u"x", u"Format_BadFormatSpecifier"},
      {u"2010", u"%", u"Format_BadFormatSpecifier"},
      {u"2010", u"yyyy\\", u"Format_BadFormatSpecifier"},
      {u"13:00 PM", u"h:mm tt", u"Format_BadDateTime"},
      {u"Tue 17 May 2010", u"ddd d MMM yyyy", u"Format_BadDayOfWeek"},
      {u"17 Mayo 2010", u"d MMMM yyyy", u"Format_BadDateTime"},
      {u"17 2010", u"d g yyyy", u"Format_BadDateTime"},  // no era names
      {u"2010.05.17", u"yyyy/MM/dd", u"Format_BadDateTime"},  // the separator must match
      {u"08:30 +15:00", u"HH:mm zzz", u"Format_BadDateTime"},
      {u"2010-05-17 ", u"yyyy-MM-dd", u"Format_BadDateTime"},
      // A digit run past int32's range, as long as the format asks for.
      {u"4232222222222222222220", u"yyyyyyyyyyyyyyyyyyyyyy", u"Format_BadDateTime"},
      {u"99999999999", u"HHHHHHHHHHH", u"Format_BadDateTime"},
  };
  for (const auto& c : cases)
    ExpectRaises<FormatException>([&] { Parse(c.text, c.format); }, c.key);
}

TEST_F(DateTimeParseTest, NullArguments) {
  auto dtfi = Info();
  // A default-constructed CString is null, which differs from empty: the empty text in RejectsText
  // raises FormatException instead.
  ExpectRaises<ArgumentNullException>(
      [&] { DateTimeParse::ParseExact(CString(), CString(u"yyyy"), dtfi, DateTimeStyles()); }, u"ArgumentNull");
  DateTimeResult result;
  result.Init();
  // Here the format is the null one, and the argument name in the result tells the two cases
  // apart.
  EXPECT_FALSE(DateTimeParse::TryParseExact(CString(u"2010"), CString(), dtfi, DateTimeStyles(), result));
  EXPECT_EQ(result.failure, ParseFailureKind::ArgumentNull);
  EXPECT_EQ(Utf8(result.failureArgumentName), "format");
}

TEST_F(DateTimeParseTest, TryParseReportsWithoutRaising) {
  DateTimeResult result;
  result.Init();
  EXPECT_FALSE(DateTimeParse::TryParseExact(CString(u"25:00"), CString(u"HH:mm"), Info(), DateTimeStyles(), result));
  EXPECT_EQ(result.failure, ParseFailureKind::FormatBadDateTimeCalendar);
  // The same key that ParseExact raises as its message for this text in RejectsText.
  EXPECT_EQ(Utf8(result.failureMessageID), "Format_BadDateTimeCalendar");
}

TEST_F(DateTimeParseTest, TimeOnlyTakesTodayOrTheFirstDay) {
  EXPECT_EQ(Parse(u"08:30", u"HH:mm"), At(2009, 7, 6, 8, 30));
  // With this style the missing date is 0001-01-01 and the clock is not used.
  EXPECT_EQ(Parse(u"08:30", u"HH:mm", 0x0409, DateTimeStyles::NoCurrentDateDefault), At(1, 1, 1, 8, 30));
}

TEST_F(DateTimeParseTest, WhiteSpaceStyles) {
  constexpr int32_t leading = DateTimeStyles::AllowLeadingWhite;
  constexpr int32_t trailing = DateTimeStyles::AllowTrailingWhite;
  constexpr int32_t inner = DateTimeStyles::AllowInnerWhite;
  EXPECT_EQ(Parse(u"  2010-05-17", u"yyyy-MM-dd", 0x0409, leading), At(2010, 5, 17));
  EXPECT_EQ(Parse(u"2010-05-17  ", u"yyyy-MM-dd", 0x0409, trailing), At(2010, 5, 17));
  // Blanks are accepted on either side of a separator, though the pattern has none.
  EXPECT_EQ(Parse(u"2010 - 05 -17", u"yyyy-MM-dd", 0x0409, inner), At(2010, 5, 17));
  // The style covers the pattern too: its trailing space needs no counterpart in the text.
  EXPECT_EQ(Parse(u"2010-05-17", u"yyyy-MM-dd ", 0x0409, trailing), At(2010, 5, 17));
  ExpectRaises<FormatException>([] { Parse(u" 2010-05-17", u"yyyy-MM-dd"); }, u"Format_BadDateTime");
}

TEST_F(DateTimeParseTest, ZonesAreRecordedButDoNotMoveTheDate) {
  DateTimeResult result;
  result.Init();
  ASSERT_TRUE(DateTimeParse::TryParseExact(CString(u"08:30 -05:30"), CString(u"HH:mm zzz"), Info(),
                                           DateTimeStyles(), result));
  // Both parts carry the sign: -05:30 is -330 minutes, whereas -5 hours with +30 minutes would be
  // -270.
  EXPECT_EQ(result.timeZoneOffset, CTimeSpan::Create(-5, -30, 0));
  EXPECT_NE(result.flags & ParseFlags::TimeZoneUsed, 0);
  // A fresh result clears the flags and offset of the first parse, so the checks below see only
  // what the Z produced.
  result = DateTimeResult();
  result.Init();
  ASSERT_TRUE(DateTimeParse::TryParseExact(CString(u"08:30Z"), CString(u"HH:mmK"), Info(), DateTimeStyles(), result));
  EXPECT_NE(result.flags & ParseFlags::TimeZoneUtc, 0);
  EXPECT_EQ(result.parsedDate, At(2009, 7, 6, 8, 30));
}

TEST_F(DateTimeParseTest, CDateTimeParseExactTakesTheProvidersFormatInfo) {
  EXPECT_EQ(CDateTime::ParseExact(CString(u"2010-05-17T08:30:00"), CString(u"s"), nullptr), At(2010, 5, 17, 8, 30));
  EXPECT_EQ(CDateTime::ParseExact(CString(u"17-5-2010"), CString(u"d"), MakeRef<CCultureInfo>(0x0413)),
            At(2010, 5, 17));
  // The same text and format succeed just above with a culture passed in, so the provider is what
  // decides how d is read.
  ExpectRaises<FormatException>([] { CDateTime::ParseExact(CString(u"17-5-2010"), CString(u"d"), nullptr); },
                                u"Format_BadDateTime");
}

TEST_F(DateTimeParseTest, RoundTripsFormattedDates) {
  // Whole seconds, because a fraction would be lost in formats such as s. Day and month differ, so
  // swapping them would show, and hour 14 needs its PM mark to survive a 12-hour pattern.
  const CDateTime d = At(2010, 3, 5, 14, 7, 9);
  for (int32_t lcid : {0x0409, 0x0809, 0x0413, 0x0407, 0x040C}) {
    auto dtfi = Info(lcid);
    for (const char16_t* format : {u"G", u"s", u"u", u"dddd d MMMM yyyy HH:mm:ss", u"F"}) {
      CString text = DateTimeFormat::Format(d, CString(format), dtfi);
      EXPECT_EQ(DateTimeParse::ParseExact(text, CString(format), dtfi, DateTimeStyles()), d)
          << lcid << " " << Utf8(text);
    }
  }
}

}  // namespace
}  // namespace zelqo
