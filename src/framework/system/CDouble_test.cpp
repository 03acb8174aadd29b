/*
 * Checks the text, parsing, comparison and boxing of doubles against fixed expected strings. The
 * fixture pins US English before each test body, and tests about the separator lay a Dutch locale
 * over it part-way through, so the order of statements inside those tests matters. Rejected input
 * is checked by type and by exact message, because the messages are part of the behaviour.
 */
#include "framework/system/CDouble.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "framework/system/CException.h"
#include "framework/system/CObject.h"
#include "framework/system/Exception.h"
#include "platform/LocaleProvider.h"

namespace zelqo {
namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// Texts follow the user's culture: every test pins it.
class CDoubleTest : public ::testing::Test {
 private:
  // A member and not a local in each test: the fixture is built anew for each test, so the locale
  // is in place before the body runs and is released after it.
  ScopedUserLocale Locale_{LocaleId::EnglishUS};
};

// Dutch writes "," for the decimal point and "." between thousands.
constexpr uint32_t kDutch = 0x0413;

// The value 0.1 + 0.2 is stored as roughly 0.30000000000000004, which needs seventeen digits; cut
// to fifteen it rounds to 0.3. The two scientific limits are tested from both sides:
// 123456789012345 and 0.00001 stay plain, while 1e15 and 1.5e-6 switch to an exponent.
TEST_F(CDoubleTest, GeneralTextHasUpToFifteenSignificantDigits) {
  const struct {
    double value;
    const char16_t* text;
  } cases[] = {
      {3.14159, u"3.14159"},
      {0, u"0"},
      {-0.5, u"-0.5"},
      {2.0 / 3, u"0.666666666666667"},
      {123456789012345.0, u"123456789012345"},
      {1e15, u"1E15"},  // sixteen integer digits: scientific
      {1.5e20, u"1.5E20"},
      {0.00001, u"0.00001"},
      {1.5e-6, u"1.5E-6"},  // below 0.00001: scientific
      {0.1 + 0.2, u"0.3"},  // rounded to fifteen digits
      {kNaN, u"NAN"},
      {kInf, u"INF"},
      {-kInf, u"-INF"},
  };
  for (const auto& c : cases) EXPECT_EQ(CDouble(c.value).ToString(), CString(c.text)) << c.value;
}

TEST_F(CDoubleTest, TextUsesTheLocaleDecimalSeparator) {
  // An explicit separator wins over the locale, which is still US English here.
  EXPECT_EQ(CDouble(3.25).ToString(u','), CString(u"3,25"));
  ScopedUserLocale dutch(kDutch);
  EXPECT_EQ(CDouble(3.25).ToString(), CString(u"3,25"));
  EXPECT_EQ(CDouble(3.14159).ToString(u"%.2f", nullptr), CString(u"3,14"));
  // Both Dutch separators show up at once: dots between the thousands and a comma before the two
  // default decimals.
  EXPECT_EQ(CDouble(1234567.5).ToString(u"%n", nullptr), CString(u"1.234.567,50"));
}

// For f and n the precision counts decimals, two by default. For e and g it counts significant
// digits, so %.3e of -0.00012345 gives -1.23E-004, with an exponent of at least three digits.
// Rounding can lengthen the number: -999.96 to one decimal becomes -1,000.0 and gains a thousands
// separator. A width of 8 pads 3.142 with three blanks, on the left unless a minus sign asks for
// the right.
TEST_F(CDoubleTest, PrintfStyleFormats) {
  const struct {
    const char16_t* format;
    double value;
    const char16_t* text;
  } cases[] = {
      {u"%.2f", 3.14159, u"3.14"},
      {u"N2", 3.14159, u"N2"},  // no conversion: the text itself
      {u"%f", 2.0, u"2.00"},
      {u"%.0f", 2.5, u"2"},
      {u"[%8.3f]", 3.14159, u"[   3.142]"},
      {u"[%-8.1f]", 3.14159, u"[3.1     ]"},
      {u"%e", 1234.5, u"1.23450000000000E+003"},
      {u"%.3e", -0.00012345, u"-1.23E-004"},
      {u"%g", 1234.5, u"1234.5"},
      {u"%.3g", 1234.5, u"1.23E3"},
      {u"%n", 1234567.891, u"1,234,567.89"},
      {u"%.1N", -999.96, u"-1,000.0"},
      {u"%F", 1.0, u"1.00"},
      {u"100%% of %.0f", 7.0, u"100% of 7"},
  };
  for (const auto& c : cases) EXPECT_EQ(CDouble(c.value).ToString(c.format, nullptr), CString(c.text)) << CString(c.format).ToUtf8();
  // Empty and null formats both fall back to the general text; with the template path they would
  // have to yield no digits at all.
  EXPECT_EQ(CDouble(0.5).ToString(CString::Empty(), nullptr), CString(u"0.5"));
  EXPECT_EQ(CDouble(0.5).ToString(CString(), nullptr), CString(u"0.5"));
}

TEST_F(CDoubleTest, FormatsOtherThanOneFloatConversionAreRejected) {
  // Integer, string and pointer conversions, C's write-back %n in disguise, a second
  // conversion, a width from the argument list, unterminated or oversized specifiers.
  for (const char16_t* format : {u"%d", u"%s", u"%x", u"%p", u"%ln", u"%f%f", u"%*f", u"%", u"%5", u"%.f",
                                 u"%1000f", u"%.1000f", u"%m", u"%0:f"}) {
    try {
      CDouble(1.0).ToString(format, nullptr);
      // Reached only when nothing was thrown. ADD_FAILURE records the miss and lets the loop go
      // on, so one run shows each format that was wrongly accepted.
      ADD_FAILURE() << CString(format).ToUtf8();
    } catch (const FormatException& e) {
      EXPECT_STREQ(e.what(), "Format_InvalidString");
    }
  }
}

TEST_F(CDoubleTest, Parse) {
  EXPECT_EQ(CDouble::Parse(u"1.5").ToDouble(), 1.5);
  EXPECT_EQ(CDouble::Parse(u"  -2.5E3  ").ToDouble(), -2500.0);
  EXPECT_EQ(CDouble::Parse(u".5").ToDouble(), 0.5);
  EXPECT_EQ(CDouble::Parse(u"1e-400").ToDouble(), 0.0);  // underflow is zero
  EXPECT_EQ(CDouble::Parse(u"1,5", u',').ToDouble(), 1.5);
  // Overflow (1e400) is an error although underflow (1e-400) is zero. The comma in 1,5 fails
  // because the locale is still US English, and the NAN that ToString prints is not read back.
  for (const char16_t* bad : {u"", u"abc", u"1.5.2", u"1e400", u"1e", u"--1", u"1,5", u"NAN", u"0x10"}) {
    try {
      CDouble::Parse(bad);
      ADD_FAILURE() << CString(bad).ToUtf8();
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.GetMessage(),
                CString::Concat(CString(u"'"), CString(bad), CString(u"' is not a valid floating point value")));
    }
  }
  // A null string is a different error from an empty one, which is in the list above.
  EXPECT_THROW(CDouble::Parse(CString()), NullReferenceException);
  ScopedUserLocale dutch(kDutch);
  EXPECT_EQ(CDouble::Parse(u"2,25").ToDouble(), 2.25);
  // Under Dutch the point is no decimal separator, so text that parses in English is refused.
  EXPECT_THROW(CDouble::Parse(u"2.25"), EConvertError);
}

