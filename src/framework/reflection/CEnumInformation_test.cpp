/*
 * Checks the translation between numbers and names for the four forms an enumeration can take:
 * plain or flag set, each with or without explicit values. Objects are built directly, without the
 * Assembly registry, so no framework start-up is needed. Tables of inputs and expected results
 * cover ordinary cases together with misses, blanks and the top bits of a 32-bit value.
 */
#include "framework/reflection/CEnumInformation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/system/CException.h"

namespace zelqo {
namespace {

// The time-scale names of date arithmetic: a plain enumeration, values are positions.
const char16_t kScaleNames[] = u"Year,Quarter,Month,Week,Day,Hour,Minute,Second";
const TypeInfo ScaleInfo{u"Scale", TypeKind::Record};

// Eight names without values, so the valid numbers run from 0 to 7.
Ref<CEnumInformation> Scales() { return MakeRef<CEnumInformation>(Type(System_Enum, &ScaleInfo), false, 8, CString(kScaleNames)); }
// A flag set; when values is left empty, each name stands for the bit of its position.
Ref<CEnumInformation> Flags(const char16_t* names, std::vector<int32_t> values = {}) {
  return MakeRef<CEnumInformation>(Type(System_Enum, &ScaleInfo), true, 8, CString(names), values);
}

TEST(CEnumInformation, NamesAreSplitAtEveryCommaAndKeptAsWritten) {
  const auto info = MakeRef<CEnumInformation>(Type(System_Enum, &ScaleInfo), false, 8, CString(u"A, B,,C"));
  // The empty piece between the two commas counts as a name, which makes four.
  ASSERT_EQ(info->get_Names().size(), 4u);
  EXPECT_EQ(info->get_Names()[1], CString(u" B"));
  EXPECT_EQ(info->get_Names()[2], CString(u""));
  // The blank stays part of the name, so the name without it is not found.
  EXPECT_EQ(info->Parse(CString(u"B")), 0);
}

TEST(CEnumInformation, NullOrEmptyNamesGiveNoNames) {
  // A null and an empty list must both give zero names, not one empty name.
  EXPECT_TRUE(MakeRef<CEnumInformation>(Type(System_Enum), false, 8, CString())->get_Names().empty());
  EXPECT_TRUE(MakeRef<CEnumInformation>(Type(System_Enum), false, 8, CString(u""))->get_Names().empty());
}

TEST(CEnumInformation, ValuesMustMatchTheNames) {
  // One value too few for three names; the constructor must refuse it instead of leaving C without
  // a value.
  const std::vector<int32_t> two = {1, 2};
  try {
    (void)MakeRef<CEnumInformation>(Type(System_Enum), false, 8, CString(u"A,B,C"), two);
    FAIL() << "three names with two values were accepted";
  } catch (const ArgumentOutOfRangeException& e) {
    EXPECT_EQ(e.GetMessage(), CString(u"InvalidNumberOfValuesElements"));
  }
}

TEST(CEnumInformation, PlainEnumerationNamesByPosition) {
  const auto scales = Scales();
  EXPECT_EQ(scales->GetName(3), CString(u"Week"));
  EXPECT_EQ(scales->ToString(0), CString(u"Year"));
  // One past the last position, and one before the first.
  for (int32_t outside : {8, -1}) {
    try {
      scales->GetName(outside);
      FAIL() << outside << " has a name";
    } catch (const ArgumentOutOfRangeException& e) {
      EXPECT_EQ(e.GetMessage(), CString(u"ArgumentOutOfRange_Index - Value"));
    }
  }
}

TEST(CEnumInformation, PlainEnumerationParse) {
  // Each text is parsed through both overloads and must give the same number.
  const struct {
    const char16_t* text;
    int32_t expected;
  } cases[] = {
      {u" Month ", 2},    // trimmed
      {u"Month", 2},
      {u"month", 0},      // case-sensitive; no match gives 0
      {u"Fortnight", 0},
      {u"", 0},
      {u"Second", 7},
  };
  const auto scales = Scales();
  for (const auto& c : cases) {
    EXPECT_EQ(scales->Parse(CString(c.text)), c.expected) << Utf16ToUtf8(c.text);
    // ignoreCase does not change the matching.
    EXPECT_EQ(scales->Parse(CString(c.text), true), c.expected) << Utf16ToUtf8(c.text);
  }
}

TEST(CEnumInformation, PlainEnumerationWithValues) {
  const std::vector<int32_t> values = {10, 20, 30};
  const auto info = MakeRef<CEnumInformation>(Type(System_Enum), false, 8, CString(u"Low,Mid,High"), values);
  // Looked up by value, not by position: 20 is the second value, so the second name answers. The
  // number 1 would be a valid position but is not among the values.
  EXPECT_EQ(info->GetName(20), CString(u"Mid"));
  EXPECT_TRUE(info->GetName(1).IsNull());  // a value that is not listed has no name
  EXPECT_EQ(info->Parse(CString(u"High")), 30);
}

TEST(CEnumInformation, FlagSetNames) {
  const auto abc = Flags(u"A,B,C");
  // Without values A, B and C are the bits 1, 2 and 4, so 5 is A and C, while 9 is A plus the
  // unnamed bit 8.
  const struct {
    int32_t value;
    const char16_t* expected;
  } cases[] = {
      {5, u"A, C"},
      {7, u"A, B, C"},
      {0, u""},
      {8, u""},       // a bit without a name is skipped
      {9, u"A"},
  };
  for (const auto& c : cases) EXPECT_EQ(abc->GetName(c.value), CString(c.expected)) << c.value;
}

TEST(CEnumInformation, FlagSetNamesStopAtTheTopBit) {
  // One name per bit of the 32-bit value: "n0,n1,...,n31".
  std::string names;
  // The first name has no comma before it, so the list splits into exactly 32 names.
  for (int i = 0; i < 32; ++i) names += (i ? ",n" : "n") + std::to_string(i);
  const auto all = MakeRef<CEnumInformation>(Type(System_Enum), true, 8, CString(names));
  // The top two bits are the edge of the scan: position 30 is the last that fits a positive
  // int32_t, and position 31 is the sign bit.
  EXPECT_EQ(all->GetName(1 << 30), CString(u"n30"));
  EXPECT_EQ(all->GetName(INT32_MIN), CString(u"n31"));  // bit 31 alone
  EXPECT_EQ(all->GetName(INT32_MIN | 1), CString(u"n0, n31"));
  // Bits 30 and 31 of a set with three names have no name.
  EXPECT_EQ(Flags(u"A,B,C")->GetName(static_cast<int32_t>(0xC0000002u)), CString(u"B"));
}

TEST(CEnumInformation, FlagSetParse) {
  const auto abc = Flags(u"A,B,C");
  // The order of the pieces does not matter, since their bits are combined: C and A give 4 | 1 =
  // 5.
  const struct {
    const char16_t* text;
    int32_t expected;
  } cases[] = {
      {u"C, A", 5},
      {u"C,Unknown", 4},  // unknown pieces are skipped
      {u" B ", 2},
      {u"", 0},
      {u"a", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(abc->Parse(CString(c.text)), c.expected) << Utf16ToUtf8(c.text);
}

TEST(CEnumInformation, FlagSetWithValues) {
  const std::vector<int32_t> values = {0, 1, 6};
  const auto info = Flags(u"None,Read,Write", values);
  // A value of 0 always matches; Write needs both of its bits.
  EXPECT_EQ(info->GetName(7), CString(u"None, Read, Write"));
  // 3 has only one of the two bits of 6, so Write is left out.
  EXPECT_EQ(info->GetName(3), CString(u"None, Read"));
  // The values are combined, not the positions: 1 | 6 is 7.
  EXPECT_EQ(info->Parse(CString(u"Read,Write")), 7);
}

TEST(CEnumInformation, AnswersItsInterface) {
  // The object is reached through a query for the interface, as users of the registry see it, and
  // must report what the constructor was given.
  Ref<EnumInformation> info = Query<EnumInformation>(Scales());
  ASSERT_TRUE(info);
  EXPECT_TRUE(info->get_Type() == Type(System_Enum, &ScaleInfo));
  EXPECT_FALSE(info->get_Flags());
  EXPECT_EQ(info->get_Size(), 8);
}

}  // namespace
}  // namespace zelqo
