/*
 * Checks the wrapper's value codecs with tables of inputs, its field readers and writers on small
 * in-memory documents, and its project-level fields, ID counter and events on wrapper objects.
 * Where a codec takes both UTF-16 and UTF-8 text, each table row runs through both overloads, so
 * the two cannot drift apart. Refusals are mostly compared by their full message as well as by
 * type. Each test builds its own document; what outlives a test is the process-wide counter behind
 * NextID.
 */
#include "projectmodel/mspdi/TXmlWrapper.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/system/Exception.h"
#include "projectmodel/mspdi/ImportException.h"
#include "projectmodel/TaskInterfaces.h"
#include "projectmodel/testing/ExpectThrow.h"

namespace zelqo {
namespace {

using testing::ExpectThrow;

// Expected spans are exact tick sums, so 40.5 hours is stated as D + 16 * H + 30 * M, with no
// rounding in the comparison.
constexpr int64_t H = CTimeSpan::TicksPerHour;
constexpr int64_t M = CTimeSpan::TicksPerMinute;
constexpr int64_t S = CTimeSpan::TicksPerSecond;
constexpr int64_t D = CTimeSpan::TicksPerDay;

// The body sits in a root that declares the project namespace as the default, so its unprefixed
// elements are the ones "ns:" paths select. A body element leaves that namespace only by its own
// prefix or xmlns.
std::shared_ptr<MspdiDocument> Doc(std::u16string_view body) {
  return MspdiDocument::LoadXml(u"<Project xmlns=\"http://schemas.microsoft.com/project\">" + std::u16string(body) +
                                u"</Project>");
}

// Hours are not limited to a day: PT40H30M0S is 24 + 16 hours and a half. Parts may be left out,
// down to a bare "PT" for zero, and a number may begin with its point, so PT.5M is half a minute,
// 30 seconds.
TEST(TXmlWrapperDuration, ReadsTheFormsTheFormatWrites) {
  const struct {
    const char16_t* text;
    int64_t ticks;
  } cases[] = {
      {u"PT8H0M0S", 8 * H},
      {u"PT40H30M0S", D + 16 * H + 30 * M},
      {u"PT0H0M0S", 0},
      {u"PT26H3M4S", 26 * H + 3 * M + 4 * S},
      {u"PT90M", 90 * M},
      {u"PT", 0},
      // A later value of the same kind replaces the earlier one.
      {u"PT1H2H", 2 * H},
      // Fractions read as stated: 7.5 hours, half a second.
      {u"PT7.5H0M0S", 7 * H + 30 * M},
      {u"PT0H0M0.5S", S / 2},
      {u"PT0.25H", 15 * M},
      {u"PT.5M", 30 * S},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TXmlWrapper::ParseXmlTimespan(c.text).Ticks(), c.ticks) << Utf16ToUtf8(c.text);
    // The document's own UTF-8 text reads the same.
    EXPECT_EQ(TXmlWrapper::ParseXmlTimespan(Utf16ToUtf8(c.text)).Ticks(), c.ticks) << Utf16ToUtf8(c.text);
  }
}

TEST(TXmlWrapperDuration, RefusesFormsItDoesNotRead) {
  // The rows break the grammar one way at a time: a day part, a missing prefix, lower case, a unit
  // without a number, a number without a unit, a second point, a point without digits, a sign.
  // Twenty nines do not fit 64 bits; twelve nines do, but as hours they exceed what a span holds.
  // The last row has an Arabic-Indic eight, so only ASCII digits count.
  const char16_t* cases[] = {
      u"P1DT0H0M0S", u"", u"P", u"8H", u"pt8H", u"PT8h", u"PTH", u"PT8", u"PT8X", u"PT1.2.3H", u"PT.H",
      u"-PT8H", u"PT99999999999999999999H", u"PT999999999999H", u"PT8\u00e9H", u"PT\u0668H",
  };
  for (const char16_t* text : cases) {
    SCOPED_TRACE(Utf16ToUtf8(text));
    // The message quotes the whole input, not just the part that failed; for the empty text it
    // ends in ''.
    const std::u16string message = u"Unexpected format for duration: '" + std::u16string(text) + u"'";
    ExpectThrow<ImportException>([&] { TXmlWrapper::ParseXmlTimespan(text); }, message.c_str());
    // From UTF-8 input the message must still carry the original characters, which the two rows
    // with non-ASCII letters and digits check.
    ExpectThrow<ImportException>([&] { TXmlWrapper::ParseXmlTimespan(Utf16ToUtf8(text)); }, message.c_str());
  }
}

TEST(TXmlWrapperDuration, NullTextIsRefused) {
  EXPECT_THROW(TXmlWrapper::ParseXmlTimespan(CString()), ImportException);
}

// Days fold into the hours, so a day and two hours give 26H and three days give 72H. All three
// parts are written even when zero, and the 500 milliseconds of the first row disappear without
// rounding up.
TEST(TXmlWrapperDuration, WritesHoursMinutesSecondsDroppingMilliseconds) {
  const struct {
    int64_t ticks;
    const char16_t* text;
  } cases[] = {
      {D + 2 * H + 3 * M + 4 * S + 500 * CTimeSpan::TicksPerMillisecond, u"PT26H3M4S"},
      {0, u"PT0H0M0S"},
      {8 * H, u"PT8H0M0S"},
      {3 * D, u"PT72H0M0S"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TXmlWrapper::TimespanToXmlDuration(CTimeSpan(c.ticks)).ToNativeString(), c.text);
  }
}

TEST(TXmlWrapperDuration, ANegativeDurationIsNeverWritten) {
  // The import refuses "PT-1H0M0S".
  try {
    // One hour below zero must raise instead of giving text that ParseXmlTimespan would refuse on
    // reading back.
    TXmlWrapper::TimespanToXmlDuration(CTimeSpan(-H));
    ADD_FAILURE() << "written";
  } catch (const ImportException& e) {
    EXPECT_EQ(e.GetMessage().ToUtf8(), "A negative duration cannot be written (-01:00:00).");
  }
}

// A unit is 6 seconds: 900 units are 90 minutes, -4800 are -480 minutes or -8 hours, and 14400 are
// 1440 minutes, a full day. These rows are whole units, so both directions are exact.
TEST(TXmlWrapperLag, TenthsOfAMinuteBothWays) {
  const struct {
    int64_t linkLag;
    int64_t ticks;
  } cases[] = {
      {900, 90 * M},
      {-4800, -8 * H},
      {0, 0},
      {14400, D},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TXmlWrapper::LinkLagToTimeSpan(c.linkLag).Ticks(), c.ticks) << c.linkLag;
    EXPECT_EQ(TXmlWrapper::TimeSpanToLinkLag(CTimeSpan(c.ticks)), c.linkLag) << c.linkLag;
  }
  // The smallest lag is 6 seconds. In the check after it, 90 minutes 59 seconds are 5459 seconds:
  // 909 units make 5454, and the remaining 5 seconds are dropped.
  EXPECT_EQ(TXmlWrapper::LinkLagToTimeSpan(1).Ticks(), 6 * S);
  // What is below a tenth of a minute is dropped on writing, and nothing more: the lag reads
  // back as written.
  EXPECT_EQ(TXmlWrapper::TimeSpanToLinkLag(CTimeSpan(90 * M + 59 * S)), 909);
  // Half a minute is exactly five units, so this row checks that the sign is carried, not which
  // way a negative remainder goes.
  EXPECT_EQ(TXmlWrapper::TimeSpanToLinkLag(CTimeSpan(-30 * S)), -5);
}

