/*
 * Checks the shared culture comparison through two overloads, one for whole strings and one for
 * ranges within them. Every case gets its object from GetCompareInfo and keeps no state of its
 * own. The ranged cases run the same texts under different options, so that the option alone
 * decides the result, and the last case checks that a bad range raises an error naming the
 * offending argument.
 */
#include "framework/globalization/CompareInfo.h"

#include <gtest/gtest.h>

#include "framework/globalization/internal/TestSupport.h"
#include "framework/system/CException.h"

namespace zelqo {
namespace {

using testing::ExpectRaises;
using CompareInfoTest = testing::GlobalizationTest;

TEST_F(CompareInfoTest, OneInstanceForEveryCulture) {
  EXPECT_EQ(CCompareInfo::GetCompareInfo(0x0409), CCompareInfo::GetCompareInfo(0x0413));
}

TEST_F(CompareInfoTest, CompareIsTheStringComparison) {
  Ref<CompareInfo> ci = CCompareInfo::GetCompareInfo(0x0409);
  EXPECT_EQ(ci->Compare(CString(), CString(u"")), -1);
  EXPECT_EQ(ci->Compare(CString(), CString()), 0);
  // By code units the answer would be 1, since 'a' is 0x61 and 'B' is 0x42.
  EXPECT_EQ(ci->Compare(CString(u"a"), CString(u"B")), -1);  // culture order, not code units
  EXPECT_NE(ci->Compare(CString(u"abc"), CString(u"ABC")), 0);  // case counts
}

TEST_F(CompareInfoTest, RangedCompare) {
  Ref<CompareInfo> ci = CCompareInfo::GetCompareInfo(0x0409);
  const CString text(u"2010-05-17");
  EXPECT_EQ(ci->Compare(text, 4, 1, CString(u"-"), 0, 1, CompareOptions::Ordinal), 0);
  // '-' is 0x2D and '.' is 0x2E, so the ordinal answer is -1.
  EXPECT_EQ(ci->Compare(text, 4, 1, CString(u"."), 0, 1, CompareOptions::Ordinal), -1);
  // Characters 5 and 6 of the date are "05", as are characters 1 and 2 of "x05": both offsets
  // count.
  EXPECT_EQ(ci->Compare(text, 5, 2, CString(u"x05"), 1, 2, CompareOptions::Ordinal), 0);
  EXPECT_EQ(ci->Compare(CString(u"May"), 0, 3, CString(u"MAY"), 0, 3, CompareOptions::IgnoreCase), 0);
  EXPECT_NE(ci->Compare(CString(u"May"), 0, 3, CString(u"MAY"), 0, 3, CompareOptions::None), 0);
  EXPECT_EQ(ci->Compare(CString(u"May"), 0, 3, CString(u"MAY"), 0, 3, CompareOptions::OrdinalIgnoreCase), 0);
  EXPECT_NE(ci->Compare(CString(u"May"), 0, 3, CString(u"MAY"), 0, 3, CompareOptions::Ordinal), 0);
  // Null equals empty here, while the whole-string overload puts null first.
  EXPECT_EQ(ci->Compare(CString(), 0, 0, CString(u""), 0, 0, CompareOptions::Ordinal), 0);
}

TEST_F(CompareInfoTest, RangedCompareChecksItsRanges) {
  Ref<CompareInfo> ci = CCompareInfo::GetCompareInfo(0x0409);
  const CString s(u"abc");
  // Offset 2 plus length 2 is 4, past the end of the three characters.
  ExpectRaises<ArgumentOutOfRangeException>([&] { ci->Compare(s, 2, 2, s, 0, 1, CompareOptions::Ordinal); },
                                            u"ArgumentOutOfRange_OffsetLength - offset1");
  ExpectRaises<ArgumentOutOfRangeException>([&] { ci->Compare(s, 0, 1, s, -1, 1, CompareOptions::Ordinal); },
                                            u"ArgumentOutOfRange_NeedPosNum - offset2");
  ExpectRaises<ArgumentOutOfRangeException>([&] { ci->Compare(s, 0, -1, s, 0, 1, CompareOptions::Ordinal); },
                                            u"ArgumentOutOfRange_NeedPosNum - length1");
}

}  // namespace
}  // namespace zelqo
