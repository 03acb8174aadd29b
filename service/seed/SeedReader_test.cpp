/*
 * Checks seeding end to end on in-memory stores: a fixture file is read and its objects decoded
 * again, a second run is turned away, broken files are refused without a trace, and relative dates
 * move as expected. The tests for refusals and dates write small XML files of their own into a
 * test folder. The last test calls the date and span parsers directly, without a store.
 */
#include "service/seed/SeedReader.h"

#include <gtest/gtest.h>

#include "service/testing/TestFolder.h"

#include <filesystem>
#include <fstream>
#include <optional>

#include "framework/system/CDateTime.h"
#include "framework/testing/BuildPaths.h"
#include "framework/system/CTimeSpan.h"
#include "remote/contract/ZelqoServiceLibrary_Intf.h"
#include "service/seed/XmlStructReader.h"
#include "service/store/StructCodec.h"
#include "service/testing/SeedAccounts.h"

namespace zelqo::service {
namespace {

using namespace contract;

class SeedReaderTest : public ::testing::Test {
 protected:
  // Reuses one file name, so each call replaces the previous text. The stream is a temporary that
  // closes at the end of its statement, so the file is complete before its path is returned.
  std::string Write(const std::string& text) {
    const auto path = dir_ / "seed.xml";
    std::ofstream(path) << text;
    return path.string();
  }
  zelqo::testing::TestFolder folder_{"zelqo-seed"};
  // Bound to folder_, which must stay declared above it, because members are initialised in
  // declaration order.
  const std::filesystem::path& dir_ = folder_.Path();
};

TEST_F(SeedReaderTest, TheFixtureFillsTheStoreThroughTheStructFieldLists) {
  ServiceStore store(":memory:");
  ASSERT_TRUE(SeedStore(store, build_paths::ServiceSeed));
  auto calendars = store.ObjectsOfSpace("Calendar", testing::DemoSpaceId);
  ASSERT_EQ(calendars.size(), 2u);
  Ref<contract::Calendar> parent = DecodeStruct<contract::Calendar>(calendars[0].Data);
  EXPECT_EQ(parent->get_Description(), CString(u"Standard"));
  EXPECT_EQ(parent->get_Rules()->get_Count(), 5);
  EXPECT_TRUE(parent->get_Rules()->get_Items(0)->get_IsWorking());
  EXPECT_EQ(CDateTime::Create(parent->get_Rules()->get_Items(0)->get_Start()->get_Ticks()).Hour(), 8);
  Ref<Resource> welder = DecodeStruct<Resource>(store.ObjectsOfSpace("Resource", testing::DemoSpaceId)[0].Data);
  // Read from <Int64> elements, which ReadArray handles apart from arrays of structs.
  EXPECT_EQ(welder->get_ClassIDs()->get_Items(0), 30);
  EXPECT_EQ(welder->get_PropertyValues()->get_Count(), 2);
  EXPECT_EQ(store.ObjectsOfProject("Task", testing::P1).size(), 3u);
  // New IDs start above every ID of the file, nested ones included.
  EXPECT_GT(store.NextId(), 412);
}

TEST_F(SeedReaderTest, ADatabaseWithDataIsLeftAlone) {
  ServiceStore store(":memory:");
  ASSERT_TRUE(SeedStore(store, build_paths::ServiceSeed));
  EXPECT_FALSE(SeedStore(store, build_paths::ServiceSeed));
  // The refused run must leave the first run's three projects as they were.
  EXPECT_EQ(store.ObjectsOfSpace("Project", testing::DemoSpaceId).size(), 3u);
}

// Says is a fragment the message must contain. In the <Tusk> case the owner's account stands after
// the space, yet the complaint is about <Tusk>, because accounts are read in an earlier pass.
TEST_F(SeedReaderTest, BadFilesAreRefusedWithTheirReasonAndLeaveNothing) {
  const struct {
    const char* Xml;
    const char* Says;
  } cases[] = {
      {"<Seed><Account Email='a@example.com'/></Seed>", "PasswordDigest"},
      {"<Seed><Space Name='S' Owner='nobody@example.com'/></Seed>", "no account"},
      {"<Seed><Space Name='S' Owner='a@example.com'><Tusk/></Space><Account Email='a@example.com' "
       "PasswordDigest='x'/></Seed>",
       "<Tusk>"},
      {"<Seed><Account Email='a@example.com' PasswordDigest='x'/><Space Name='S' Owner='a@example.com'>"
       "<UOM ID='1' Colour='red'/></Space></Seed>",
       "Colour"},
      {"<Seed><Account Email='a@example.com' PasswordDigest='x'/><Space Name='S' Owner='a@example.com'>"
       "<Project ID='1' Start='next week'/></Space></Seed>",
       "ISO 8601"},
      {"<Seed><Account Email='a@example.com' PasswordDigest='x'/><Space Name='S' Owner='a@example.com'>"
       "<Project ID='1' AllowPushOutEnd='yes'/></Space></Seed>",
       "True nor False"},
      {"<Seed><Unclosed></Seed>", "not readable XML"},
      // 2039-12-13 is a Tuesday.
      {"<Seed FirstMonday='2039-12-13'/>", "FirstMonday is no Monday"},
  };
  // A day must be passed, or DateShiftTicks would return 0 before looking at FirstMonday and the
  // last case would not fail.
  const CDateTime today = CDateTime::Create(2026, 12, 16);
  for (const auto& c : cases) {
    ServiceStore store(":memory:");
    try {
      SeedStore(store, Write(c.Xml), today);
      ADD_FAILURE() << c.Xml;
    } catch (const SeedError& e) {
      EXPECT_NE(std::string(e.what()).find(c.Says), std::string::npos) << e.what();
    }
    // Several cases fail after their account was added, so this also checks that the transaction
    // is undone.
    EXPECT_FALSE(store.HasData()) << c.Xml;
  }
}

// The file is written from Monday 2039-12-12: a project starting then, a task a week before.
TEST_F(SeedReaderTest, RelativeDatesMoveByWholeWeeksToTheFirstMondayAfterTheDayOfSeeding) {
  // Task 3 has no dates and the calendar rule has one from 1902: these two must not move.
  const std::string path = Write(
      "<Seed FirstMonday='2039-12-12'><Account Email='a@example.com' PasswordDigest='x'/>"
      "<Space ID='5' Name='S' Owner='a@example.com' CreatedWhen='2039-11-01T09:00:00'>"
      "<Calendar ID='7' Description='C'><Rules><CalendarRule ID='8' Start='1902-01-01T08:00' IsWorking='True'/></Rules>"
      "</Calendar>"
      "<Project ID='1' Start='2039-12-12T08:00:00' ReleaseDate='2040-01-02T08:00:00'><Tasks>"
      "<Task ID='2' Start='2039-12-05T08:00:00' Stop='2039-12-06T17:00:00'/><Task ID='3'/></Tasks></Project>"
      "</Space></Seed>");
  // From 2039-12-12 back to 2026-12-21 is 4739 days, exactly 677 weeks; the Monday case lands one
  // week later, 676 weeks back. The 10:30 and 23:59 of the seeding day must not leak into the
  // result, which stays at 08:00.
  const struct {
    const char* name;
    std::optional<CDateTime> today;
    CDateTime projectStart;
  } cases[] = {
      {"the file's dates without a day", std::nullopt, CDateTime::Create(2039, 12, 12, 8, 0, 0, 0)},
      {"a Wednesday", CDateTime::Create(2026, 12, 16, 10, 30, 0, 0), CDateTime::Create(2026, 12, 21, 8, 0, 0, 0)},
      {"a Monday: the one after it", CDateTime::Create(2026, 12, 21), CDateTime::Create(2026, 12, 28, 8, 0, 0, 0)},
      {"a Sunday", CDateTime::Create(2026, 12, 20, 23, 59, 0, 0), CDateTime::Create(2026, 12, 21, 8, 0, 0, 0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ServiceStore store(":memory:");
    ASSERT_TRUE(SeedStore(store, path, c.today));
    // Taken from the expected project start and then applied to the other dates, which must move
    // by the same amount. With the project on 2026-12-21, the task start 2039-12-05 becomes
    // 2026-12-14, still a week ahead of it.
    const CTimeSpan shift = c.projectStart - CDateTime::Create(2039, 12, 12, 8, 0, 0, 0);
    auto project = DecodeStruct<contract::Project>(store.ObjectsOfSpace("Project", 5).at(0).Data);
    EXPECT_EQ(project->get_Start()->get_Ticks(), c.projectStart.Ticks());
    EXPECT_EQ(project->get_ReleaseDate()->get_Ticks(), (CDateTime::Create(2040, 1, 2, 8, 0, 0, 0) + shift).Ticks());
    const auto tasks = store.ObjectsOfProject("Task", 1);
    ASSERT_EQ(tasks.size(), 2u);
    auto moved = DecodeStruct<Task>(tasks[0].Data);
    EXPECT_EQ(moved->get_Start()->get_Ticks(), (CDateTime::Create(2039, 12, 5, 8, 0, 0, 0) + shift).Ticks());
    EXPECT_EQ(moved->get_Stop()->get_Ticks(), (CDateTime::Create(2039, 12, 6, 17, 0, 0, 0) + shift).Ticks());
    // An unset date stays unset; a calendar rule's date is a pattern and stays.
    auto unset = DecodeStruct<Task>(tasks[1].Data)->get_Start();
    // Accepts both forms of an unset date: no struct at all, or one with zero ticks.
    EXPECT_TRUE(!unset || unset->get_Ticks() == 0);
    auto calendar = DecodeStruct<contract::Calendar>(store.ObjectsOfSpace("Calendar", 5).at(0).Data);
    EXPECT_EQ(calendar->get_Rules()->get_Items(0)->get_Start()->get_Ticks(), CDateTime::Create(1902, 1, 1, 8, 0, 0, 0).Ticks());
  }
}

TEST(SeedValueTexts, DatesAndSpans) {
  int64_t ticks = 0;
  ASSERT_TRUE(ParseIsoDateTicks("2026-03-02T08:30:15", ticks));
  EXPECT_EQ(ticks, CDateTime::DateToTicks(2026, 3, 2) + CDateTime::TimeToTicks(8, 30, 15));
  ASSERT_TRUE(ParseIsoDateTicks("2026-03-02", ticks));
  EXPECT_EQ(ticks, CDateTime::Create(2026, 3, 2).Ticks());
  // Passes the check for days 1 to 31 and is refused only when DateToTicks throws.
  EXPECT_FALSE(ParseIsoDateTicks("2026-02-30", ticks));
  // Month and day need two digits each; these 8 characters fall short of the 10 a date takes.
  EXPECT_FALSE(ParseIsoDateTicks("2026-3-2", ticks));
  // One day and 16 hours: 24 + 16 = 40.
  ASSERT_TRUE(ParseSpanTicks("1.16:00:00", ticks));
  EXPECT_EQ(ticks, 40 * CTimeSpan::TicksPerHour);
  ASSERT_TRUE(ParseSpanTicks("08:00:00", ticks));
  EXPECT_EQ(ticks, 8 * CTimeSpan::TicksPerHour);
  // Without a days part, a span must be exactly eight characters long.
  EXPECT_FALSE(ParseSpanTicks("8h", ticks));
}

}  // namespace
}  // namespace zelqo::service
