/*
 * Pins down how a culture's date format info behaves: the patterns and names it hands out, what
 * its setters accept, and which object the static accessors return. The tests get an info from a
 * culture made by language id, which takes writes, or from the invariant culture, whose info is
 * read-only. Several tests depend on call order, since composed patterns are kept after a first
 * read and the era names change their answer after one.
 */
#include "framework/globalization/DateTimeFormatInfo.h"

#include <gtest/gtest.h>

#include "framework/globalization/CultureInfo.h"
#include "framework/globalization/internal/TestSupport.h"
#include "framework/system/CException.h"
#include "framework/threading/Thread.h"

namespace zelqo {
namespace {

using testing::ExpectRaises;
using testing::Utf8;
using DateTimeFormatInfoTest = testing::GlobalizationTest;

Ref<DateTimeFormatInfo> FormatOf(int32_t lcid) { return MakeRef<CCultureInfo>(lcid)->GetDateTimeFormat(); }

// The columns hold what differs between cultures; the composed patterns are worked out from them
// in the loop, so a new row needs no further strings. For 0x0413 the full pattern is the long
// date, one space and the long time: "dddd d MMMM yyyy HH:mm:ss".
TEST_F(DateTimeFormatInfoTest, PatternsOfTheSupportedCultures) {
  const struct {
    int32_t lcid;
    const char *shortDate, *longDate, *longTime, *shortTime, *yearMonth, *dateSep;
  } cases[] = {
      {0x007F, "MM/dd/yyyy", "dddd, dd MMMM yyyy", "HH:mm:ss", "H:mm", "yyyy MMMM", "/"},
      {0x0409, "M/d/yyyy", "dddd, MMMM d, yyyy", "h:mm:ss tt", "H:mm", "MMMM yyyy", "/"},
      {0x0809, "dd/MM/yyyy", "dd MMMM yyyy", "HH:mm:ss", "H:mm", "MMMM yyyy", "/"},
      {0x0413, "d-M-yyyy", "dddd d MMMM yyyy", "HH:mm:ss", "H:mm", "MMMM yyyy", "-"},
      {0x0407, "dd.MM.yyyy", "dddd, d. MMMM yyyy", "HH:mm:ss", "H:mm", "MMMM yyyy", "."},
      {0x040C, "dd/MM/yyyy", "dddd d MMMM yyyy", "HH:mm:ss", "H:mm", "MMMM yyyy", "/"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lcid);
    Ref<DateTimeFormatInfo> f = FormatOf(c.lcid);
    EXPECT_EQ(Utf8(f->GetShortDatePattern()), c.shortDate);
    EXPECT_EQ(Utf8(f->GetLongDatePattern()), c.longDate);
    EXPECT_EQ(Utf8(f->GetLongTimePattern()), c.longTime);
    // "H", the time separator, "mm", whatever the locale's own short time format.
    EXPECT_EQ(Utf8(f->GetShortTimePattern()), c.shortTime);
    EXPECT_EQ(Utf8(f->GetYearMonthPattern()), c.yearMonth);
    EXPECT_EQ(Utf8(f->GetDateSeparator()), c.dateSep);
    EXPECT_EQ(Utf8(f->GetTimeSeparator()), ":");
    EXPECT_EQ(Utf8(f->GetMonthDayPattern()), "dd MMMM");
    EXPECT_EQ(Utf8(f->GetFullDateTimePattern()), std::string(c.longDate) + " " + c.longTime);
    EXPECT_EQ(Utf8(f->GetGeneralLongTimePattern()), std::string(c.shortDate) + " " + c.longTime);
    EXPECT_EQ(Utf8(f->GetGeneralShortTimePattern()), std::string(c.shortDate) + " " + c.shortTime);
    // The offset pattern adds " zzz" whatever the long time pattern holds.
    EXPECT_EQ(Utf8(f->GetDateTimeOffsetPattern()), std::string(c.shortDate) + " " + c.longTime + " zzz");
  }
}

// Dutch writes its short date as "d-M-yyyy", so a pattern taken from the culture would show here.
// The quotes keep ':' literal; a bare ':' in a pattern stands for the culture's time separator.
TEST_F(DateTimeFormatInfoTest, FixedPatterns) {
  Ref<DateTimeFormatInfo> f = FormatOf(0x0413);
  EXPECT_EQ(Utf8(f->GetRFC1123Pattern()), "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'");
  EXPECT_EQ(Utf8(f->GetSortableDateTimePattern()), "yyyy'-'MM'-'dd'T'HH':'mm':'ss");
  EXPECT_EQ(Utf8(f->GetUniversalSortableDateTimePattern()), "yyyy'-'MM'-'dd HH':'mm':'ss'Z'");
}

// The list counts from 0 and the methods from 1, so entry 2 and month 3 are both March. Month 13
// is in range because the list has 13 entries, and its name is empty here; 14 is the first number
// refused.
TEST_F(DateTimeFormatInfoTest, MonthNames) {
  Ref<DateTimeFormatInfo> f = FormatOf(0x0413);
  ASSERT_EQ(f->GetMonthNames().size(), 13u);
  EXPECT_EQ(Utf8(f->GetMonthNames()[2]), "maart");
  EXPECT_EQ(Utf8(f->GetMonthName(13)), "");
  EXPECT_EQ(Utf8(f->GetAbbreviatedMonthName(3)), "mrt");
  ExpectRaises<ArgumentOutOfRangeException>([&] { f->GetMonthName(14); }, u"ArgumentOutOfRange_Range - month");
  ExpectRaises<ArgumentOutOfRangeException>([&] { f->GetAbbreviatedMonthName(0); }, u"ArgumentOutOfRange_Range");
}

// The range depends on the style: genitive names stop at 12, while regular and leap-year names go
// on to 13. The last argument asks for the abbreviated form, which is why month 3 comes back as
// "mrt" below.
TEST_F(DateTimeFormatInfoTest, GenitiveMonthNamesHaveTwelveEntries) {
  Ref<DateTimeFormatInfo> f = FormatOf(0x0413);
  const auto genitive = MonthNameStyles::FromInteger(MonthNameStyles::Genitive);
  EXPECT_EQ(Utf8(f->InternalGetMonthName(12, genitive, false)), "december");
  ExpectRaises<ArgumentOutOfRangeException>([&] { f->InternalGetMonthName(13, genitive, false); },
                                            u"ArgumentOutOfRange_Range - month");
  ExpectRaises<ArgumentOutOfRangeException>([&] { f->InternalGetMonthName(0, genitive, true); },
                                            u"ArgumentOutOfRange_Range");
  // Regular and leap-year names run to 13.
  EXPECT_EQ(Utf8(f->InternalGetMonthName(13, MonthNameStyles::FromInteger(MonthNameStyles::LeapYear), true)), "");
  EXPECT_EQ(Utf8(f->InternalGetMonthName(3, MonthNameStyles::FromInteger(MonthNameStyles::Regular), true)), "mrt");
  // Polish writes a month beside a day in the genitive.
  Ref<DateTimeFormatInfo> pl = FormatOf(0x0415);
  EXPECT_EQ(Utf8(pl->InternalGetMonthName(1, genitive, false)), "stycznia");
  EXPECT_EQ(Utf8(pl->GetMonthName(1)), "stycze\xc5\x84");
}

// Days run from 0 for Sunday to 6 for Saturday, so 7 and -1 are the nearest values outside the
// range.
TEST_F(DateTimeFormatInfoTest, DayNames) {
  Ref<DateTimeFormatInfo> f = FormatOf(0x0407);
  ASSERT_EQ(f->GetDayNames().size(), 7u);
  EXPECT_EQ(Utf8(f->GetDayName(0)), "Sonntag");
  EXPECT_EQ(Utf8(f->GetDayName(6)), "Samstag");
  EXPECT_EQ(Utf8(f->GetAbbreviatedDayName(1)), "Mo");
  ExpectRaises<ArgumentOutOfRangeException>([&] { f->GetDayName(7); }, u"ArgumentOutOfRange_Range - dayofweek");
  ExpectRaises<ArgumentOutOfRangeException>([&] { f->GetAbbreviatedDayName(-1); }, u"ArgumentOutOfRange_Range");
}

// A list is taken as a whole and must have the exact length: 7 days or 13 months. Twelve months
// are refused, since the thirteenth slot has to be filled too. An empty list counts as null and
// raises the null exception, not the length one.
TEST_F(DateTimeFormatInfoTest, NameListWrites) {
  Ref<DateTimeFormatInfo> f = FormatOf(0x0409);
  StringArray days{u"a", u"b", u"c", u"d", u"e", u"f", u"g"};
  f->SetDayNames(days);
  EXPECT_EQ(Utf8(f->GetDayName(6)), "g");
  ExpectRaises<ArgumentNullException>([&] { f->SetDayNames(StringArray{}); }, u"ArgumentNull");
  ExpectRaises<ArgumentException>([&] { f->SetDayNames(StringArray(6, CString(u"x"))); },
                                  u"Argument_InvalidArrayLength - value");
  ExpectRaises<ArgumentException>([&] { f->SetMonthNames(StringArray(12, CString(u"x"))); },
                                  u"Argument_InvalidArrayLength - value");
  f->SetMonthNames(StringArray(13, CString(u"m")));
  EXPECT_EQ(Utf8(f->GetMonthName(13)), "m");
}

// The composed patterns are read before the writes. If a kept copy survived a write to one of its
// parts, the reads that follow would return the old text.
TEST_F(DateTimeFormatInfoTest, PatternWritesClearOnlyTheirDerivedPattern) {
  Ref<DateTimeFormatInfo> f = FormatOf(0x0413);
  EXPECT_EQ(Utf8(f->GetFullDateTimePattern()), "dddd d MMMM yyyy HH:mm:ss");
  (void)f->GetGeneralShortTimePattern();
  (void)f->GetGeneralLongTimePattern();
  f->SetLongDatePattern(CString(u"d MMMM"));
  EXPECT_EQ(Utf8(f->GetFullDateTimePattern()), "d MMMM HH:mm:ss");
  // This shows up in the general short pattern; the general long one is built from the long time
  // and stays as it was.
  f->SetShortTimePattern(CString(u"HH.mm"));
  EXPECT_EQ(Utf8(f->GetGeneralShortTimePattern()), "d-M-yyyy HH.mm");
  EXPECT_EQ(Utf8(f->GetGeneralLongTimePattern()), "d-M-yyyy HH:mm:ss");
  f->SetYearMonthPattern(CString(u""));  // empty is not null
  EXPECT_EQ(Utf8(f->GetYearMonthPattern()), "");
  f->SetPMDesignator(CString(u"pm"));
  EXPECT_EQ(Utf8(f->GetPMDesignator()), "pm");
  ExpectRaises<ArgumentNullException>([&] { f->SetLongDatePattern(CString()); }, u"ArgumentNull");
  ExpectRaises<ArgumentNullException>([&] { f->SetFullDateTimePattern(CString()); }, u"ArgumentNull");
}

// Six setters leave the info as it was and raise nothing, even on a read-only info: short date,
// long time, month-day, both separators and the AM designator. The PM designator and the day names
// do take writes, so on the read-only info they raise.
TEST_F(DateTimeFormatInfoTest, SomeWritesChangeNothingEvenWhenReadOnly) {
  Ref<DateTimeFormatInfo> f = FormatOf(0x0413);
  Ref<DateTimeFormatInfo> ro =
      dynamic_cast<CCultureInfo*>(CCultureInfo::InvariantCulture()->GetObject())->GetDateTimeFormat();
  for (const Ref<DateTimeFormatInfo>& info : {f, ro}) {
    CString shortDate = info->GetShortDatePattern();
    info->SetShortDatePattern(CString(u"x"));
    info->SetLongTimePattern(CString(u"x"));
    info->SetMonthDayPattern(CString(u"x"));
    info->SetDateSeparator(CString(u"x"));
    info->SetTimeSeparator(CString(u"x"));
    info->SetAMDesignator(CString(u"x"));
    EXPECT_EQ(info->GetShortDatePattern(), shortDate);
    EXPECT_NE(Utf8(info->GetLongTimePattern()), "x");
    EXPECT_EQ(Utf8(info->GetMonthDayPattern()), "dd MMMM");
    EXPECT_NE(Utf8(info->GetDateSeparator()), "x");
    EXPECT_EQ(Utf8(info->GetTimeSeparator()), ":");
    EXPECT_NE(Utf8(info->GetAMDesignator()), "x");
  }
  ExpectRaises<InvalidOperationException>([&] { ro->SetPMDesignator(CString(u"x")); }, u"InvalidOperation_ReadOnly");
  ExpectRaises<InvalidOperationException>([&] { ro->SetDayNames(StringArray(7, CString(u"x"))); },
                                          u"InvalidOperation_ReadOnly");
}

// The two reads of the era names must stay in this order and on the same info: the first throws,
// and after it the list holds one null entry. So era 1 has a null name, era 2 lies past the end,
// and era 0 still throws.
TEST_F(DateTimeFormatInfoTest, FlagsAndEras) {
  Ref<DateTimeFormatInfo> f = FormatOf(0x0409);
  EXPECT_EQ(f->GetFormatFlags().Value, 1);  // genitive month names
  EXPECT_TRUE(f->GetHasSpacesInDayNames());
  EXPECT_TRUE(f->GetHasYearMonthAdjustment());
  EXPECT_FALSE(f->GetHasForceTwoDigitYears());
  // No era data: the first read fails, later ones see a list with one null name.
  EXPECT_THROW(f->GetEraNames(), NotImplementedException);
  ASSERT_EQ(f->GetEraNames().size(), 1u);
  EXPECT_TRUE(f->GetEraNames()[0].IsNull());
  EXPECT_TRUE(f->GetEraName(1).IsNull());
  ExpectRaises<ArgumentOutOfRangeException>([&] { f->GetEraName(2); }, u"ArgumentOutOfRange_InvalidEraValue");
  EXPECT_THROW(f->GetEraName(0), NotImplementedException);  // the current era is unknown
}

// A clone is a new object that points to the same calendar and keeps the read-only state of its
// source. Cloning a read-only info therefore gives no writable copy; the second half clones a
// writable one and changes it.
TEST_F(DateTimeFormatInfoTest, CloneSharesNamesAndKeepsReadOnlyState) {
  auto* inv = dynamic_cast<CCultureInfo*>(CCultureInfo::InvariantCulture()->GetObject());
  Ref<DateTimeFormatInfo> ro = inv->GetDateTimeFormat();
  Ref<DateTimeFormatInfo> copy = Query<DateTimeFormatInfo>(ro->Clone().ToInterface());
  ASSERT_TRUE(copy);
  EXPECT_NE(copy, ro);
  EXPECT_TRUE(dynamic_cast<CDateTimeFormatInfo*>(copy->GetObject())->IsReadOnly());
  EXPECT_EQ(copy->GetCalendar(), ro->GetCalendar());
  EXPECT_EQ(copy->GetShortDatePattern(), ro->GetShortDatePattern());
  Ref<DateTimeFormatInfo> writable = Query<DateTimeFormatInfo>(FormatOf(0x0413)->Clone().ToInterface());
  writable->SetLongDatePattern(CString(u"yyyy"));
  EXPECT_EQ(Utf8(writable->GetLongDatePattern()), "yyyy");
}

// Null and the current culture both lead to the current info, another culture leads to its own,
// and an info passed as provider is returned itself.
TEST_F(DateTimeFormatInfoTest, GetInstance) {
  Ref<DateTimeFormatInfo> current = CDateTimeFormatInfo::CurrentInfo();
  EXPECT_EQ(CDateTimeFormatInfo::GetInstance(nullptr), current);
  EXPECT_EQ(CDateTimeFormatInfo::GetInstance(CCultureInfo::CurrentCulture()), current);
  auto dutch = MakeRef<CCultureInfo>(0x0413);
  EXPECT_EQ(CDateTimeFormatInfo::GetInstance(dutch), dutch->GetDateTimeFormat());
  Ref<CDateTimeFormatInfo> own = MakeRef<CDateTimeFormatInfo>();
  EXPECT_EQ(CDateTimeFormatInfo::GetInstance(own), Ref<DateTimeFormatInfo>(own));
  EXPECT_THROW(own->GetFormat(Type(DateTimeFormatInfo::IID)), NotImplementedException);
}

// The current info is looked up through the thread, so a new thread culture also changes
// formatting that names no provider: "d" gives the Dutch 5-3-2010. Setting null takes the override
// away, and the id is 0x0409 again.
TEST_F(DateTimeFormatInfoTest, CurrentInfoFollowsTheThreadsCulture) {
  auto dutch = MakeRef<CCultureInfo>(0x0413);
  Thread::CurrentThread()->SetCurrentCulture(dutch);
  EXPECT_EQ(CDateTimeFormatInfo::CurrentInfo(), dutch->GetDateTimeFormat());
  EXPECT_EQ(Utf8(CDateTime::Create(2010, 3, 5).ToString(CString(u"d"))), "5-3-2010");
  Thread::CurrentThread()->SetCurrentCulture(nullptr);
  EXPECT_EQ(CDateTimeFormatInfo::CurrentInfo()->GetCultureId(), 0x0409);  // the user's again
}

// This info is one shared object and not the read-only one that the invariant culture hands out,
// so a write to it would be seen by whoever reads it afterwards. Its id is 0x007F, yet it compares
// text with the compare info of 0x0409.
TEST_F(DateTimeFormatInfoTest, InvariantInfoIsSharedAndWritable) {
  Ref<DateTimeFormatInfo> a = CDateTimeFormatInfo::InvariantInfo();
  EXPECT_EQ(a, CDateTimeFormatInfo::InvariantInfo());
  EXPECT_EQ(a->GetCultureId(), 0x007F);
  EXPECT_FALSE(dynamic_cast<CDateTimeFormatInfo*>(a->GetObject())->IsReadOnly());
  EXPECT_EQ(a->GetCompareInfo(), CCompareInfo::GetCompareInfo(0x0409));
}

}  // namespace
}  // namespace zelqo
