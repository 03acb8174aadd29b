/*
 * Checks the client records without a service: each test builds a record by hand and reads it back
 * through its getters, its text or its conversion to a wire enumeration. The tests share no state,
 * so their order does not matter.
 */
#include "remote/DataAccess.h"

#include <gtest/gtest.h>

#include "framework/system/CObject.h"

namespace zelqo {
namespace {

TEST(User, ToStringShowsTheNamesOrTheEmailThenTheOrganization) {
  const struct {
    const char16_t* First;
    const char16_t* Last;
    const char16_t* Email;
    const char16_t* Organization;
    const char* Text;
  } cases[] = {
      {u"Ann", u"Lee", nullptr, nullptr, "Ann Lee"},
      {u"Ann", nullptr, nullptr, u"ACME", "Ann, ACME"},
      {nullptr, u"Lee", nullptr, nullptr, "Lee"},
      {nullptr, nullptr, u"a@b.c", u"ACME", "a@b.c, ACME"},
      {nullptr, nullptr, u"a@b.c", nullptr, "a@b.c"},
      // An empty text counts as not set, like a missing one.
      {u"", u"Lee", u"a@b.c", u"", "Lee"},
  };
  for (const auto& c : cases) {
    // Turns nullptr into a default-constructed CString and u"" into one made from an empty
    // literal, so the table covers both ways a text can be unset.
    auto text = [](const char16_t* s) { return s ? CString(s) : CString(); };
    Ref<User> user = MakeRef<User>(1, text(c.First), text(c.Last), text(c.Email), CString(), text(c.Organization), false);
    EXPECT_EQ(user->ToString().ToUtf8(), c.Text);
  }
}

// Equality comes from the ID alone: 7 and 7 match under different names, while 7 and 8 differ
// although the remaining values are the same.
TEST(User, UsersWithTheSameIDAreEqualWhateverTheirNames) {
  Ref<IUser> ann = MakeRef<User>(7, u"Ann", u"Lee", u"a@b.c", u"AL", u"ACME", true);
  Ref<IUser> bob = MakeRef<User>(7, u"Bob", u"Ray", CString(), CString(), CString(), false);
  Ref<IUser> other = MakeRef<User>(8, u"Ann", u"Lee", u"a@b.c", u"AL", u"ACME", true);
  EXPECT_TRUE(ann->Equals(CObject(bob)));
  EXPECT_FALSE(ann->Equals(CObject(other)));
  // Equal objects must give equal hash codes, or a hash table would miss one when searched with
  // the other.
  EXPECT_EQ(ann->GetHashCode(), bob->GetHashCode());
  EXPECT_EQ(ann->get_ID(), CObject(int64_t{7}));
}

TEST(User, AUserKnownOnlyByItsIDHasEmptyTexts) {
  Ref<User> user = MakeRef<User>(3);
  EXPECT_EQ(user->get_FirstName().GetLength(), 0);
  EXPECT_EQ(user->get_Organization().GetLength(), 0);
  EXPECT_FALSE(user->get_InsideMySpace());
  // The record must still be found as an IUser when the caller holds only the base interface.
  EXPECT_TRUE(Query<IUser>(Ref<IBaseInterface>(user)));
}

TEST(Space, TakesTheActiveFlagBeforeTheOwnerFlagAndShowsItsName) {
  Ref<IUser> creator = MakeRef<User>(7);
  CDateTime when = CDateTime::Create(CDateTime::DateToTicks(2026, 3, 2));
  // The two flags get opposite values on purpose: with equal ones, a swap of the neighbouring bool
  // parameters would go unnoticed.
  Ref<ISpace> space = MakeRef<Space>(5, u"Plant", creator, when, /*isActive=*/true, /*isOwner=*/false,
                                     SpaceType(contract::SpaceType_ProductionSpace));
  EXPECT_EQ(space->get_ID(), 5);
  EXPECT_TRUE(space->get_IsActive());
  EXPECT_FALSE(space->get_IsOwner());
  EXPECT_EQ(space->get_CreatedBy(), creator);
  EXPECT_EQ(space->get_CreatedWhen().Ticks(), when.Ticks());
  EXPECT_TRUE(space->get_Kind() == SpaceType(1));
  EXPECT_EQ(space->ToString().ToUtf8(), "Plant");
}

TEST(Share, CarriesTheUserAndTheRight) {
  Ref<IUser> user = MakeRef<User>(7);
  Ref<IShare> share = MakeRef<Share>(user, true);
  EXPECT_EQ(share->get_AccessibleBy(), user);
  EXPECT_TRUE(share->get_ReadWriteAccess());
}

// The first two records convert implicitly, by assignment to the wire type. SpaceType goes the
// other way, built from the wire value and compared as a record.
TEST(EnumerationRecords, ConvertToTheWireEnumerationsByOrdinal) {
  contract::ObjectType project = ObjectType(5);
  contract::AccessRight readWrite = AccessRight(1);
  EXPECT_EQ(project, contract::ObjectType_Project);
  EXPECT_EQ(readWrite, contract::AccessRight_ReadWrite);
  EXPECT_TRUE(SpaceType(contract::SpaceType_ProjectSpace) == SpaceType(0));
  EXPECT_FALSE(SpaceType(contract::SpaceType_ProjectSpace) == SpaceType(1));
}

}  // namespace
}  // namespace zelqo