TEST_F(CDoubleTest, CompareToTreatsNaNAsSmaller) {
  EXPECT_EQ(CDouble(1.0).CompareTo(CObject(kNaN)), -1);
  // NaN gives -1 on either side, so swapping the operands does not flip the sign as it does for
  // 1.0 and 2.0.
  EXPECT_EQ(CDouble(kNaN).CompareTo(CObject(1.0)), -1);
  EXPECT_EQ(CDouble(1.0).CompareTo(CObject(2.0)), -1);
  EXPECT_EQ(CDouble(2.0).CompareTo(CObject(1.0)), 1);
  EXPECT_EQ(CDouble(2.0).CompareTo(CObject(2.0)), 0);
  EXPECT_EQ(CDouble(2.0).CompareTo(CObject()), 1);
  try {
    // A boxed integer is refused even though its value is equal: the kind decides, with no numeric
    // conversion.
    CDouble(2.0).CompareTo(CObject(int32_t{2}));
    FAIL();
  } catch (const ArgumentException& e) {
    EXPECT_STREQ(e.what(), "Arg_MustBeDouble");
  }
}

TEST_F(CDoubleTest, ConvertsToAndFromCObject) {
  CObject boxed = CDouble(0.25).ToCObject();
  EXPECT_EQ(boxed.GetKind(), System_Double);
  EXPECT_EQ(CDouble::FromCObject(boxed).ToDouble(), 0.25);
  try {
    // Unboxing does not parse: a boxed string that reads as a number is still the wrong kind.
    CDouble::FromCObject(CObject(CString(u"0.25")));
    FAIL();
  } catch (const InvalidCastException& e) {
    EXPECT_STREQ(e.what(), "Cannot cast CObject from String to Double.");
  }
}

TEST_F(CDoubleTest, BoxedDoublesPrintInTheUsersCulture) {
  EXPECT_EQ(CObject(2.5).ToString(), CString(u"2.5"));
  ScopedUserLocale dutch(kDutch);
  EXPECT_EQ(CObject(2.5).ToString(), CString(u"2,5"));
}

TEST_F(CDoubleTest, Operators) {
  EXPECT_EQ((CDouble(1.5) + 2.0).ToDouble(), 3.5);
  // The right operand has to be an integer here, while addition takes a double.
  EXPECT_EQ((CDouble(1.5) - 1).ToDouble(), 0.5);
}

}  // namespace
}  // namespace zelqo
