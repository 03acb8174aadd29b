/*
 * Covers CInteger's wrapping arithmetic, boxing, ordering and parsing, then the comparison and
 * text of CBoolean and the comparison of CUInt32. The three types share a rule for boxed values:
 * null sorts below every value, and a box of another kind raises ArgumentException instead of
 * being converted.
 */
#include "framework/system/CInteger.h"

#include <gtest/gtest.h>

#include <limits>

#include "framework/system/CBoolean.h"
#include "framework/system/CException.h"
#include "framework/system/CObject.h"
#include "framework/system/CUInt32.h"
#include "framework/system/Exception.h"

namespace zelqo {
namespace {

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

TEST(CInteger, ArithmeticWrapsOnOverflow) {
  EXPECT_EQ(CInteger(kMax) + CInteger(1), CInteger(kMin));
  EXPECT_EQ(CInteger(kMin) - CInteger(1), CInteger(kMax));
  EXPECT_EQ(CInteger(0b0101) | CInteger(0b0011), CInteger(0b0111));
}

TEST(CInteger, ConvertsToAndFromCObject) {
  CObject boxed = CInteger(-7).ToCObject();
  EXPECT_EQ(boxed.GetKind(), System_Int32);
  EXPECT_EQ(CInteger::FromCObject(boxed), CInteger(-7));
  try {
    // The string holds a valid number, yet unboxing doesn't parse it; only the kind counts.
    CInteger::FromCObject(CObject(CString(u"7")));
    FAIL();
  } catch (const InvalidCastException& e) {
    EXPECT_STREQ(e.what(), "Cannot cast CObject from String to Int32.");
  }
}

TEST(CInteger, CompareTo) {
  EXPECT_EQ(CInteger(1).CompareTo(2), -1);
  // The difference between the two limits doesn't fit in 32 bits, so this guards against ordering
  // by subtraction.
  EXPECT_EQ(CInteger(kMin).CompareTo(kMax), -1);
  EXPECT_EQ(CInteger(2).CompareTo(CObject()), 1);
  EXPECT_EQ(CInteger(2).CompareTo(CObject(int32_t{2})), 0);
  try {
    // The numbers are equal, but an Int64 box is still the wrong kind.
    CInteger(2).CompareTo(CObject(int64_t{2}));
    FAIL();
  } catch (const ArgumentException& e) {
    EXPECT_STREQ(e.what(), "Arg_MustBeInt32");
  }
}

TEST(CInteger, Parse) {
  // The decimal rows sit exactly on both limits. Hexadecimal text may fill all 32 bits, so
  // "$FFFFFFFF" is the pattern of -1 and not an overflow.
  const struct {
    const char16_t* text;
    int32_t value;
  } good[] = {{u"0", 0}, {u"-2147483648", kMin}, {u"2147483647", kMax}, {u"  +12", 12},
              {u"$7F", 127}, {u"0x10", 16}, {u"$FFFFFFFF", -1}};
  for (const auto& c : good) EXPECT_EQ(CInteger::Parse(c.text), CInteger(c.value));
  // The two long numbers lie one step outside each limit; "$" is a prefix without digits, and "12
  // " has a blank at the end.
  for (const char16_t* bad : {u"", u"2147483648", u"-2147483649", u"1e3", u"$", u"12 ", u"abc"}) {
    try {
      CInteger::Parse(bad);
      ADD_FAILURE() << "parsed";
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.GetMessage(), CString::Concat(CString(u"'"), CString(bad), CString(u"' is not a valid integer value")));
    }
  }
  EXPECT_THROW(CInteger::Parse(CString()), NullReferenceException);
}

TEST(CInteger, TextIgnoresFormatAndProvider) {
  EXPECT_EQ(CInteger(-15).ToString(), CString(u"-15"));
  EXPECT_EQ(CInteger(42).ToString(u"N2", nullptr), CString(u"42"));
}

// True sorts above false, and a null box sorts below even false. A boxed integer 1 isn't taken as
// true.
TEST(CBoolean, CompareAndText) {
  EXPECT_EQ(CBoolean(true).CompareTo(false), 1);
  EXPECT_EQ(CBoolean(false).CompareTo(true), -1);
  EXPECT_EQ(CBoolean(true).CompareTo(true), 0);
  EXPECT_EQ(CBoolean(false).CompareTo(CObject()), 1);
  EXPECT_EQ(CBoolean(false).CompareTo(CObject(false)), 0);
  try {
    CBoolean(true).CompareTo(CObject(int32_t{1}));
    FAIL();
  } catch (const ArgumentException& e) {
    EXPECT_STREQ(e.what(), "Arg_MustBeBoolean");
  }
  EXPECT_EQ(CBoolean(true).ToString(), CString(u"True"));
  EXPECT_EQ(CBoolean(false).ToString(), CString(u"False"));
}

TEST(CUInt32, CompareIsUnsigned) {
  // As a signed number 0xFFFFFFFF would be -1 and sort below 1, so this result shows that the
  // comparison is unsigned.
  EXPECT_EQ(CUInt32(0xFFFFFFFFu).CompareTo(CObject(uint32_t{1})), 1);
  EXPECT_EQ(CUInt32(1).CompareTo(CObject(uint32_t{0xFFFFFFFFu})), -1);
  EXPECT_EQ(CUInt32(3).CompareTo(CObject(uint32_t{3})), 0);
  EXPECT_EQ(CUInt32(3).CompareTo(CObject()), 1);
  try {
    CUInt32(3).CompareTo(CObject(int32_t{3}));
    FAIL();
  } catch (const ArgumentException& e) {
    EXPECT_STREQ(e.what(), "Arg_MustBeUInt32");
  }
}

}  // namespace
}  // namespace zelqo
