/*
 * Checks names, set texts and ordinal storage on small hand-built type records. The set record
 * points to the enumeration record as its parent, which is how its bits find their names. None of
 * these types is registered here, so the tests exercise the name-table path and the errors for
 * unregistered types.
 */
#include "framework/system/CEnum.h"

#include <gtest/gtest.h>

#include <cstring>

#include "framework/system/CException.h"
#include "framework/system/CObject.h"
#include "framework/system/Exception.h"

namespace zelqo {
namespace {

constexpr const char16_t* ColourNames[] = {u"Red", u"Green", u"Blue"};
constinit TypeInfo ColourInfo{u"TColour", TypeKind::Enumeration, nullptr, ColourNames};
constinit TypeInfo ColourSetInfo{u"TColours", TypeKind::Set, &ColourInfo};
// Has no names of its own, so asking for them goes through the registration lookup.
constinit TypeInfo RecordInfo{u"TPriority", TypeKind::Record};

const Type Colour(System_Enum, &ColourInfo);
const Type Colours(System_Set, &ColourSetInfo);

TEST(CEnum, EnumerationTextIsTheMemberName) {
  EXPECT_EQ(CEnum(Colour, 1).ToString(), CString(u"Green"));
  EXPECT_EQ(CEnum(Colour, 7).ToString(), CString(u"7"));  // no such member
}

TEST(CEnum, SetTextListsTheMembersOfItsBits) {
  // Bits 0 and 2 are set, so Green, at ordinal 1, is left out.
  EXPECT_EQ(CEnum(Colours, 0b101).ToString(), CString(u"Red, Blue"));
  EXPECT_EQ(CEnum(Colours, 0b010).ToString(), CString(u"Green"));
  EXPECT_EQ(CEnum(Colours, 0).ToString(), CString::Empty());
}

TEST(CEnum, OtherTypesHaveNoText) { EXPECT_EQ(CEnum(Type(System_Int32), 3).ToString(), CString::Empty()); }

TEST(CEnum, GetNames) {
  const StringArray expected = {CString(u"Red"), CString(u"Green"), CString(u"Blue")};
  EXPECT_EQ(CEnum::GetNames(Colour), expected);
  EXPECT_EQ(CEnum::GetNames(Colours), expected);
  // An unregistered enumeration record gives an empty list, not an error.
  EXPECT_TRUE(CEnum::GetNames(Type(System_Enum, &RecordInfo)).empty());
  try {
    CEnum::GetNames(Type(System_String));
    FAIL();
  } catch (const ArgumentException& e) {
    EXPECT_STREQ(e.what(), "Type must be an enumerator or set");
  }
}

TEST(CEnum, ParseOfAnUnregisteredEnumerationNamesTheType) {
  try {
    // Green is in the name table, yet parsing fails, because only registered names count.
    CEnum::Parse(Colour, u"Green");
    FAIL();
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "Properties of type 'TColour' not supported.");
  }
}

TEST(CEnum, SetOrdinalWritesTheEnumerationsSize) {
  unsigned char bytes[4];
  // The fill pattern makes a write past the first byte visible.
  std::memset(bytes, 0xAA, sizeof bytes);
  CEnum::SetOrdinal(Colour, bytes, 2);
  EXPECT_EQ(bytes[0], 2);
  EXPECT_EQ(bytes[1], 0xAA);  // a three-member enumeration takes one byte
  // One byte ends at 255, so 256 is the first value that does not fit; it is refused before
  // anything is written.
  EXPECT_THROW(CEnum::SetOrdinal(Colour, bytes, 256), ArgumentOutOfRangeException);
  EXPECT_THROW(CEnum::SetOrdinal(Colour, bytes, -1), ArgumentOutOfRangeException);
}

}  // namespace
}  // namespace zelqo
