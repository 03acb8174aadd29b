// A graph stored in a form and read back: the control's CSS, the background's dates and
// overlay CSS, both axes, HitMargin and the lines with their flags, Description_, Tag_ and
// Css_; a new graph stores only its CSS.
#include <gtest/gtest.h>

#include <string>

#include "framework/reflection/PropertyInfo.h"
#include "framework/system/Type.h"
#include "graph/TAvailabilityGraph.h"
#include "graph/testing/FakeGraphLine.h"
#include "platform/TFiler.h"

namespace zelqo::graph {
namespace {

using testing::FakeGraphLine;

CDateTime Day(int32_t day) { return CDateTime::Create(2010, 1, day); }

// The writer is a temporary that fills form through a reference and is gone before form is
// returned.
std::string Store(TAvailabilityGraph& graph) {
  std::string form;
  platform::TWriter(form).WriteProperties(graph);
  return form;
}

// Sets values that differ from a new graph's, since defaults are left out of the form: HitMargin 7
// against 5, Group 3 against -1, the flags true against false. A value left at its default would
// pass the read-back without having been stored.
TEST(GraphStreaming, AGraphAndItsLinesRoundTrip) {
  TAvailabilityGraph source;
  source.get_Css()->set_CssClass(CString(u"profile"));
  source.get_BackGround()->set_StartDate(Day(4));
  source.get_BackGround()->set_EndDate(Day(20));
  source.get_BackGround()->get_OverlayCss()->set_CssStyle(CString(u"background-color: red;"));
  source.get_Xax()->set_Position(4);
  source.get_Yax()->set_Position(20);
  source.get_Yax()->get_Css()->set_CssClass(CString(u"units"));
  source.set_HitMargin(7);
  TAvailabilityGraphLine* availability = source.get_Lines()->Add();
  availability->set_Description(CString(u"Resource availability"));
  availability->set_Visible(true);
  availability->set_Tag(CObject(42));
  availability->get_Css()->set_CssClass(CString(u"avail"));
  TAvailabilityGraphLine* drawn = source.get_Lines()->Add();
  drawn->set_OwnerDraw(true);
  drawn->set_CanEdit(true);
  drawn->set_Group(3);
  const std::string form = Store(source);
  // Looks for the names in the stored form first, so a property that was not written is reported
  // by name instead of as a wrong value after reading.
  for (const char* name : {"Css_", "BackGround.StartDate_", "BackGround.EndDate_", "BackGround.OverlayCss_",
                           "Xax.Position", "Yax.Position", "Yax.Css_", "HitMargin", "Lines", "Description_", "Tag_"})
    EXPECT_NE(form.find(name), std::string::npos) << name;

  TAvailabilityGraph target;
  // This line must disappear: reading the collection replaces its items, so the count below is 2
  // and not 3, and item 0 has the stored description.
  target.get_Lines()->Add()->set_Description(CString(u"replaced"));
  // The reading is bracketed by BeginLoading and Loaded, and the checks wait until Loaded has run.
  target.BeginLoading();
  platform::TReader(form).ReadProperties(target);
  target.Loaded();
  EXPECT_EQ(target.get_Css()->get_CssClass(), CString(u"profile"));
  EXPECT_EQ(target.get_BackGround()->get_StartDate(), Day(4));
  EXPECT_EQ(target.get_BackGround()->get_EndDate(), Day(20));
  EXPECT_EQ(target.get_BackGround()->get_OverlayCss()->get_CssStyle(), CString(u"background-color: red;"));
  EXPECT_EQ(target.get_Xax()->get_Position(), 4);
  EXPECT_EQ(target.get_Yax()->get_Position(), 20);
  EXPECT_EQ(target.get_Yax()->get_Css()->get_CssClass(), CString(u"units"));
  EXPECT_EQ(target.get_HitMargin(), 7);
  ASSERT_EQ(target.get_Lines()->Count(), 2);
  TAvailabilityGraphLine* read = target.get_Lines()->Items(0);
  EXPECT_EQ(read->get_Description(), CString(u"Resource availability"));
  EXPECT_EQ(read->get_Tag().ToInteger(), 42);
  EXPECT_EQ(read->get_Css()->get_CssClass(), CString(u"avail"));
  // The source never set this flag on its first line, so it shows that the second line's flags do
  // not leak into the first.
  EXPECT_FALSE(read->get_OwnerDraw());
  // get_Visible needs both the stored flag and Data, and Data is not part of the form. A line
  // without points is enough, because only the presence of the object counts.
  read->set_Data(MakeRef<FakeGraphLine>(true, std::initializer_list<std::pair<CDateTime, double>>{}));
  EXPECT_TRUE(read->get_Visible()) << "stored visible, shown once it has data";
  TAvailabilityGraphLine* readDrawn = target.get_Lines()->Items(1);
  EXPECT_TRUE(readDrawn->get_OwnerDraw());
  EXPECT_TRUE(readDrawn->get_CanEdit());
  EXPECT_EQ(readDrawn->get_Group(), 3);
  EXPECT_TRUE(CString::IsNullOrEmpty(readDrawn->get_Description()));
}

// The margin is still 5 and the collection is empty, so neither has anything to store.
TEST(GraphStreaming, ANewGraphStoresOnlyItsCss) {
  TAvailabilityGraph graph;
  const std::string form = Store(graph);
  for (const char* name : {"StartDate_", "EndDate_", "Position", "HitMargin", "Lines", "SnapSize"})
    EXPECT_EQ(form.find(name), std::string::npos) << name;
}

TEST(GraphStreaming, TheClassRecordsListThePublishedProperties) {
  TAvailabilityGraph graph;
  // The names are joined with a space after each one. Searching for the name plus that space keeps
  // a longer name that merely starts the same from matching.
  std::u16string names;
  for (const auto& property : Type::FromObject(&graph).GetProperties())
    if (property) names += std::u16string(property->Name().View()) + u" ";
  // The events are listed without a value.
  for (const char16_t* name : {u"BackGround", u"Css", u"HitMargin", u"Lines", u"Options", u"Scrollbars", u"SnapSize",
                               u"StyleSheet", u"Timebar", u"Xax", u"Yax"})
    EXPECT_NE(names.find(std::u16string(name) + u" "), std::u16string::npos) << CString(name).ToUtf8();
  TAvailabilityGraphLine* line = graph.get_Lines()->Add();
  names.clear();
  for (const auto& property : Type::FromObject(line).GetProperties())
    if (property) names += std::u16string(property->Name().View()) + u" ";
  // Compares the whole string, so a missing, additional or reordered property fails. Data is
  // absent from the list because it is not published; the host has to set it again after loading.
  EXPECT_EQ(names, u"CanEdit Css Description Group OwnerDraw Tag Visible ");
}

}  // namespace
}  // namespace zelqo::graph
