/*
 * Checks through a real database file that what is written to a ServiceStore can be read back, and
 * how passwords are hashed. Each test opens its store on DbPath() in a folder of its own, so no
 * test sees another's rows. Where the data has to survive on disk, an inner block ends the first
 * store's life before the file is opened again or read as raw bytes.
 */
#include "service/store/ServiceStore.h"

#include <gtest/gtest.h>

#include "service/testing/TestFolder.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

namespace zelqo::service {
namespace {

class ServiceStoreTest : public ::testing::Test {
 protected:
  std::string DbPath() const { return (dir_ / "service.db").string(); }

  zelqo::testing::TestFolder folder_{"zelqo-store"};
  // Refers into folder_, so it has to stay declared after it: members are initialised in order of
  // declaration.
  const std::filesystem::path& dir_ = folder_.Path();
};

TEST_F(ServiceStoreTest, KeepsUsersSpacesAndObjectsAcrossAReopen) {
  // Declared outside the block because the IDs are compared again after the first store has gone.
  int64_t userId = 0, spaceId = 0;
  {
    ServiceStore store(DbPath());
    EXPECT_FALSE(store.HasData());
    userId = store.AddUser({0, "Ann", "Lee", "ann@example.com", "AL", "ACME", 0, false});
    spaceId = store.AddSpace({0, "Demo", 0, userId, 42, userId});
    store.AddMember(spaceId, userId);
    store.PutObject({"Calendar", 7, spaceId, 0, 3, {1, 2, 3}});
  }
  ServiceStore store(DbPath());
  EXPECT_TRUE(store.HasData());
  auto user = store.FindUserByEmail("ANN@example.com");
  ASSERT_TRUE(user.has_value());
  EXPECT_EQ(user->Id, userId);
  EXPECT_EQ(user->LastName, "Lee");
  ASSERT_EQ(store.SpacesOf(userId).size(), 1u);
  EXPECT_EQ(store.SpacesOf(userId)[0].Name, "Demo");
  auto calendars = store.ObjectsOfSpace("Calendar", spaceId);
  ASSERT_EQ(calendars.size(), 1u);
  EXPECT_EQ(calendars[0].Version, 3);
  EXPECT_EQ(calendars[0].Data, (std::vector<uint8_t>{1, 2, 3}));
  // A reopened store must not start counting afresh and hand out an ID already taken.
  EXPECT_NE(store.NextId(), userId);
}

TEST_F(ServiceStoreTest, TextThatLooksLikeSqlIsStoredAsText) {
  ServiceStore store(DbPath());
  // The quote and bracket would end a string literal if the name were pasted into the statement;
  // reading it back unchanged shows that it was not.
  const std::string hostile = "x'); DROP TABLE users; --";
  const int64_t id = store.AddUser({0, hostile, "", "evil@example.com", "", "", 0, false});
  EXPECT_EQ(store.GetUser(id)->FirstName, hostile);
  EXPECT_TRUE(store.FindUserByEmail("evil@example.com").has_value());
}

TEST_F(ServiceStoreTest, PasswordsAreKeptOnlyAsSaltedHashes) {
  const std::string digest = "0123456789abcdef0123456789abcdef";
  {
    ServiceStore store(DbPath());
    const int64_t id = store.AddUser({0, "Ann", "Lee", "ann@example.com", "", "", 0, false});
    store.SetPassword(id, HashPassword(digest));
    auto stored = store.GetPassword(id);
    ASSERT_TRUE(stored.has_value());
    EXPECT_TRUE(VerifyPassword(digest, *stored));
    // Differs from the digest in its last character alone.
    EXPECT_FALSE(VerifyPassword("0123456789abcdef0123456789abcdee", *stored));
  }
  std::ifstream file(DbPath(), std::ios::binary);
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes.find(digest), std::string::npos);
}

TEST_F(ServiceStoreTest, TheSameDigestHashesDifferentlyEachTime) {
  const PasswordHash a = HashPassword("d", 1000);
  const PasswordHash b = HashPassword("d", 1000);
  // Equal digests must not be recognisable as equal, so the salt has to be new for each call and
  // change the hash with it.
  EXPECT_NE(a.Salt, b.Salt);
  EXPECT_NE(a.Hash, b.Hash);
}

TEST_F(ServiceStoreTest, SharesAndTheOutbox) {
  ServiceStore store(DbPath());
  const int64_t a = store.AddUser({0, "A", "", "a@example.com", "", "", 0, false});
  const int64_t b = store.AddUser({0, "B", "", "b@example.com", "", "", 0, false});
  store.AddShare(5, 100, a, true);
  store.AddShare(5, 100, b, false);
  // Both shares are of the same object, so the removal must go by user too and leave b's read-only
  // share alone.
  store.RemoveShare(5, 100, a);
  auto shares = store.SharesOf(5, 100);
  ASSERT_EQ(shares.size(), 1u);
  EXPECT_EQ(shares[0].UserId, b);
  EXPECT_FALSE(shares[0].ReadWrite);
  store.AddMail({0, "a@example.com", "Reset", "Hello"});
  ASSERT_EQ(store.Outbox().size(), 1u);
  EXPECT_EQ(store.Outbox()[0].Recipient, "a@example.com");
}

}  // namespace
}  // namespace zelqo::service
