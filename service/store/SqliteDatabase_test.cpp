#include "service/store/SqliteDatabase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "service/testing/TestFolder.h"

namespace zelqo::service {
namespace {

class SqliteDatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Db.Execute("CREATE TABLE item (id INTEGER PRIMARY KEY, name TEXT)");
    for (const char* name : {"a", "b", "c"}) Db.Prepare("INSERT INTO item (name) VALUES (?1)").Bind(1, name).Run();
  }
  std::vector<std::string> Names(const char* sql) {
    std::vector<std::string> names;
    SqliteStatement s = Db.Prepare(sql);
    while (s.Step()) names.push_back(s.Text(0));
    return names;
  }

  zelqo::testing::TestFolder Folder{"zelqo-sqlite"};
  SqliteDatabase Db{(Folder.Path() / "items.db").string()};
};

// A statement is kept for its text once it goes: the next Prepare of that text reuses it,
// which must look like a new one.
TEST_F(SqliteDatabaseTest, AReusedStatementStartsFromItsFirstRowWithNothingBound) {
  const char* byName = "SELECT name FROM item WHERE name >= ?1 ORDER BY name";
  {
    SqliteStatement s = Db.Prepare(byName);
    s.Bind(1, "b");
    ASSERT_TRUE(s.Step());  // left in the middle of its rows
    EXPECT_EQ(s.Text(0), "b");
  }
  SqliteStatement again = Db.Prepare(byName);
  // An unbound parameter is NULL: no name compares.
  EXPECT_FALSE(again.Step());
  EXPECT_EQ(Names("SELECT name FROM item ORDER BY name"), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(SqliteDatabaseTest, OneTextInUseTwiceAtOnceGivesTwoStatements) {
  const char* all = "SELECT name FROM item ORDER BY name";
  std::vector<std::string> pairs;
  SqliteStatement outer = Db.Prepare(all);
  while (outer.Step()) {
    SqliteStatement inner = Db.Prepare(all);
    while (inner.Step()) pairs.push_back(outer.Text(0) + inner.Text(0));
  }
  EXPECT_EQ(pairs, (std::vector<std::string>{"aa", "ab", "ac", "ba", "bb", "bc", "ca", "cb", "cc"}));
}

// A read left half-way holds no lock once its statement went: a write transaction commits.
TEST_F(SqliteDatabaseTest, AStatementLeftHalfWayDoesNotHoldTheDatabase) {
  {
    SqliteStatement s = Db.Prepare("SELECT name FROM item");
    ASSERT_TRUE(s.Step());
  }
  SqliteTransaction write(Db);
  Db.Prepare("DELETE FROM item WHERE name = ?1").Bind(1, "a").Run();
  write.Commit();
  SqliteDatabase other((Folder.Path() / "items.db").string());
  SqliteStatement count = other.Prepare("SELECT COUNT(*) FROM item");
  ASSERT_TRUE(count.Step());
  EXPECT_EQ(count.Int64(0), 2);
}

}  // namespace
}  // namespace zelqo::service