TEST(TXmlWrapperRelation, ReadsAndWritesTypeCodes) {
  // Codes match as exact text, not as numbers: "01", " 1" and the full-width digit one are not "1"
  // and fall through to start-start, as do "9" and the empty text.
  const struct {
    const char16_t* text;
    DependencyTypeFlag relation;
  } reads[] = {
      {u"0", Relation_FinishFinish}, {u"1", Relation_FinishStart}, {u"2", Relation_StartFinish},
      {u"3", Relation_StartStart},   {u"9", Relation_StartStart},  {u"", Relation_StartStart},
      {u"10", Relation_StartStart},  {u"01", Relation_StartStart}, {u" 1", Relation_StartStart},
      {u"\uFF11", Relation_StartStart},
  };
  for (const auto& c : reads) {
    EXPECT_EQ(TXmlWrapper::RelationFromXml(c.text).ToFlag(), c.relation) << Utf16ToUtf8(c.text);
    // The document's own text reads alike.
    EXPECT_EQ(TXmlWrapper::RelationFromXml(std::string_view(Utf16ToUtf8(c.text))).ToFlag(), c.relation)
        << Utf16ToUtf8(c.text);
  }
  // Start-start is written as "3", a code that reading reaches only through its fallback.
  const struct {
    DependencyTypeFlag relation;
    const char16_t* text;
  } writes[] = {
      {Relation_FinishStart, u"1"},
      {Relation_StartFinish, u"2"},
      {Relation_StartStart, u"3"},
      {Relation_FinishFinish, u"0"},
  };
  for (const auto& c : writes) EXPECT_EQ(TXmlWrapper::RelationToXml(c.relation).ToNativeString(), c.text);
}

