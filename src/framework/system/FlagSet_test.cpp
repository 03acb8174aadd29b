/*
 * Checks that flag sets map enumerators to bits in one-byte and two-byte storage, and that
 * including, excluding and combining members give the expected bits.
 */
#include "framework/system/FlagSet.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace zelqo {
namespace {

enum Small : uint8_t { Small_A = 0, Small_B = 1, Small_H = 7 };
enum Wide : uint8_t { Wide_A = 0, Wide_L = 11 };

using SmallSet = FlagSet<Small>;
using WideSet = FlagSet<Wide, uint16_t>;

static_assert(sizeof(SmallSet) == 1);
static_assert(sizeof(WideSet) == 2);

TEST(FlagSet, MemberNIsBitN) {
  EXPECT_EQ(SmallSet{Small_H}.Bits(), 0x80);
  EXPECT_EQ((SmallSet{Small_A, Small_B}).Bits(), 0b11);
  // Members past the eighth need wider storage.
  EXPECT_EQ(WideSet{Wide_L}.Bits(), 0x800);
  // 0x801 is 0x800 for Wide_L plus 0x001 for Wide_A.
  EXPECT_TRUE(WideSet::FromBits(0x801).Contains(Wide_L));
  EXPECT_TRUE(WideSet::FromBits(0x801).Contains(Wide_A));
}

TEST(FlagSet, IncludeExcludeAndOperators) {
  WideSet set;
  EXPECT_TRUE(set.IsEmpty());
  set.Include(Wide_L).Include(Wide_A).Exclude(Wide_A);
  EXPECT_EQ(set, WideSet{Wide_L});
  // Wide_A converts implicitly to a one-member set: 0x800 | 0x001 is 0x801, and masking that with
  // 0x001 leaves 0x001.
  EXPECT_EQ(set | Wide_A, (WideSet{Wide_A, Wide_L}));
  EXPECT_EQ((set | Wide_A) & Wide_A, WideSet{Wide_A});
  EXPECT_EQ(set.GetBits(), set.Bits());
}

}  // namespace
}  // namespace zelqo
