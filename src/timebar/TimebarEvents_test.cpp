/*
 * Checks the event arguments and hit bits of the time scale: the veto is reached by query and
 * shares state with the arguments, and hit positions combine and narrow as bits.
 */
#include "timebar/TimebarEvents.h"

#include <gtest/gtest.h>

namespace zelqo {
namespace {

TEST(TimebarEventsTest, TheChangingArgumentsAnswerTheirVetoByQuery) {
  DateChangingEventArgs args(CDateTime::Create(2010, 3, 1), CDateTime::Create(2010, 3, 8));
  // The query goes through the base type, as a raiser holding plain arguments would ask; the
  // virtual call still lands in the derived override.
  DateChangedEventArgs* plain = &args;
  Ref<IDateChangingEventArgs> changing = Query<IDateChangingEventArgs>(plain->QueryInterface(IDateChangingEventArgs::IID));
  ASSERT_TRUE(changing);
  EXPECT_FALSE(changing->get_Cancel());
  changing->set_Cancel(true);
  EXPECT_TRUE(args.get_Cancel());
  args.set_NewDate(CDateTime::Create(2010, 3, 11));
  EXPECT_EQ(args.get_OldDate(), CDateTime::Create(2010, 3, 1));
  EXPECT_EQ(args.get_NewDate(), CDateTime::Create(2010, 3, 11));
  changing = nullptr;  // counts nothing: the arguments stay the raiser's
}

TEST(TimebarEventsTest, TheChangedArgumentsAnswerNoVeto) {
  DateChangedEventArgs args(CDateTime::Create(2010, 3, 1), CDateTime::Create(2010, 3, 8));
  EXPECT_FALSE(args.QueryInterface(IDateChangingEventArgs::IID));
}

TEST(TimebarEventsTest, HitPositionsCombineAsBits) {
  const TimebarHitPosition inBand = TimebarHitPosition::FromInteger(TimebarHitPosition::InControl | TimebarHitPosition::InBand);
  const TimebarHitPosition border = TimebarHitPosition::FromInteger(TimebarHitPosition::OnCellBorder);
  const TimebarHitPosition both = inBand | border;
  // 1 | 2 gives 3, and the border bit 8 makes it 11.
  EXPECT_EQ(both.ToInteger(), 11);
  EXPECT_TRUE(both.Has(TimebarHitPosition::OnCellBorder));
  EXPECT_FALSE(inBand.Has(TimebarHitPosition::InCell));
  EXPECT_TRUE((both & border) == border);
  EXPECT_TRUE(TimebarHitPosition() != inBand);
  // 260 is cast to eight bits, so 256 drops out and 4 remains.
  EXPECT_EQ(TimebarHitPosition::FromInteger(256 + 4).ToInteger(), 4);
}

}  // namespace
}  // namespace zelqo
