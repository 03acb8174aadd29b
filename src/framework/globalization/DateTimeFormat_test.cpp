/*
 * Checks the text that date formatting produces for custom patterns, one-letter standard formats,
 * offsets, genitive month names and eras, and the exceptions for bad formats. Tests go through the
 * fixture's helper, or call the formatter directly when they need a null format, an explicit
 * offset or the same format info twice. A fixed clock replaces the machine's, which settles the
 * zone of local dates.
 */
#include "framework/globalization/DateTimeFormat.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "framework/globalization/CultureInfo.h"
#include "framework/globalization/Globalization.h"
#include "framework/globalization/internal/TestSupport.h"
#include "framework/system/CException.h"
#include "framework/testing/FixedClock.h"

namespace zelqo {
namespace {

using testing::ExpectRaises;
using testing::Utf8;

class DateTimeFormatTest : public testing::GlobalizationTest {
 protected:
  static CString Format(const CDateTime& d, const char16_t* format, int32_t lcid = 0x0409) {
    return DateTimeFormat::Format(d, CString(format), MakeRef<CCultureInfo>(lcid)->GetDateTimeFormat());
  }

 private:
  // One hour east of Greenwich at every date, so that "z" and "K" never read the machine's zone.
  FixedClock Clock_{CDateTime::Create(2009, 7, 6, 12, 0, 0, 0), CTimeSpan::Create(1, 0, 0)};
  // Clock_ has to be declared before this member: the scope object refers to it, so the clock must
  // be built first and destroyed last.
  ScopedClock Installed_{Clock_};
};

CDateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
  return CDateTime::Create(y, mo, d, h, mi, s, ms);
}

// With 50 milliseconds "fff" gives 050, and "FFF" drops the trailing zero to leave 05. In 'it''s'
// the middle quotes close one run and open the next, so the text is "its" with no quote in it.
TEST_F(DateTimeFormatTest, CustomPatterns) {
  const struct {
    CDateTime date;
    const char16_t* format;
    const char* expected;
  } cases[] = {
      {At(2010, 3, 5, 14, 7, 9), u"yyyy-MM-dd HH:mm:ss", "2010-03-05 14:07:09"},
      {At(2010, 3, 5, 0, 30), u"%h", "12"},  // one letter alone would be a standard format
      {At(2010, 3, 5, 13, 5), u"hh", "01"},
      {At(2010, 3, 5, 9), u"%H", "9"},
      {At(2010, 3, 5, 9), u"HH", "09"},
      {At(2010, 3, 5, 9), u"HHH", "09"},  // at most two digits of padding
      {At(2010, 3, 5, 12, 0, 0, 50), u"fff", "050"},
      {At(2010, 3, 5, 12, 0, 0, 50), u"FFF", "05"},
      {At(2010, 3, 5, 12, 0, 0, 50), u"ffff", "0500"},
      {At(2010, 3, 5, 12, 0, 7), u"ss.FFF", "07"},  // a whole second drops the point
      {At(2010, 3, 5, 12, 0, 7, 500), u"ss.FFF", "07.5"},
      {At(2005, 3, 5), u"yy", "05"},
      {At(2005, 3, 5), u"%y", "5"},
      {At(33, 3, 5), u"yyyy", "0033"},
      {At(2010, 3, 5), u"yyyyy", "02010"},
      {At(2010, 3, 5), u"%d", "5"},
      {At(2010, 3, 5), u"%M", "3"},
      {At(2010, 3, 5), u"ddd dddd", "Fri Friday"},
      {At(2010, 3, 5), u"MMM MMMM", "Mar March"},
      {At(2010, 3, 5), u"'at' d", "at 5"},
      {At(2010, 3, 5), u"\"d\" d", "d 5"},
      {At(2010, 3, 5, 9), u"\\h h", "h 9"},
      {At(2010, 3, 5, 9), u"'it''s' h", "its 9"},
      {At(2010, 3, 5), u"d/M/yyyy", "5/3/2010"},
      {At(2010, 3, 5, 9, 15), u"tt t", "AM A"},
      {At(2010, 3, 5, 21, 15), u"h:mm tt", "9:15 PM"},
      {At(2010, 3, 5), u"M'/'d", "3/5"},
  };
  for (const auto& c : cases) EXPECT_EQ(Utf8(Format(c.date, c.format)), c.expected) << Utf8(CString(c.format));
}

// The date has different day and month numbers and an hour past noon, so swapped fields or a wrong
// clock show up. The formats "s", "u" and "r" are checked to ignore the culture: German still
// gives "Fri, 05 Mar". An empty format gives the short date and long time, the same as "G".
TEST_F(DateTimeFormatTest, StandardFormats) {
  const CDateTime d = At(2010, 3, 5, 14, 7, 9);
  const struct {
    const char16_t* format;
    int32_t lcid;
    const char* expected;
  } cases[] = {
      {u"s", 0x0413, "2010-03-05T14:07:09"},
      {u"u", 0x0413, "2010-03-05 14:07:09Z"},  // no conversion of an unspecified date
      {u"r", 0x0407, "Fri, 05 Mar 2010 14:07:09 GMT"},
      {u"o", 0x0409, "2010-03-05T14:07:09.0000000"},
      {u"d", 0x0409, "3/5/2010"},
      {u"d", 0x0413, "5-3-2010"},
      {u"d", 0x0407, "05.03.2010"},
      {u"D", 0x0409, "Friday, March 5, 2010"},
      {u"D", 0x0413, "vrijdag 5 maart 2010"},
      {u"f", 0x0413, "vrijdag 5 maart 2010 14:07"},
      {u"F", 0x0407, "Freitag, 5. M\xc3\xa4rz 2010 14:07:09"},
      {u"g", 0x0809, "05/03/2010 14:07"},
      {u"G", 0x0409, "3/5/2010 2:07:09 PM"},
      {u"t", 0x0409, "14:07"},
      {u"T", 0x0409, "2:07:09 PM"},
      {u"m", 0x040C, "05 mars"},
      {u"M", 0x0409, "05 March"},
      {u"y", 0x0413, "maart 2010"},
      {u"Y", 0x0409, "March 2010"},
      {u"", 0x0413, "5-3-2010 14:07:09"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Utf8(Format(d, c.format, c.lcid)), c.expected) << Utf8(CString(c.format)) << " " << c.lcid;
}

TEST_F(DateTimeFormatTest, NullFormatIsTheGeneralPattern) {
  auto dtfi = MakeRef<CCultureInfo>(0x0407)->GetDateTimeFormat();
  EXPECT_EQ(Utf8(DateTimeFormat::Format(At(2010, 3, 5, 14, 7, 9), CString(), dtfi)), "05.03.2010 14:07:09");
}

// The suffix depends on the kind of date: nothing when unspecified, Z for UTC, and the offset for
// local, which the fixed clock makes +01:00. One tick is 100 nanoseconds, so 5'000'000 of them
// print as .5000000.
TEST_F(DateTimeFormatTest, RoundTripFormatEndsWithTheFraction) {
  const CDateTime half = CDateTime::Create(At(2010, 3, 5, 14, 7, 9).Ticks() + 5'000'000);  // half a second
  EXPECT_EQ(Utf8(Format(half, u"o")), "2010-03-05T14:07:09.5000000");
  EXPECT_EQ(Utf8(Format(CDateTime::SpecifyKind(half, DateKind::Utc), u"o")), "2010-03-05T14:07:09.5000000Z");
  EXPECT_EQ(Utf8(Format(CDateTime::SpecifyKind(half, DateKind::Local), u"o")), "2010-03-05T14:07:09.5000000+01:00");
}

// A day number before or after the month brings the genitive; a day name ("dddd") does not. The
// abbreviated month is the same in both places, so its expected text is the plain "MMM" with "5 "
// put in front.
TEST_F(DateTimeFormatTest, GenitiveMonthBesideADayNumber) {
  // Polish distinguishes the forms: "5 marca" beside a day, "marzec" alone.
  const CDateTime d = At(2010, 3, 5);
  EXPECT_EQ(Utf8(Format(d, u"d MMMM", 0x0415)), "5 marca");
  EXPECT_EQ(Utf8(Format(d, u"MMMM dd", 0x0415)), "marca 05");
  EXPECT_EQ(Utf8(Format(d, u"MMMM yyyy", 0x0415)), "marzec 2010");
  EXPECT_EQ(Utf8(Format(d, u"dddd MMMM", 0x0415)), "pi\xc4\x85tek marzec");
  EXPECT_EQ(Utf8(Format(d, u"d MMM", 0x0415)), Utf8(Format(d, u"MMM", 0x0415)).insert(0, "5 "));
}

// Index and length mark the month run inside the format: in "dddd d MMMM" it starts at 7 and has 4
// letters. The last argument is the letter whose runs decide the form.
TEST_F(DateTimeFormatTest, GenitiveDecision) {
  const struct {
    const char16_t* format;
    int index, tokenLen;
    bool expected;
  } cases[] = {
      {u"d MMMM", 2, 4, true},     {u"MMMM dd", 0, 4, true},       {u"dddd MMMM", 5, 4, false},
      {u"MMMM yyyy", 0, 4, false}, {u"dddd d MMMM", 7, 4, true},  {u"MMMM dddd", 0, 4, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DateTimeFormat::IsUseGenitiveForm(c.format, c.index, c.tokenLen, u'd'), c.expected)
        << Utf8(CString(c.format));
}

// German has no AM or PM text here; the space before the designator is literal and stays, hence
// the trailing blank.
TEST_F(DateTimeFormatTest, EmptyDesignatorWritesNothing) {
  EXPECT_EQ(Utf8(Format(At(2010, 3, 5, 9), u"H t", 0x0407)), "9 ");
  EXPECT_EQ(Utf8(Format(At(2010, 3, 5, 9), u"H tt", 0x0407)), "9 ");
}

// The kind decides what may be written: "K" gives nothing for an unspecified date and Z for UTC,
// where "zzz" raises. An offset passed in takes the place of the clock's, and "u" subtracts it:
// 14:07 minus -05:30 is 19:37.
TEST_F(DateTimeFormatTest, Offsets) {
  const CDateTime local = CDateTime::SpecifyKind(At(2010, 3, 5, 14, 7), DateKind::Local);
  EXPECT_EQ(Utf8(Format(local, u"zzz")), "+01:00");
  EXPECT_EQ(Utf8(Format(local, u"zz")), "+01");
  EXPECT_EQ(Utf8(Format(local, u"%z")), "+1");
  EXPECT_EQ(Utf8(Format(At(2010, 3, 5), u"%K")), "");  // unspecified
  EXPECT_EQ(Utf8(Format(CDateTime::SpecifyKind(At(2010, 3, 5), DateKind::Utc), u"%K")), "Z");
  ExpectRaises<FormatException>([&] { Format(CDateTime::SpecifyKind(At(2010, 3, 5), DateKind::Utc), u"zzz"); },
                                u"Format_DateTimeInvalidLocalFormat");
  auto dtfi = MakeRef<CCultureInfo>(0x0409)->GetDateTimeFormat();
  // Both parts carry the sign; -5 and +30 would make -04:30.
  const CTimeSpan minus = CTimeSpan::Create(-5, -30, 0);
  EXPECT_EQ(Utf8(DateTimeFormat::Format(At(2010, 3, 5, 14, 7), CString(u"HH:mm zzz"), dtfi, minus)), "14:07 -05:30");
  EXPECT_EQ(Utf8(DateTimeFormat::Format(At(2010, 3, 5, 14, 7), CString(u"%K"), dtfi, minus)), "-05:30");
  // "u" with an offset writes the UTC time.
  EXPECT_EQ(Utf8(DateTimeFormat::Format(At(2010, 3, 5, 14, 7), CString(u"u"), dtfi, minus)), "2010-03-05 19:37:00Z");
  // No format with an offset: the offset pattern.
  EXPECT_EQ(Utf8(DateTimeFormat::Format(At(2010, 3, 5, 14, 7), CString(), dtfi, minus)), "3/5/2010 2:07:00 PM -05:30");
}

// 14:07:09 local less the clock's one hour is 13:07:09, written as 1:07:09 PM. With an explicit
// offset the format is refused.
TEST_F(DateTimeFormatTest, UniversalFullFormatConvertsLocalDates) {
  const CDateTime local = CDateTime::SpecifyKind(At(2010, 3, 5, 14, 7, 9), DateKind::Local);
  EXPECT_EQ(Utf8(Format(local, u"U")), "Friday, March 5, 2010 1:07:09 PM");
  auto dtfi = MakeRef<CCultureInfo>(0x0409)->GetDateTimeFormat();
  ExpectRaises<FormatException>(
      [&] { DateTimeFormat::Format(local, CString(u"U"), dtfi, CTimeSpan::Create(1, 0, 0)); }, u"Format_InvalidString");
}

// The key tells which rule stopped the format. A backslash at the end is an invalid string even
// inside quotes, while the quote key is for a run whose closing quote is missing or of the other
// kind. Eight fraction letters are one too many.
TEST_F(DateTimeFormatTest, BadFormats) {
  const CDateTime d = At(2010, 3, 5);
  const struct {
    const char16_t* format;
    const char16_t* key;
  } cases[] = {
      {u"x", u"Format_InvalidString"},        {u"ffffffff", u"Format_InvalidString"},
      {u"FFFFFFFF", u"Format_InvalidString"}, {u"d%", u"Format_InvalidString"},
      {u"%%", u"Format_InvalidString"},       {u"d\\", u"Format_InvalidString"},
      {u"'d\\", u"Format_InvalidString"},     {u"'d", u"Format_BadQuote"},
      {u"\"d'", u"Format_BadQuote"},
  };
  for (const auto& c : cases) ExpectRaises<FormatException>([&] { Format(d, c.format); }, c.key);
}

// Both calls must use the same info: the first attempt throws as it reads the era names, and the
// second finds a null name and writes nothing for "g", leaving " 2010".
TEST_F(DateTimeFormatTest, EraFailsUntilTheFormatInfoHasReadItsEraNames) {
  auto dtfi = MakeRef<CCultureInfo>(0x0409)->GetDateTimeFormat();
  EXPECT_THROW(DateTimeFormat::Format(At(2010, 3, 5), CString(u"g yyyy"), dtfi), NotImplementedException);
  EXPECT_EQ(Utf8(DateTimeFormat::Format(At(2010, 3, 5), CString(u"g yyyy"), dtfi)), " 2010");
}

// The shutdown and startup must come before the threads start, since a culture used in between
// would already be set up and the threads would no longer meet at its first use.
TEST_F(DateTimeFormatTest, ThreadsShareTheProcessWideCultures) {
  // Fresh process-wide cultures, first used by several threads at once.
  GlobalizationUnitShutdown();
  GlobalizationUnitStartup();
  const CDateTime d = At(2010, 3, 5, 14, 7, 9);
  // Sized before the threads start, so each thread writes its own element without a lock and no
  // element moves.
  std::vector<std::string> texts(8);
  std::vector<std::thread> threads;
  for (size_t i = 0; i < texts.size(); ++i)
    threads.emplace_back([&texts, d, i] {
      texts[i] = Utf8(DateTimeFormat::Format(d, CString(i % 2 ? u"F" : u"s"), CDateTimeFormatInfo::CurrentInfo()));
    });
  for (auto& t : threads) t.join();
  for (size_t i = 0; i < texts.size(); ++i)
    EXPECT_EQ(texts[i], i % 2 ? "Friday, March 5, 2010 2:07:09 PM" : "2010-03-05T14:07:09");
}

// With no format the result is the general pattern of the current culture; a provider passed in
// wins over it.
TEST_F(DateTimeFormatTest, CDateTimeToStringUsesTheCurrentCulture) {
  const CDateTime d = At(2010, 3, 5, 14, 7, 9);
  EXPECT_EQ(Utf8(d.ToString()), "3/5/2010 2:07:09 PM");
  EXPECT_EQ(Utf8(d.ToString(CString(u"yyyy"))), "2010");
  EXPECT_EQ(Utf8(d.ToString(CString(u"d"), MakeRef<CCultureInfo>(0x0413))), "5-3-2010");
}

}  // namespace
}  // namespace zelqo
