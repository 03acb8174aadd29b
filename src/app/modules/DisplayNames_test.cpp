// The display-name tables: every word, their keys' kinds and the sorted lists' order.
#include "app/modules/DisplayNames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/system/CException.h"
#include "projectmodel/ProjectEnums.h"

namespace zelqo {
namespace {

// Takes the dictionary interface so that one helper reads both the hashtables and the sorted
// lists.
std::string Word(const Ref<IDictionary>& table, const CObject& key) { return table->get_Item(key).ToCString().ToUtf8(); }

class DisplayNamesTest : public ::testing::Test {
 protected:
  // Each test starts from freshly built tables, so none depends on what another released or
  // rebuilt.
  void SetUp() override { BuildDisplayNames(); }
  void TearDown() override { ReleaseDisplayNames(); }
};

TEST_F(DisplayNamesTest, EveryWordOfTheFourTables) {
  const char* constraints[] = {"Do not level",       "Must start on",       "Must finish on",
                               "Start no earlier than", "Deliver at",        "Start no later than",
                               "Finish no later than",  "As soon as possible", "As late as possible",
                               "Ignore task"};
  // The count is checked as well as the words, since the loop alone would miss an extra entry
  // beyond the ten.
  ASSERT_EQ(ConstraintNames()->Count(), 10);
  for (int32_t i = 0; i < 10; ++i) EXPECT_EQ(Word(ConstraintNames(), Constraint::FromInteger(i).Box()), constraints[i]);

  const char* relations[] = {"Finish -> Start", "Start -> Finish", "Start -> Start", "Finish -> Finish"};
  ASSERT_EQ(DependencyTypeNames()->Count(), 4);
  for (int32_t i = 0; i < 4; ++i)
    EXPECT_EQ(Word(DependencyTypeNames(), DependencyType::FromInteger(i).Box()), relations[i]);

  const char* taskTypes[] = {"Normal", "Critical path", "Resource buffer", "Feeding buffer", "Critical chain",
                             "Project buffer"};
  ASSERT_EQ(TaskTypeNames()->Count(), 6);
  // i is an int32_t, so CObject(i) has the key kind that this table was built with.
  for (int32_t i = 0; i < 6; ++i) EXPECT_EQ(Word(TaskTypeNames(), CObject(i)), taskTypes[i]);

  // The codes are written out as numbers rather than taken from StatusCode's constants, so a
  // changed constant fails here. They double from 1 to 32, hence no loop over an index.
  const struct {
    int32_t code;
    const char* word;
  } statuses[] = {{1, "Scheduling"}, {2, "Released"}, {4, "Started"}, {8, "Completed"}, {16, "Paused"}, {32, "Aborted"}};
  ASSERT_EQ(StatusNames()->Count(), 6);
  for (const auto& s : statuses) EXPECT_EQ(Word(StatusNames(), StatusCode(s.code).Box()), s.word);
}

TEST_F(DisplayNamesTest, EnumeratingStatusNamesGoesInCodeOrder) {
  std::vector<std::string> words;
  // Each element comes boxed as an interface and is queried back to a DictionaryEntry to reach its
  // word.
  for (Ref<IEnumerator> e = StatusNames()->GetEnumerator(); e->MoveNext();)
    words.push_back(Query<DictionaryEntry>(e->Current().ToInterface())->Value().ToCString().ToUtf8());
  EXPECT_EQ(words, (std::vector<std::string>{"Scheduling", "Released", "Started", "Completed", "Paused", "Aborted"}));
}

TEST_F(DisplayNamesTest, KeysAreTheBoxedRecordsAndTaskTypesInt32) {
  // The Int32 key 1 finds its word; the two checks below use the wrong key kind and show that the
  // tables differ: the sorted list throws, while the hashtable answers null.
  EXPECT_EQ(Word(TaskTypeNames(), CObject(int32_t{1})), "Critical path");
  // An Int64 key never finds a word: the sorted list's comparer refuses to order it
  // against the Int32 keys.
  EXPECT_THROW(TaskTypeNames()->get_Item(CObject(int64_t{1})), InvalidOperationException);
  // A plain integer is no constraint record.
  EXPECT_TRUE(ConstraintNames()->get_Item(CObject(int32_t{7})).IsNull());
}

TEST_F(DisplayNamesTest, BuildingAgainMakesNewTablesAndReleasingDropsThem) {
  // Holding both old tables keeps their memory in use, so a new table cannot land at the same
  // address and make the pointer comparisons below fail by chance.
  Ref<CHashtable> constraints = ConstraintNames();
  Ref<CSortedList> statuses = StatusNames();
  BuildDisplayNames();
  EXPECT_NE(ConstraintNames().get(), constraints.get());
  EXPECT_NE(StatusNames().get(), statuses.get());
  // Ten again, not twenty: the rebuild filled a new table instead of adding to the old one.
  EXPECT_EQ(ConstraintNames()->Count(), 10);
  // TearDown releases once more afterwards, when the references are already null.
  ReleaseDisplayNames();
  EXPECT_FALSE(ConstraintNames());
  EXPECT_FALSE(DependencyTypeNames());
  EXPECT_FALSE(TaskTypeNames());
  EXPECT_FALSE(StatusNames());
}

}  // namespace
}  // namespace zelqo
