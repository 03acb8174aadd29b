/*
 * Pins down how text becomes integers in a base, and how dates and spans come out of boxes,
 * variants, ticks and text. The integer tables cover wrapping, the low-byte rule and the
 * characters that stop the reading. Where an error's text matters, the call sits in a try block
 * with ADD_FAILURE after it, so that a call that raises nothing also fails.
 */
#include "framework/system/Convert.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/system/CException.h"
#include "framework/system/Exception.h"

namespace zelqo {
namespace {

TEST(ConvertText, ReadsIntegersInABase) {
  // "100000000" in base 16 is 2^32, whose low 32 bits are 0. The empty text gives 0 because no
  // digit is read.
  const struct {
    const char16_t* text;
    int32_t base;
    int32_t value;
  } cases[] = {
      {u"ff", 16, 255},
      {u"FF", 16, 255},
      {u"12", 10, 12},
      {u"", 16, 0},
      {u"z", 36, 35},
      {u"101", 2, 5},
      {u"ffffffff", 16, -1},       // wraps in 32 bits
      {u"100000000", 16, 0},
      {u"\u0131", 10, 1},          // only the low byte counts: U+0131 reads as "1"
  };
  for (const auto& c : cases) EXPECT_EQ(Convert::ToInt32(CString(c.text), c.base), c.value) << CString(c.text).ToUtf8();
  // Ten digits fit in 64 bits; the 32-bit reader would keep only the last eight.
  EXPECT_EQ(Convert::ToInt64(CString(u"ffffffffff"), 16), 0xFFFFFFFFFFll);
  EXPECT_EQ(Convert::ToInt64(CString(u"ffffffffffffffff"), 16), -1);
}

TEST(ConvertText, StoppingBeforeTheEndRaises) {
  // Blanks and signs are no digits, so neither " 1" nor "-1" is read, even in base 10.
  const struct {
    const char16_t* text;
    int32_t base;
  } cases[] = {
      {u"1g", 16}, {u"12", 2}, {u" 1", 10}, {u"-1", 10}, {u"1G", 36},  // capitals stop at F
  };
  for (const auto& c : cases) {
    try {
      Convert::ToInt32(CString(c.text), c.base);
      ADD_FAILURE() << "no exception for " << CString(c.text).ToUtf8();
    } catch (const EConvertError& e) {
      EXPECT_EQ(std::string(e.what()), "Cannot convert string to integer");
    }
  }
  EXPECT_THROW(Convert::ToInt64(CString(u"1g"), 16), EConvertError);
}

TEST(ConvertText, RejectsANullTextAndBasesOutsideTwoToThirtySix) {
  EXPECT_THROW(Convert::ToInt32(CString(), 10), NullReferenceException);
  try {
    Convert::ToInt32(CString(u"1"), 37);
    ADD_FAILURE();
  } catch (const ArgumentException& e) {
    EXPECT_EQ(std::string(e.what()), "Arg_InvalidBase - fromBase");
  }
  // Base 1 lies just below the allowed range, as 37 lies just above it.
  EXPECT_THROW(Convert::ToInt64(CString(u"0"), 1), ArgumentException);
}

TEST(ConvertVariant, DayCountDatesGoThroughCDateTime) {
  // 1.5 days after 1899-12-30 is noon on the 31st; the next line goes the other way.
  EXPECT_EQ(Convert::ToDateTime(CObject::FromVariant(Variant::FromDate(1.5))), CDateTime::Create(1899, 12, 31, 12, 0, 0, 0));
  EXPECT_EQ(CDateTime::Create(1899, 12, 31, 12, 0, 0, 0).ToCObject().ToVariant().AsDouble(), 1.5);
  // A date variant outside the calendar is refused, not stored with a corrupt value.
  EXPECT_THROW(CObject::FromVariant(Variant::FromDate(1e9)), ArgumentOutOfRangeException);
  EXPECT_EQ(Convert::VariantToInt64(Variant::FromInt64(-5)), -5);
}

TEST(ConvertDates, FromTicksBoxesAndText) {
  // The int64_t argument selects the overload that takes ticks.
  EXPECT_EQ(Convert::ToDateTime(int64_t{42}).Ticks(), 42);
  EXPECT_THROW(Convert::ToDateTime(int64_t{-1}), ArgumentOutOfRangeException);
  EXPECT_EQ(Convert::ToDateTime(CDateTime::Create(2011, 1, 1).ToCObject()), CDateTime::Create(2011, 1, 1));
  EXPECT_EQ(Convert::ToTimeSpan(CTimeSpan(7).ToCObject()), CTimeSpan(7));
  // A boxed span is refused as a date: the kind is checked, not just the presence of ticks.
  EXPECT_THROW(Convert::ToDateTime(CTimeSpan(7).ToCObject()), InvalidCastException);
  EXPECT_THROW(Convert::ToTimeSpan(CObject()), NullReferenceException);
  EXPECT_THROW(Convert::ToDateTime(CString()), NullReferenceException);
}

TEST(ConvertDates, BoxedDatesAndSpansPrint) {
  EXPECT_EQ(CTimeSpan(-90 * CTimeSpan::TicksPerMinute).ToCObject().ToString().ToUtf8(), "-01:30:00");
  EXPECT_EQ(CDateTime::Create(2011, 2, 3).ToCObject().ToString().ToUtf8(), "2/3/2011 12:00:00 AM");  // the test user's (en-US) general pattern
}

}  // namespace
}  // namespace zelqo
