/*
 * Checks spans from text to ticks and back, then their construction, arithmetic, comparison,
 * boxing and hashing, and the array of spans. Most expectations are raw tick counts, the one exact
 * view of a span. Raised turns an exception into a single string of class and message, so that a
 * table row can state both. The two parsing tables run Parse and TryParse on the same row, which
 * keeps the pair in step.
 */
#include "framework/system/CTimeSpan.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "framework/system/CException.h"
#include "framework/system/CObject.h"
#include "framework/system/CString.h"

namespace zelqo {
namespace {

// Unit shorthands in ticks, so that expected values read as sums: D + 2 * H is 26 hours.
constexpr int64_t H = CTimeSpan::TicksPerHour;
constexpr int64_t M = CTimeSpan::TicksPerMinute;
constexpr int64_t S = CTimeSpan::TicksPerSecond;
constexpr int64_t D = CTimeSpan::TicksPerDay;

// The exception's class and message, or "none".
template <class F>
std::string Raised(F f) {
  // Handlers are tried in order, so the narrower argument errors stand before ArgumentException; a
  // base-class handler placed first would take them. An exception of a class not listed leaves
  // Raised and fails the running test.
  try {
    f();
  } catch (const OverflowException& e) {
    return "Overflow: " + e.GetMessage().ToUtf8();
  } catch (const FormatException& e) {
    return "Format: " + e.GetMessage().ToUtf8();
  } catch (const ArgumentNullException& e) {
    return "ArgumentNull: " + e.GetMessage().ToUtf8();
  } catch (const ArgumentOutOfRangeException& e) {
    return "ArgumentOutOfRange: " + e.GetMessage().ToUtf8();
  } catch (const ArgumentException& e) {
    return "Argument: " + e.GetMessage().ToUtf8();
  }
  // Reached only when f returned normally, so a missing error shows up as "none" in the mismatch.
  return "none";
}

TEST(CTimeSpan, ParsesTheTextForms) {
  // A lone number counts days, two parts are hours and minutes. The last row has a magnitude of
  // 2^63 ticks, one more than INT64_MAX, so it can't be read as a positive value and negated
  // afterwards.
  const struct {
    const char16_t* text;
    int64_t ticks;
  } cases[] = {
      {u"1.02:03:04.5", D + 2 * H + 3 * M + 4 * S + 5'000'000},
      {u"02:03", 2 * H + 3 * M},
      {u"7", 7 * D},
      {u"-0", 0},
      {u"1:2:.5", H + 2 * M + 5'000'000},  // seconds may be left out before the fraction
      {u"0:00:00.0000001", 1},
      {u"-01:30:00", -90 * M},
      {u" \t3.00:00:00\t ", 3 * D},  // blanks and tabs around the text
      {u"10675199", 10'675'199 * D},
      {u"-10675199.02:48:05.4775808", INT64_MIN},  // exactly the smallest span
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(CString(c.text).ToUtf8());
    EXPECT_EQ(CTimeSpan::Parse(c.text).Ticks(), c.ticks);
    // No row expects 99 ticks, so a TryParse that returns true without writing the value is
    // caught.
    CTimeSpan value(99);
    EXPECT_TRUE(CTimeSpan::TryParse(c.text, value));
    EXPECT_EQ(value.Ticks(), c.ticks);
  }
}

TEST(CTimeSpan, RejectsBadTextWithTheMatchingError) {
  // Two overflow errors are told apart: a part beyond its own limit (60 minutes, 24 hours) and a
  // total beyond the tick range. A fraction needs the second colon: "1:02.5" is refused, while
  // "1:2:.5" parses.
  const struct {
    const char16_t* text;
    const char* error;
  } cases[] = {
      {u"1:60", "Overflow: Overflow_TimeSpanElementTooLarge"},
      {u"24:00", "Overflow: Overflow_TimeSpanElementTooLarge"},
      {u"1:00:60", "Overflow: Overflow_TimeSpanElementTooLarge"},
      {u"10675200", "Overflow: Overflow_TimeSpanTooLong"},
      {u"10675199.23:00:00", "Overflow: Overflow_TimeSpanTooLong"},  // passes 2^63 ticks
      {u"99999999999", "Overflow: Overflow_TimeSpanTooLong"},        // past 32 bits while reading
      {u"0:00:00.12345678", "Format: Format_InvalidString"},         // eight fraction digits
      {u"1 2", "Format: Format_InvalidString"},
      {u"1:", "Format: Format_InvalidString"},
      {u"abc", "Format: Format_InvalidString"},
      {u"-", "Format: Format_InvalidString"},
      {u"1.", "Format: Format_InvalidString"},
      {u"1:02.5", "Format: Format_InvalidString"},
      {u"", "ArgumentNull: s"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(CString(c.text).ToUtf8());
    EXPECT_EQ(Raised([&] { CTimeSpan::Parse(c.text); }), c.error);
    // Starts away from zero, so the last check proves that a failed TryParse resets the value.
    CTimeSpan value(99);
    EXPECT_FALSE(CTimeSpan::TryParse(c.text, value));
    EXPECT_EQ(value, CTimeSpan::Zero());
  }
  // The null string, as distinct from the empty one in the table, gives the same error.
  EXPECT_EQ(Raised([] { CTimeSpan::Parse(CString()); }), "ArgumentNull: s");
}

TEST(CTimeSpan, AnEmbeddedZeroCharacterIsNotTheEndOfTheText) {
  // The explicit length 3 keeps the zero and the "x" in the text; without it the literal would end
  // at the zero and read as "1", a valid single day.
  EXPECT_EQ(Raised([] { CTimeSpan::Parse(CString(std::u16string_view(u"1\0x", 3))); }),
            "Format: Format_InvalidString");
}

TEST(CTimeSpan, PrintsTheTextForm) {
  // Days and fraction appear only when they are not zero, and the fraction then has seven digits.
  // The sign is printed once, in front, although each component of a negative span is negative.
  const struct {
    int64_t ticks;
    const char* text;
  } cases[] = {
      {D + 2 * H + 3 * M + 4 * S + 5'000'000, "1.02:03:04.5000000"},
      {-90 * M, "-01:30:00"},
      {3 * D, "3.00:00:00"},
      {1, "00:00:00.0000001"},
      {0, "00:00:00"},
      {-D - 1, "-1.00:00:00.0000001"},
      {INT64_MAX, "10675199.02:48:05.4775807"},
      {INT64_MIN, "-10675199.02:48:05.4775808"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CTimeSpan(c.ticks).ToString().ToUtf8(), c.text);
    // The printed text must parse back to the same ticks, at both ends of the range too.
    EXPECT_EQ(CTimeSpan::Parse(CTimeSpan(c.ticks).ToString()).Ticks(), c.ticks) << c.text;
  }
}

TEST(CTimeSpan, BuildsFromPartsWithinTheMillisecondLimits) {
  EXPECT_EQ(CTimeSpan::Create(1, 30, 0).Ticks(), 90 * M);
  EXPECT_EQ(CTimeSpan::Create(2, 1, 0, 0).Ticks(), 2 * D + H);
  // The remainder is 477, so this passes milliseconds alone, with every other part zero.
  EXPECT_EQ(CTimeSpan::Create(0, 0, 0, 0, CTimeSpan::MaxMilliSeconds % 1000).Ticks(),
            CTimeSpan::MaxMilliSeconds % 1000 * CTimeSpan::TicksPerMillisecond);
  // 922,337,203,685,477 ms is the largest span built from parts: 10675199 days 2:48:05.477.
  EXPECT_EQ(CTimeSpan::Create(10'675'199, 2, 48, 5, 477).Ticks(), 922'337'203'685'477 * 10'000);
  // One millisecond more than the limit: 922,337,203,685,478 ms would be 9,223,372,036,854,780,000
  // ticks, past INT64_MAX.
  EXPECT_EQ(Raised([] { CTimeSpan::Create(10'675'199, 2, 48, 5, 478); }),
            "ArgumentOutOfRange: Overflow_TimeSpanTooLong - ");
  EXPECT_EQ(Raised([] { CTimeSpan::Create(-10'675'199, -2, -48, -5, -478); }),
            "ArgumentOutOfRange: Overflow_TimeSpanTooLong - ");
}

TEST(CTimeSpan, ThreePartCreateSumsSecondsIn32Bits) {
  // 596,524 hours is 2,147,486,400 seconds: past 2^31, so the sum wraps negative.
  EXPECT_EQ(CTimeSpan::Create(596'524, 0, 0).Ticks(), int64_t{2'147'486'400 - 4'294'967'296} * S);
}

TEST(CTimeSpan, ComponentsOfANegativeSpanAreNegative) {
  // Division and remainder both truncate toward zero: -90 minutes gives -1 hour and a remainder of
  // -30 minutes, not -2 hours and +30.
  CTimeSpan s(-90 * M);
  EXPECT_EQ(s.Hours(), -1);
  EXPECT_EQ(s.Minutes(), -30);
  CTimeSpan t(D + 2 * H + 3 * M + 4 * S + 5 * CTimeSpan::TicksPerMillisecond);
  EXPECT_EQ(t.Days(), 1);
  EXPECT_EQ(t.Hours(), 2);
  EXPECT_EQ(t.Minutes(), 3);
  EXPECT_EQ(t.Seconds(), 4);
  EXPECT_EQ(t.Milliseconds(), 5);
}

TEST(CTimeSpan, ArithmeticWrapsButNegateRefusesTheSmallestSpan) {
  EXPECT_EQ((CTimeSpan(INT64_MAX) + CTimeSpan(1)).Ticks(), INT64_MIN);
  EXPECT_EQ(CTimeSpan::MinValue().Subtract(CTimeSpan(1)).Ticks(), INT64_MAX);
  EXPECT_EQ(CTimeSpan(5).Negate().Ticks(), -5);
  // The smallest span has no positive counterpart in 64 bits, so Negate raises here where Add and
  // Subtract would wrap.
  EXPECT_EQ(Raised([] { CTimeSpan::MinValue().Negate(); }), "Overflow: Overflow_NegateTwosCompNum");
}

TEST(CTimeSpan, ComparesByTicks) {
  CTimeSpan a(1), b(2);
  EXPECT_TRUE(a < b);
  EXPECT_TRUE(b > a);
  EXPECT_TRUE(b >= a && a >= a);
  EXPECT_TRUE(a != b);
  EXPECT_EQ(CTimeSpan::Compare(a, b), -1);
  EXPECT_EQ(CTimeSpan::Compare(b, a), 1);
  EXPECT_EQ(CTimeSpan::Compare(a, a), 0);
}

TEST(CTimeSpan, CompareToABoxedValue) {
  CTimeSpan span(10);
  // Null sorts before every span.
  EXPECT_EQ(span.CompareTo(CObject()), 1);
  EXPECT_EQ(span.CompareTo(CTimeSpan(5).ToCObject()), 1);
  EXPECT_EQ(span.CompareTo(CTimeSpan(10).ToCObject()), 0);
  EXPECT_EQ(span.CompareTo(CTimeSpan(20).ToCObject()), -1);
  // The box holds the same number, 10, but the kind decides, so it is refused instead of compared.
  EXPECT_EQ(Raised([&] { span.CompareTo(CObject::FromInteger(10)); }), "Argument: Arg_MustBeTimeSpan");
}

TEST(CTimeSpan, BoxesAndUnboxes) {
  CObject boxed = CTimeSpan(-42).ToCObject();
  EXPECT_EQ(boxed.GetKind(), System_TimeSpan);
  EXPECT_EQ(CTimeSpan::FromCObject(boxed).Ticks(), -42);
  EXPECT_THROW(CTimeSpan::FromCObject(CObject::FromInteger(1)), InvalidCastException);
}

TEST(CTimeSpan, HashIsTheTicksWhileTheyFit) {
  // 600,000,000 is below 2^31, so the hash is the tick count itself; a day of ticks is not.
  EXPECT_EQ(CTimeSpan(M).GetHashCode(), 600'000'000);
  EXPECT_EQ(CTimeSpan(-7).GetHashCode(), -7);
  // Longer spans fold, and stay stable.
  CTimeSpan day(D);
  EXPECT_EQ(day.GetHashCode(), CTimeSpan(D).GetHashCode());
  // Holds for these two values; a 32-bit hash can't differ for all spans.
  EXPECT_NE(day.GetHashCode(), CTimeSpan(2 * D).GetHashCode());
}

TEST(CTimeSpan, ConvertsToAndFromTheDayFraction) {
  // The whole day is dropped and 6 of 24 hours remain, 0.25. In the negative case below, the
  // fraction keeps its sign: -0.75 of a day is -18 hours.
  EXPECT_DOUBLE_EQ(CTimeSpan(D + 6 * H).ToDateTime(), 0.25);
  EXPECT_EQ(CTimeSpan::FromDateTime(2.75).Ticks(), 18 * H);
  EXPECT_EQ(CTimeSpan::FromDateTime(-2.75).Ticks(), -18 * H);
}

TEST(CTimeSpanArray, CopiesElementsAndChecksIndexes) {
  CTimeSpanArray a = CTimeSpanArray::Create(2);
  a.SetItem(1, CTimeSpan(5));
  EXPECT_EQ(a[1].Ticks(), 5);
  // Elements that were never set are zero spans.
  EXPECT_EQ(a[0].Ticks(), 0);
  // Index 2 equals the length, the first one past the end; -1 tests the other side.
  EXPECT_THROW(a.GetItem(2), IndexOutOfRangeException);
  EXPECT_THROW(a.SetItem(-1, CTimeSpan(1)), IndexOutOfRangeException);
}

}  // namespace
}  // namespace zelqo