TEST(TXmlWrapperUnits, UseAPointWhateverTheLocale) {
  EXPECT_DOUBLE_EQ(TXmlWrapper::ParseUnits(u"1.5"), 1.5);
  EXPECT_DOUBLE_EQ(TXmlWrapper::ParseUnits(u"1"), 1.0);
  EXPECT_EQ(TXmlWrapper::UnitsToXml(0.5).ToNativeString(), u"0.5");
  // A whole number is written without a point or trailing zeros.
  EXPECT_EQ(TXmlWrapper::UnitsToXml(2).ToNativeString(), u"2");
  // A comma is no decimal separator of the format.
  EXPECT_ANY_THROW(TXmlWrapper::ParseUnits(u"1,5"));
}

TEST(TXmlWrapperSafeString, MissingOrEmptyElementIsNullOrAnError) {
  auto doc = Doc(u"<Name/><Task><Name></Name><UID>5</UID></Task>");
  const pugi::xml_node task = MspdiDocument::Select(doc->Document(), u"/ns:Project/ns:Task");
  // The task has a Name without text and no Missing at all; both must give the same answers, so
  // callers cannot tell an empty element from an absent one.
  for (const char16_t* name : {u"ns:Name", u"ns:Missing"}) {
    EXPECT_TRUE(TXmlWrapper::SafeString(task, name, true).IsNull());
    ExpectThrow<ImportException>([&] { TXmlWrapper::SafeString(task, name, false); },
                                 (u"Failed to locate node '" + std::u16string(name) + u"' in document.").c_str());
  }
  EXPECT_EQ(TXmlWrapper::SafeString(task, u"ns:UID", false).ToNativeString(), u"5");
  EXPECT_EQ(TXmlWrapper::SafeString(task, u"UID", false).ToNativeString(), u"5");
  // An absolute path is resolved from the document node. This one selects the project's own empty
  // Name, not the task's.
  EXPECT_TRUE(TXmlWrapper::SafeString(doc->Document(), u"/ns:Project/ns:Name", true).IsNull());
  EXPECT_EQ(TXmlWrapper::SafeString(doc->Document(), u"/ns:Project/ns:Task/ns:UID", true).ToNativeString(), u"5");
}

// An integer field read in place answers, or raises, what reading its text and parsing it does.
TEST(TXmlWrapperFieldInteger, ReadsAsParsingTheFieldsText) {
  // The rows sit around the limits of the in-place reading: nine digits against ten, the 32-bit
  // bounds and one above them, leading zeros, signs, blanks and hexadecimal forms. The last ones
  // vary where the text comes from: CDATA, a comment before it, a child element before it.
  const char16_t* fields[] = {
      u"<F>7</F>",          u"<F>-12</F>",         u"<F>000000123</F>", u"<F>123456789</F>",
      u"<F>1234567890</F>", u"<F>2147483647</F>",  u"<F>2147483648</F>", u"<F>-2147483648</F>",
      u"<F>-0</F>",         u"<F> 5</F>",          u"<F>5 </F>",        u"<F>+5</F>",
      u"<F>0x1F</F>",       u"<F>$1F</F>",         u"<F>5a</F>",        u"<F>-</F>",
      u"<F></F>",           u"<F/>",               u"<G>1</G>",         u"<F><![CDATA[42]]></F>",
      u"<F><!--c-->42</F>", u"<F><E>4</E>2</F>",   u"<F>\u0661</F>",
  };
  // Turns a value or an exception into one comparable text, so a row passes when both ways raise
  // the same message. The "raised: " prefix keeps an error from equalling a number.
  const auto outcome = [](auto&& read) {
    try {
      return std::to_string(read());
    } catch (const Exception& e) {
      return "raised: " + e.GetMessage().ToUtf8();
    }
  };
  for (const char16_t* field : fields) {
    SCOPED_TRACE(Utf16ToUtf8(std::u16string_view(field)));
    auto doc = Doc(field);
    // For the row that holds only G this is a null node, which puts the missing field through the
    // same comparison.
    const pugi::xml_node element = MspdiDocument::Child(doc->Root(), u"ns:F");
    EXPECT_EQ(outcome([&] { return TXmlWrapper::FieldInteger(element, u"ns:F"); }),
              outcome([&] { return TXmlWrapper::ParseInteger(TXmlWrapper::FieldValue(element, u"ns:F", false)); }));
  }
}

