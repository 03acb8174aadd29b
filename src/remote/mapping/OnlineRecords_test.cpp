// The online records built from answers: lists that exist without an array, absent users
// and creation times, and the answer's order.
#include <gtest/gtest.h>

#include "remote/mapping/OnlineRecords.h"

namespace zelqo {
namespace {

// Reads one item as interface I. Callers use the result directly, so the item has to support I.
template <class I>
Ref<I> ItemAs(const Ref<IList>& list, int32_t index) {
  return Query<I>(list->get_Item(index).ToInterface());
}

// Runs the three list builders on a null array. The trace names the failing case.
TEST(OnlineRecords, NoArrayGivesAnEmptyListNotNone) {
  const struct {
    const char* name;
    Ref<IList> list;
  } cases[] = {
      {"spaces", SpacesFromWire(nullptr)},
      {"shares", SharesFromWire(nullptr)},
      {"users", UsersFromWire(nullptr)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Stops the test on a null list, which the count below would dereference.
    ASSERT_TRUE(c.list);
    EXPECT_EQ(c.list->Count(), 0);
  }
}

// The share itself is present and only its user is null, so it must still give one item. Its write
// access is set to true to show that the rest of the share is read as usual.
TEST(OnlineRecords, AnAbsentUserIsTheEmptyUser) {
  Ref<contract::ShareArray> shares = MakeRef<contract::ShareArray>();
  Ref<contract::Share> share = shares->Add();
  share->set_ReadWriteAccess(true);
  share->set_AccessibleBy(nullptr);
  Ref<IList> list = SharesFromWire(shares);
  ASSERT_EQ(list->Count(), 1);
  Ref<IShare> read = ItemAs<IShare>(list, 0);
  ASSERT_TRUE(read->get_AccessibleBy());
  EXPECT_EQ(read->get_AccessibleBy()->get_ID().ToInt64(), 0);
  EXPECT_EQ(read->get_AccessibleBy()->get_FirstName().GetLength(), 0);
  EXPECT_EQ(read->get_AccessibleBy()->get_LastName().GetLength(), 0);
  EXPECT_TRUE(read->get_ReadWriteAccess());
  EXPECT_EQ(WireUserToUser(nullptr)->get_ID().ToInt64(), 0);
}

// Space 9 is owned but not active and space 4 is active but not owned, so the two neighbouring
// flags could not be swapped in the constructor call without a failure. The IDs run downwards to
// show that the answer's order is kept.
TEST(OnlineRecords, ASpaceKeepsItsFieldsAndAnAbsentCreationTimeIsTheEmptyDate) {
  Ref<contract::SpaceArray> spaces = MakeRef<contract::SpaceArray>();
  for (int64_t id : {9, 4}) {
    Ref<contract::Space> space = spaces->Add();
    space->set_ID(id);
    space->set_Name(CString::Format(u"S{0}", CObject(id)));
    space->set_IsOwner(id == 9);
    space->set_IsActive(id == 4);
    space->set_Kind(contract::SpaceType(1));
    space->get_CreatedBy()->set_FirstName(CString(u"Ann"));
  }
  // The first space gets a real date, carried as ticks, and the second has its creation time
  // removed, which must read as the minimum date.
  spaces->get_Items(0)->get_CreatedWhen()->set_Ticks(CDateTime::Create(2026, 5, 1).Ticks());
  spaces->get_Items(1)->set_CreatedWhen(nullptr);
  Ref<IList> list = SpacesFromWire(spaces);
  ASSERT_EQ(list->Count(), 2);
  Ref<ISpace> first = ItemAs<ISpace>(list, 0);
  Ref<ISpace> second = ItemAs<ISpace>(list, 1);
  EXPECT_EQ(first->get_ID(), 9);
  EXPECT_EQ(first->get_Name().ToUtf8(), "S9");
  EXPECT_TRUE(first->get_IsOwner());
  EXPECT_FALSE(first->get_IsActive());
  EXPECT_EQ(first->get_Kind(), SpaceType(1));
  EXPECT_EQ(first->get_CreatedBy()->get_FirstName().ToUtf8(), "Ann");
  EXPECT_EQ(first->get_CreatedWhen().Ticks(), CDateTime::Create(2026, 5, 1).Ticks());
  EXPECT_EQ(second->get_ID(), 4);
  EXPECT_TRUE(second->get_IsActive());
  EXPECT_EQ(second->get_CreatedWhen().Ticks(), CDateTime::MinValue().Ticks());
}

// Email, initials and organization are neighbouring texts in the constructor call, so each gets a
// different value and a mix-up among them shows. The second user has only ID 1, lower than the
// first user's 3, which checks the order and that unset fields do no harm.
TEST(OnlineRecords, UsersKeepEveryFieldInTheAnswersOrder) {
  Ref<contract::UserArray> users = MakeRef<contract::UserArray>();
  Ref<contract::User> ann = users->Add();
  ann->set_ID(3);
  ann->set_FirstName(CString(u"Ann"));
  ann->set_LastName(CString(u"Lee"));
  ann->set_Email(CString(u"ann@example.com"));
  ann->set_Initials(CString(u"AL"));
  ann->set_Organization(CString(u"ACME"));
  ann->set_InsideMySpace(true);
  users->Add()->set_ID(1);
  Ref<IList> list = UsersFromWire(users);
  ASSERT_EQ(list->Count(), 2);
  Ref<IUser> first = ItemAs<IUser>(list, 0);
  EXPECT_EQ(first->get_ID().ToInt64(), 3);
  EXPECT_EQ(first->get_Email().ToUtf8(), "ann@example.com");
  EXPECT_EQ(first->get_Initials().ToUtf8(), "AL");
  EXPECT_EQ(first->get_Organization().ToUtf8(), "ACME");
  EXPECT_TRUE(first->get_InsideMySpace());
  EXPECT_EQ(ItemAs<IUser>(list, 1)->get_ID().ToInt64(), 1);
}

}  // namespace
}  // namespace zelqo
