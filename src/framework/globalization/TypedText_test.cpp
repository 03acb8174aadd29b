/*
 * Exercises the reading of typed text and the wording of its refusals. A table of cases runs
 * through TryRead with the clock fixed, so dates without a year have a known result; the other
 * tests change the thread's culture, compare whole messages and probe the cut of long texts around
 * a surrogate pair.
 */
#include "framework/globalization/TypedText.h"

#include <gtest/gtest.h>

#include "framework/globalization/internal/TestSupport.h"
#include "framework/system/CTimeSpan.h"
#include "framework/testing/FixedClock.h"
#include "framework/globalization/CultureInfo.h"
#include "framework/threading/Thread.h"

namespace zelqo {
namespace {

using testing::Utf8;

// The base class starts the framework before these members are built, so the culture is en-US
// unless a test sets another.
class TypedTextTest : public testing::GlobalizationTest {
 private:
  // Today is 2026-07-06: a date typed without its year falls in 2026.
  FixedClock Clock_{CDateTime::Create(2026, 7, 6, 12, 0, 0, 0), CTimeSpan::Zero()};
  // Declared after Clock_, which it refers to: members are destroyed in reverse order, so the
  // clock is uninstalled while it still exists.
  ScopedClock Installed_{Clock_};
};

// Boxes the date as TryRead does, so that the table can compare objects directly.
CObject At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  return CDateTime::Create(y, mo, d, h, mi, s, 0).ToCObject();
}

// "taken" rows give the value read; refused rows an empty expectation.
struct Case {
  const char16_t* text;
  TTypes kind;
  bool taken;
  CObject expected;
};

TEST_F(TypedTextTest, ReadsWhatAPlannerTypesAsTheKindTheFieldHolds) {
  // Some rows rest on arithmetic: 1.02:00 is one day and two hours, hence 26 hours of ticks, and a
  // bare -2 is a count of days. The same text can change its outcome with the kind: -2 is a
  // duration and a whole number but no date, and 99999999999999 exceeds 32 bits but fits 64.
  const Case cases[] = {
      // The culture's short and general patterns (en-US) and the sortable form.
      {u"2/22/2027 8:00 AM", System_DateTime, true, At(2027, 2, 22, 8)},
      {u"1/11/2027", System_DateTime, true, At(2027, 1, 11)},
      {u" 2/22/2027 14:30:05 ", System_DateTime, true, At(2027, 2, 22, 14, 30, 5)},
      {u"3/5", System_DateTime, true, At(2026, 3, 5)},
      {u"2027-02-22", System_DateTime, true, At(2027, 2, 22)},
      {u"2027-02-22 08:00", System_DateTime, true, At(2027, 2, 22, 8)},
      {u"2027-02-22T08:00:00", System_DateTime, true, At(2027, 2, 22, 8)},
      {u"", System_DateTime, true, CObject()},
      {u"   ", System_DateTime, true, CObject()},
      {u"hello", System_DateTime, false, {}},
      {u"8:00", System_DateTime, false, {}},  // a time alone is no date
      {u"2/30/2027", System_DateTime, false, {}},
      {u"2027-13-01", System_DateTime, false, {}},
      {u"99999999999999", System_DateTime, false, {}},
      {u"-2", System_DateTime, false, {}},
      {u"計画", System_DateTime, false, {}},
      // The calendar's first day is the empty date: a date on it would clear the field.
      {u"1/1/0001", System_DateTime, false, {}},
      {u"0001-01-01 08:00", System_DateTime, false, {}},
      {u"1/2/0001", System_DateTime, true, At(1, 1, 2)},
      // Durations as the time span reads them.
      {u"1.02:00", System_TimeSpan, true, CTimeSpan(26 * CTimeSpan::TicksPerHour).ToCObject()},
      {u"-2", System_TimeSpan, true, CTimeSpan(-2 * CTimeSpan::TicksPerDay).ToCObject()},
      {u"abc", System_TimeSpan, false, {}},
      {u"", System_TimeSpan, false, {}},
      {u"99999999999999", System_TimeSpan, false, {}},
      // Whole numbers within their bits, numbers in the culture's notation.
      {u"700", System_Int32, true, CObject(int32_t{700})},
      {u" -2 ", System_Int32, true, CObject(int32_t{-2})},
      {u"99999999999999", System_Int32, false, {}},
      {u"99999999999999", System_Int64, true, CObject(int64_t{99999999999999})},
      {u"7.5", System_Int32, false, {}},
      {u"", System_Int32, false, {}},
      {u"abc", System_Int64, false, {}},
      {u"7.5", System_Double, true, CObject(7.5)},
      {u"abc", System_Double, false, {}},
      // Text stays text.
      {u"Grüße", System_String, true, CObject(CString(u"Grüße"))},
  };
  for (const Case& c : cases) {
    // A marker that no row expects as its result, so a refused row can prove that TryRead wrote
    // nothing.
    CObject value(CString(u"untouched"));
    const bool taken = TypedText::TryRead(CString(c.text), c.kind, value);
    // A mismatch is reported without ending the loop, so one run shows all failing rows.
    EXPECT_EQ(taken, c.taken) << Utf8(CString(c.text)) << " as kind " << int(c.kind);
    // The value is compared when the row was both taken and meant to be; otherwise the check above
    // has already reported it.
    if (taken && c.taken) {
      EXPECT_TRUE(value == c.expected) << Utf8(CString(c.text)) << " read as " << Utf8(value.ToString());
    }
    if (!c.taken) {
      EXPECT_EQ(Utf8(value.ToString()), "untouched") << Utf8(CString(c.text));
    }
  }
}

TEST_F(TypedTextTest, ReadsDatesInTheUsersCulture) {
  // German (0x0407) puts the day first and separates with dots.
  Thread::CurrentThread()->SetCurrentCulture(MakeRef<CCultureInfo>(0x0407));
  CDateTime date;
  ASSERT_TRUE(TypedText::TryReadDate(CString(u"22.02.2027 08:00"), date));
  EXPECT_EQ(date, CDateTime::Create(2027, 2, 22, 8, 0, 0, 0));
  // The sortable form has to work under a culture whose own patterns look different.
  ASSERT_TRUE(TypedText::TryReadDate(CString(u"2027-02-22"), date));
  EXPECT_EQ(date, CDateTime::Create(2027, 2, 22));
  // With the day first, 22 would have to be a month.
  EXPECT_FALSE(TypedText::TryReadDate(CString(u"2/22/2027"), date));
  // The culture was set on the thread, not on the fixture, so it is taken off again before other
  // tests use this thread.
  Thread::CurrentThread()->SetCurrentCulture(nullptr);
}

TEST_F(TypedTextTest, ARefusalNamesTheTextAndWhatIsExpected) {
  EXPECT_EQ(Utf8(TypedText::Refusal(CString(u"hello"), System_DateTime)), "Cannot convert string 'hello' to a date");
  EXPECT_EQ(Utf8(TypedText::Refusal(CString(u"abc"), System_TimeSpan)), "Cannot convert string 'abc' to a duration");
  EXPECT_EQ(Utf8(TypedText::Refusal(CString(u"7.5"), System_Int32)), "Cannot convert string '7.5' to a whole number");
  // A null text is quoted as an empty one, because Shortened turns null into empty.
  EXPECT_EQ(Utf8(TypedText::Refusal(CString(), System_Double)), "Cannot convert string '' to a number");
  // The overload with a caller's own wording inserts it as given, article included.
  EXPECT_EQ(Utf8(TypedText::Refusal(CString(u"xyz"), CString(u"a relation"))), "Cannot convert string 'xyz' to a relation");
  // The text reads as a date, so the message names the bound instead of asking for a date.
  EXPECT_EQ(Utf8(TypedText::Refusal(CString(u"1/1/0001"), System_DateTime)),
            "Cannot convert string '1/1/0001' to a date after 1/1/0001");
}

TEST_F(TypedTextTest, ALongTextIsCutShortInAMessageWithoutSplittingACharacter) {
  const CString longText = CString::Create(u'x', 5000);
  const CString shown = TypedText::Shortened(longText);
  // 60 kept characters and the ellipsis make 61.
  EXPECT_EQ(shown.GetLength(), TypedText::MessageLength + 1);
  EXPECT_EQ(shown.View().back(), u'\u2026');
  // An emoji (two UTF-16 units) across the cut goes whole or not at all.
  const CString emojis = CString::Concat(CString::Create(u'a', TypedText::MessageLength - 1), CString(u"😀😀"));
  // The text is 59 letters and two emojis, 63 units in all. Unit 60 is the first half of an emoji,
  // so the cut moves back to 59 letters; with the ellipsis the result is 60 units long, one less
  // than for plain text.
  const CString shortened = TypedText::Shortened(emojis);
  const std::u16string_view cut = shortened.View();
  EXPECT_EQ(cut.size(), static_cast<size_t>(TypedText::MessageLength));
  // What precedes the ellipsis is letters alone, with no stray half of a pair.
  EXPECT_EQ(cut.substr(0, cut.size() - 1), std::u16string(TypedText::MessageLength - 1, u'a'));
  EXPECT_EQ(Utf8(TypedText::Shortened(CString(u"short"))), "short");
}

}  // namespace
}  // namespace zelqo