TEST(TXmlWrapperSafeString, ElementsOfAnotherNamespaceAreNotRead) {
  // The first Name differs by its prefix; the second has none, but inherits the foreign default
  // namespace of Other. Matching on the local name alone would find the first.
  auto doc = Doc(u"<x:Name xmlns:x=\"urn:other\">no</x:Name><Other xmlns=\"urn:other\"><Name>no</Name></Other>");
  EXPECT_TRUE(TXmlWrapper::SafeString(doc->Root(), u"ns:Name", true).IsNull());
  EXPECT_TRUE(TXmlWrapper::SafeString(doc->Document(), u"/ns:Project/ns:Other/ns:Name", true).IsNull());
}

TEST(TXmlWrapperSafeSetString, NullRemovesEmptyWritesAndTextReplaces) {
  auto doc = MspdiDocument::CreateEmpty();
  const pugi::xml_node root = doc->Root();

  // Removing an element that is not there is allowed and must not create it.
  TXmlWrapper::SafeSetString(root, u"Name", CString());
  EXPECT_FALSE(MspdiDocument::Child(root, u"Name"));

  TXmlWrapper::SafeSetString(root, u"Name", u"");
  pugi::xml_node name = MspdiDocument::Child(root, u"Name");
  ASSERT_TRUE(name);
  EXPECT_TRUE(MspdiDocument::IsProjectElement(name, "Name"));
  // An element written with "" reads back as "", not null, because it holds a text node with an
  // empty value. A Name loaded from markup without text reads as null instead.
  EXPECT_EQ(TXmlWrapper::SafeString(root, u"ns:Name", true).ToNativeString(), u"");

  // The name with and without "ns:" addresses the same element, so the second write replaces the
  // first; the child count below confirms it.
  TXmlWrapper::SafeSetString(root, u"ns:Name", u"Plan A");
  TXmlWrapper::SafeSetString(root, u"Name", u"Plan <B>");
  // Angle brackets in a value stay plain text and do not become an element.
  EXPECT_EQ(TXmlWrapper::SafeString(root, u"ns:Name", false).ToNativeString(), u"Plan <B>");
  EXPECT_EQ(std::distance(root.children().begin(), root.children().end()), 1);

  TXmlWrapper::SafeSetString(root, u"Name", CString());
  EXPECT_FALSE(MspdiDocument::Child(root, u"Name"));
}

TEST(TXmlWrapperSafeSetString, OnlyTheFirstTextIsReplaced) {
  // The inner element empties the default namespace and follows the text, so the test shows that a
  // write leaves the other children of the field alone.
  auto doc = Doc(u"<Notes>old<b xmlns=\"\">kept</b></Notes>");
  TXmlWrapper::SafeSetString(doc->Root(), u"Notes", u"new");
  const pugi::xml_node notes = MspdiDocument::Child(doc->Root(), u"Notes");
  EXPECT_STREQ(notes.first_child().value(), "new");
  EXPECT_STREQ(notes.child("b").text().get(), "kept");
}

