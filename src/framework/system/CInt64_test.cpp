/*
 * Exercises CInt64 at the places where 64-bit arithmetic is easy to get wrong: signs in division,
 * overflow, operators mixing integers and floating point, boxed kinds and the limits of parsing.
 * Expected values are written out as literals or as kMin and kMax.
 */
#include "framework/system/CInt64.h"

#include <gtest/gtest.h>

#include <limits>

#include "framework/system/CException.h"
#include "framework/system/CObject.h"
#include "framework/system/Exception.h"

namespace zelqo {
namespace {

constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();

// The sign combinations separate truncation from flooring. For -7 and 2 the quotient -3.5 is cut
// to -3, leaving -7 - (-3 * 2) = -1; flooring would give -4 and 1.
TEST(CInt64, DivisionTruncatesTowardZero) {
  const struct {
    int64_t a, b, div, mod;
    double quotient;
  } cases[] = {
      {7, -2, -3, 1, -3.5},
      {-7, 2, -3, -1, -3.5},
      {-7, -2, 3, -1, 3.5},
      {7, 2, 3, 1, 3.5},
      {6, 3, 2, 0, 2.0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CInt64::IntDivide(c.a, c.b), CInt64(c.div)) << c.a << " div " << c.b;
    EXPECT_EQ(CInt64::Modulus(c.a, c.b), CInt64(c.mod)) << c.a << " mod " << c.b;
    EXPECT_EQ(CInt64(c.a) % CInt64(c.b), CInt64(c.mod));
    EXPECT_DOUBLE_EQ(CInt64(c.a) / CInt64(c.b), c.quotient) << c.a << " / " << c.b;
  }
}

TEST(CInt64, IntegerDivisionByZeroRaises) {
  EXPECT_THROW(CInt64::IntDivide(7, 0), EZeroDivide);
  EXPECT_THROW(CInt64::Modulus(7, 0), EZeroDivide);
  // EXPECT_THROW looks only at the type, so the text is read in a handler.
  try {
    CInt64::IntDivide(1, 0);
  } catch (const EZeroDivide& e) {
    EXPECT_STREQ(e.what(), "Division by zero");
  }
}

TEST(CInt64, ArithmeticWrapsOnOverflow) {
  EXPECT_EQ(CInt64(kMax) + CInt64(1), CInt64(kMin));
  EXPECT_EQ(CInt64(kMin) - CInt64(1), CInt64(kMax));
  EXPECT_EQ(-CInt64(kMin), CInt64(kMin));
  // Doubling 0x7FFFFFFFFFFFFFFF gives 0xFFFFFFFFFFFFFFFE, which is -2 as a signed value.
  EXPECT_EQ(CInt64(kMax) * int64_t{2}, CInt64(-2));
  // The true quotient is 2^63, one more than kMax, so it wraps back to kMin.
  EXPECT_EQ(CInt64::IntDivide(kMin, -1), CInt64(kMin));
  EXPECT_EQ(CInt64::Modulus(kMin, -1), CInt64(0));
}

TEST(CInt64, MixedOperatorsGiveTheRightKindOfResult) {
  // 864,000,000,000 ticks a day.
  const CInt64 day = 864000000000;
  // An integer factor keeps the result a CInt64, while the floating factor below turns it into a
  // double.
  EXPECT_EQ(day * 2, CInt64(1728000000000));
  EXPECT_DOUBLE_EQ(day * 0.5, 432000000000.0);
  EXPECT_DOUBLE_EQ(CInt64(3) / 2.0, 1.5);
  EXPECT_LT(CInt64(-1), CInt64(0));
  EXPECT_GE(CInt64(kMax), CInt64(kMin));
}

TEST(CInt64, FromCObjectTakesInt32AndInt64) {
  EXPECT_EQ(CInt64::FromCObject(CObject(int32_t{-5})), CInt64(-5));
  // 2^40 needs more than 32 bits, so unboxing through a 32-bit value would be noticed.
  EXPECT_EQ(CInt64::FromCObject(CObject(int64_t{1} << 40)), CInt64(int64_t{1} << 40));
  try {
    CInt64::FromCObject(CObject(2.5));
    FAIL();
  } catch (const InvalidCastException& e) {
    EXPECT_STREQ(e.what(), "Cannot cast CObject from Double to Int64.");
  }
  EXPECT_THROW(CInt64::FromCObject(CObject()), InvalidCastException);
}

TEST(CInt64, CompareToBoxedValues) {
  EXPECT_EQ(CInt64(5).CompareTo(CObject()), 1);
  EXPECT_EQ(CInt64(5).CompareTo(CObject(int64_t{6})), -1);
  EXPECT_EQ(CInt64(5).CompareTo(CObject(int64_t{5})), 0);
  // A comparison made by subtracting would overflow here and could report the wrong sign.
  EXPECT_EQ(CInt64(kMin).CompareTo(CObject(kMax)), -1);
  try {
    CInt64(5).CompareTo(CObject(int32_t{5}));
    FAIL();
  } catch (const ArgumentException& e) {
    EXPECT_STREQ(e.what(), "Arg_MustBeInt64");
  }
}

TEST(CInt64, ParseAndText) {
  // The magnitude 2^63 has no positive int64_t, so parsing the digits first and negating
  // afterwards needs care at this value.
  EXPECT_EQ(CInt64::Parse(u"-9223372036854775808"), CInt64(kMin));
  EXPECT_EQ(CInt64::Parse(u" 42"), CInt64(42));
  EXPECT_EQ(CInt64::Parse(u"$FF"), CInt64(255));
  EXPECT_EQ(CInt64(kMin).ToString(), CString(u"-9223372036854775808"));
  EXPECT_EQ(CInt64(12).ToString(u"N2", nullptr), CString(u"12"));
  // Blanks are allowed in front but not behind, hence "42 " fails where " 42" passes.
  // 9223372036854775808 is kMax plus one.
  for (const char16_t* bad : {u"", u"12a", u"9223372036854775808", u"1.5", u"-", u"42 "}) {
    try {
      CInt64::Parse(bad);
      ADD_FAILURE() << "parsed";
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.GetMessage(), CString::Concat(CString(u"'"), CString(bad), CString(u"' is not a valid integer value")));
    }
  }
  EXPECT_THROW(CInt64::Parse(CString()), NullReferenceException);
}

}  // namespace
}  // namespace zelqo
