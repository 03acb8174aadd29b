/*
 * Checks which number format GetInstance picks for a null provider, for cultures and for a number
 * format itself, and that the default carries the test user's separator.
 */
#include "framework/globalization/NumberFormatInfo.h"

#include <gtest/gtest.h>

#include "framework/globalization/CultureInfo.h"
#include "framework/globalization/internal/TestSupport.h"

namespace zelqo {
namespace {

using testing::Utf8;
using NumberFormatInfoTest = testing::GlobalizationTest;

TEST_F(NumberFormatInfoTest, CulturesAndNullAnswerTheDefault) {
  Ref<NumberFormatInfo> def = CNumberFormatInfo::DefaultInfo();
  ASSERT_TRUE(def);
  EXPECT_EQ(CNumberFormatInfo::GetInstance(nullptr), def);
  EXPECT_EQ(CNumberFormatInfo::GetInstance(CCultureInfo::InvariantCulture()), def);
  EXPECT_EQ(CNumberFormatInfo::GetInstance(CCultureInfo::CurrentCulture()), def);
  // Dutch (0x0413) writes a decimal comma, yet it gets the same instance: the separator follows
  // the user, not the culture asked.
  EXPECT_EQ(CNumberFormatInfo::GetInstance(MakeRef<CCultureInfo>(0x0413)), def);
}

TEST_F(NumberFormatInfoTest, AFormatInfoAnswersItself) {
  auto own = MakeRef<CNumberFormatInfo>();
  EXPECT_EQ(CNumberFormatInfo::GetInstance(Query<IFormatProvider>(own)), Ref<NumberFormatInfo>(own));
  // A culture given a number format of its own answers that one.
  own->SetNumberDecimalSeparator(CString(u"#"));
  auto culture = MakeRef<CCultureInfo>(0x0413);
  // From here GetFormat of this culture has an answer of its own, so the "#" must come back
  // instead of the default's ".".
  culture->SetNumberFormat(own);
  EXPECT_EQ(Utf8(CNumberFormatInfo::GetInstance(culture)->GetNumberDecimalSeparator()), "#");
}

TEST_F(NumberFormatInfoTest, DefaultSeparatorIsTheUsersOneCharacter) {
  EXPECT_EQ(Utf8(CNumberFormatInfo::DefaultInfo()->GetNumberDecimalSeparator()), ".");  // en-US
}

}  // namespace
}  // namespace zelqo