TEST(TXmlWrapperProject, NameAndWindowRoundTrip) {
  TXmlWrapper w(MspdiDocument::CreateEmpty());
  EXPECT_TRUE(w.get_ProjectName().IsNull());
  // A missing name reads as null, but a missing date raises, so this must run before the dates are
  // set.
  ExpectThrow<ImportException>([&] { w.get_StartDate(); },
                               u"Failed to locate node '/ns:Project/ns:StartDate' in document.");
  w.set_ProjectName(u"Bridge");
  w.set_StartDate(CDateTime::Create(2010, 3, 1, 8, 0, 0, 0));
  w.set_FinishDate(CDateTime::Create(2010, 3, 5, 17, 30, 0, 0));
  EXPECT_EQ(w.get_ProjectName().ToNativeString(), u"Bridge");
  // The stored text has seconds but no fraction and no zone.
  EXPECT_EQ(TXmlWrapper::SafeString(w.Document()->Root(), u"ns:StartDate", false).ToNativeString(),
            u"2010-03-01T08:00:00");
  EXPECT_EQ(w.get_StartDate().Ticks(), CDateTime::Create(2010, 3, 1, 8, 0, 0, 0).Ticks());
  EXPECT_EQ(w.get_FinishDate().Ticks(), CDateTime::Create(2010, 3, 5, 17, 30, 0, 0).Ticks());
  EXPECT_TRUE(w.Exists(u"/ns:Project/ns:FinishDate"));
  EXPECT_FALSE(w.Exists(u"/ns:Project/ns:Tasks"));
}

TEST(TXmlWrapperProject, CalendarUIDNamesTheProjectCalendar) {
  // In the first row a calendar with UID -1 exists, yet -1 still means that the project has none.
  const struct {
    const char16_t* body;
    bool hasCalendar;
  } cases[] = {
      {u"<CalendarUID>-1</CalendarUID><Calendars><Calendar><UID>-1</UID></Calendar></Calendars>", false},
      {u"<CalendarUID></CalendarUID>", false},
      {u"", false},
      {u"<CalendarUID>3</CalendarUID><Calendars><Calendar><UID>1</UID></Calendar><Calendar><UID>3</UID>"
       u"</Calendar></Calendars>",
       true},
      // UIDs compare by value, as numbers.
      {u"<CalendarUID>3</CalendarUID><Calendars><Calendar><UID> 03 </UID></Calendar></Calendars>", true},
  };
  for (const auto& c : cases) {
    TXmlWrapper w(Doc(c.body));
    EXPECT_EQ(static_cast<bool>(w.ProjectCalendarElement()), c.hasCalendar) << Utf16ToUtf8(c.body);
  }
  // A positive UID that no calendar bears is an error, not the null that stands for no calendar.
  TXmlWrapper missing(Doc(u"<CalendarUID>7</CalendarUID><Calendars><Calendar><UID>1</UID></Calendar></Calendars>"));
  ExpectThrow<ImportException>([&] { missing.ProjectCalendarElement(); }, u"Failed to locate calendar with UID: 7");
}

TEST(TXmlWrapperProject, CalendarUIDTextNeverBecomesAQuery) {
  // Text that would widen a path predicate is an integer conversion error, never a match.
  TXmlWrapper w(Doc(u"<CalendarUID>1 or 1=1</CalendarUID><Calendars><Calendar><UID>1</UID></Calendar></Calendars>"));
  // The exception type matters: the text fails as a number, before calendar 1 could be looked up.
  EXPECT_THROW(w.ProjectCalendarElement(), EConvertError);
}

TEST(TXmlWrapperNextID, CountsDownAcrossCalls) {
  // Other tests in the process may already have drawn IDs, so only the sign and the steps from
  // this first value are checked.
  const int64_t first = TXmlWrapper::NextID();
  EXPECT_LT(first, 0);
  EXPECT_EQ(TXmlWrapper::NextID(), first - 1);
  EXPECT_EQ(TXmlWrapper::NextID(), first - 2);
}

TEST(TXmlWrapperEvents, HandlersDecideAndDefaultAccepts) {
  TXmlWrapper w(MspdiDocument::CreateEmpty());
  // Without a handler the object is accepted.
  EXPECT_TRUE(w.DoTaskLoaded(nullptr, nullptr));
  int calls = 0;
  w.TaskLoaded = [&](TXmlWrapper& sender, const Ref<ITask>&, const Ref<ITask>&, bool& accept) {
    EXPECT_EQ(&sender, &w);
    // The flag is true on entry, so a handler that leaves it alone accepts too.
    EXPECT_TRUE(accept);
    accept = false;
    ++calls;
  };
  EXPECT_FALSE(w.DoTaskLoaded(nullptr, nullptr));
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(w.DoImportProgress(nullptr, 1));
}

}  // namespace
}  // namespace zelqo
