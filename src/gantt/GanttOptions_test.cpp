// The chart's option objects and small value objects: drop information, dependency-line
// options, background options, their stored form under the chart's property paths, and
// the event-argument records.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "css/CStyle.h"
#include "drawing/Font.h"
#include "gantt/GanttEventArgs.h"
#include "framework/system/CException.h"
#include "gantt/PredecessorLineInfo.h"
#include "gantt/ProjectWindowChartOptions.h"
#include "gantt/TBackgroundOptions.h"
#include "gantt/TGanttDropInfo.h"
#include "gantt/TGanttHitInfo.h"
#include "gantt/TGanttbar.h"
#include "gantt/TGanttbarTemplate.h"
#include "gantt/TMarker.h"
#include "gantt/TMarkerOptions.h"
#include "gantt/TPredecessorLineOptions.h"
#include "gantt/testing/RecordingChartSite.h"
#include "platform/TComponent.h"
#include "platform/TFiler.h"

namespace zelqo {
namespace {

using testing::RecordingChartSite;

// Exercises the chart's option and value objects without a chart: a recording site takes its place
// and keeps the repaint count and the states that setters ask for. Option objects receive a
// pointer to that site, or null where a test needs only their values. A site is declared before
// the objects that point at it, so it is destroyed after them. Visibility changes appear as
// invalidations, project dates as state bits, and css changes of the background options as a state
// of 0. The streaming tests write three option objects through one component into a string and
// read it back into a second component.
TEST(GanttDropInfo, ANewDropInfoIsNotAcceptedAndMoves) {
  auto hit = MakeRef<TGanttHitInfo>(CPoint{3, 4});
  auto drop = MakeRef<TGanttDropInfo>(hit);
  EXPECT_FALSE(drop->get_Accept());
  EXPECT_EQ(drop->get_DropAction(), DropAction_Move);
  EXPECT_EQ(drop->get_Relation(), DependencyType(Relation_FinishStart));
  EXPECT_EQ(drop->get_BarSnap(), BarSnap(0));
  // Two Refs compare by the object they hold, not through Equals: this hit has no bar, and such a
  // hit is not even Equal to itself.
  EXPECT_EQ(drop->get_HitInfo(), Ref<IGanttHitInfo>(hit));
}

// Makes a new template and a new bar on each call, with a fixed date and caption, so two results
// differ only by template name and data row. The bar does not own the row, so the caller has to
// keep it alive.
Ref<IGanttBar> BarOf(const char16_t* templateName, IBaseInterface* dataRow) {
  Ref<IGanttbarTemplate> t = MakeRef<TGanttbarTemplate>();
  t->set_Name(CString(templateName));
  return MakeRef<TGanttbar>(t, CDateTime::Create(2026, 1, 5), CString(u"Review"), nullptr, dataRow, nullptr, nullptr);
}

// A null bar is allowed and gives a hit that lies on no bar.
Ref<IGanttHitInfo> HitAt(CPoint location, const Ref<IGanttBar>& bar) {
  auto hit = MakeRef<TGanttHitInfo>(location);
  hit->set_Bar(bar);
  return hit;
}

TEST(GanttHitInfo, HitsOnEqualBarsAreEqualWhereverThePointsLie) {
  auto dataRow = MakeRef<TCssHelper>();  // any object equal only to itself stands for the task's row
  Ref<IGanttBar> bar = BarOf(u"Taskbar", dataRow.get());
  Ref<IGanttHitInfo> left = HitAt(CPoint{10, 4}, bar);
  EXPECT_TRUE(left->Equals(CObject(HitAt(CPoint{90, 7}, bar))));
  // A separately built bar with the same template name and row still counts as equal, so the
  // comparison goes by the bar's content and not by its address.
  EXPECT_TRUE(left->Equals(CObject(HitAt(CPoint{0, 0}, BarOf(u"Taskbar", dataRow.get())))));
  // The point and the row are the same here; the template name alone makes the difference.
  EXPECT_FALSE(left->Equals(CObject(HitAt(CPoint{10, 4}, BarOf(u"ActualBar", dataRow.get())))));
  EXPECT_FALSE(left->Equals(CObject(HitAt(CPoint{10, 4}, nullptr))));
}

TEST(GanttHitInfo, HitInfosWithoutABarEqualNothing) {
  auto a = MakeRef<TGanttHitInfo>(CPoint{1, 1});
  auto b = MakeRef<TGanttHitInfo>(CPoint{1, 1});
  EXPECT_FALSE(a->Equals(CObject(Ref<IGanttHitInfo>(b))));
  // Equals is not reflexive for a hit without a bar, so a search that relies on Equals cannot find
  // such a hit, even when given the very same object.
  EXPECT_FALSE(a->Equals(CObject(Ref<IGanttHitInfo>(a))));
  EXPECT_FALSE(a->Equals(CObject()));
}

TEST(PredecessorLineInfoList, HoldsLinesAndHandsOutTheirPointsInPlace) {
  auto lines = MakeRef<PredecessorLineInfoList>();
  Ref<IPredecessorLineInfo> line = MakeRef<PredecessorLineInfo>();
  line->set_Points({CPoint{0, 0}, CPoint{10, 0}, CPoint{10, 20}});
  EXPECT_EQ(lines->Add(line), 0);
  Ref<IPredecessorLineInfo> held = lines->get_Item_line(0);
  EXPECT_EQ(held, line);
  held->get_Points().push_back(CPoint{30, 20});  // no copy: the line itself grows
  EXPECT_EQ(line->get_Points().size(), 4u);
  // The base class's Add takes any object, so the string gets in unchecked at index 1. The type is
  // tested only when get_Item_line casts the item, which is why the failure comes at the read and
  // not at the insertion.
  lines->CArrayList::Add(CObject(CString(u"no line")));
  EXPECT_THROW(lines->get_Item_line(1), InvalidCastException);
}

TEST(PredecessorLineOptions, OnlyANewVisibilityRepaints) {
  RecordingChartSite site;
  TPredecessorLineOptions lines(&site);
  EXPECT_TRUE(lines.get_Visible());
  // Visible starts as true, so this write changes nothing and must not cost a repaint.
  lines.set_Visible(true);
  EXPECT_EQ(site.Invalidations, 0);
  lines.set_Visible(false);
  EXPECT_EQ(site.Invalidations, 1);
  EXPECT_FALSE(lines.get_Visible());
  // Visibility asks for a repaint directly and leaves no pending state for the next paint to
  // apply.
  EXPECT_TRUE(site.States.empty());
}

TEST(PredecessorLineOptions, AssignCopiesHelpersAndVisibilityWithoutRepainting) {
  RecordingChartSite site;
  TPredecessorLineOptions source(nullptr);
  source.get_Css()->set_CssClass(CString(u"critical"));
  source.get_StartImage()->set_CssStyle(CString(u"color: red"));
  source.get_EndImage()->set_CssClass(CString(u"predecessor_endimage"));
  source.set_Visible(false);
  TPredecessorLineOptions target(&site);
  // Visibility goes from true to false here and the site still counts no invalidation, so Assign
  // cannot run through set_Visible, which would have added one. A caller that needs a repaint
  // after Assign has to ask for it.
  target.Assign(&source);
  EXPECT_EQ(target.get_Css()->get_CssClass(), CString(u"critical"));
  EXPECT_EQ(target.get_StartImage()->get_CssStyle(), CString(u"color: red"));
  EXPECT_EQ(target.get_EndImage()->get_CssClass(), CString(u"predecessor_endimage"));
  EXPECT_FALSE(target.get_Visible());
  EXPECT_EQ(site.Invalidations, 0);
}

TEST(PredecessorLineOptions, AssignFromMarkerOptionsChangesNothing) {
  RecordingChartSite site;
  TPredecessorLineOptions lines(&site);
  // A class is set beforehand so that an Assign which cleared the helpers would be noticed.
  lines.get_Css()->set_CssClass(CString(u"dashed"));
  TMarkerOptions markers(nullptr);
  markers.set_CurrentTimeMarker(0);
  // A source of another class is ignored silently, as is null. TBackgroundOptions behaves
  // differently and throws EConvertError for a foreign class.
  lines.Assign(&markers);
  lines.Assign(nullptr);
  EXPECT_EQ(lines.get_Css()->get_CssClass(), CString(u"dashed"));
  EXPECT_TRUE(lines.get_Visible());
  EXPECT_EQ(site.Invalidations, 0);
}

TEST(PredecessorLineOptions, TheProjectWindowDrawsEndImagesOnly) {
  TPredecessorLineOptions lines(nullptr);
  // Visibility and the start image begin with values the project window does not use, which shows
  // that the loader overwrites earlier settings instead of only filling empty ones.
  lines.set_Visible(false);
  lines.get_StartImage()->set_CssClass(CString(u"left"));
  LoadProjectWindowLineOptions(lines);
  EXPECT_TRUE(lines.get_Visible());
  EXPECT_TRUE(CString::IsNullOrEmpty(lines.get_Css()->get_CssClass()));
  EXPECT_TRUE(CString::IsNullOrEmpty(lines.get_StartImage()->get_CssClass()));
  EXPECT_EQ(lines.get_EndImage()->get_CssClass(), CString(u"predecessor_endimage"));
}

// A resolved style as the chart keeps it (no sheet behind it).
Ref<IStyle> OutsideStyle() { return MakeRef<CStyle>(nullptr); }

class BackgroundOptionsTest : public ::testing::Test {
 protected:
  RecordingChartSite Site;
  // Has to stay below Site: members are built in order and destroyed in reverse, so the site
  // exists for as long as the options point at it.
  TBackgroundOptions Options{&Site};
};

TEST_F(BackgroundOptionsTest, OnlyANewProjectDateMovesTheBoundaries) {
  EXPECT_EQ(Options.get_ProjectStartDate().Ticks(), 0);
  EXPECT_EQ(Options.get_ProjectEndDate().Ticks(), 0);
  // A default date has 0 ticks, the same as an unset boundary, so this is no change.
  Options.set_ProjectStartDate(CDateTime());
  EXPECT_TRUE(Site.States.empty());
  Options.set_ProjectStartDate(CDateTime::Create(2026, 1, 5));
  Options.set_ProjectEndDate(CDateTime::Create(2026, 6, 30));
  Options.set_ProjectEndDate(CDateTime::Create(2026, 6, 30));
  // 512 is 1 << 9, GanttState_ProjectBoundariesChanged. Three dates were written, but the repeated
  // end date adds nothing, which leaves one entry for the start and one for the end.
  EXPECT_EQ(Site.States, (std::vector<uint16_t>{512, 512}));
  EXPECT_EQ(Options.get_ProjectStartDate(), CDateTime::Create(2026, 1, 5));
}

TEST_F(BackgroundOptionsTest, AssignCopiesDatesCssAndProfileWithoutAState) {
  TBackgroundOptions source(nullptr);
  source.set_ProjectStartDate(CDateTime::Create(2026, 2, 1));
  source.set_ProjectEndDate(CDateTime::Create(2026, 9, 1));
  // Both dates differ from the target's unset ones, yet no 512 is recorded. Assign therefore
  // bypasses the date setters, and a caller that relies on the boundary state must add it.
  Options.Assign(&source);
  EXPECT_EQ(Options.get_ProjectStartDate(), CDateTime::Create(2026, 2, 1));
  EXPECT_EQ(Options.get_ProjectEndDate(), CDateTime::Create(2026, 9, 1));
  EXPECT_TRUE(Site.States.empty());

  // The css classes are assigned in a second round because they do leave entries at the site; in
  // the first round they would have hidden whether the dates leave any.
  source.get_OutsideProjectDatesCss()->set_CssClass(CString(u"outsideprojectdates"));
  source.get_ProfileCss()->set_CssClass(CString(u"brown_color"));
  Options.Assign(&source);
  EXPECT_EQ(Options.get_OutsideProjectDatesCss()->get_CssClass(), CString(u"outsideprojectdates"));
  EXPECT_EQ(Options.get_ProfileCss()->get_CssClass(), CString(u"brown_color"));
  // The new classes repaint, without a state.
  for (uint16_t state : Site.States) EXPECT_EQ(state, 0);
}

TEST_F(BackgroundOptionsTest, AssignFromAnotherClassIsRefusedWithThePlatformsMessage) {
  TMarkerOptions markers(nullptr);
  try {
    Options.Assign(&markers);
    // Reached only when Assign returns normally. Without it the test would pass silently, since
    // the sole expectation sits in the handler.
    ADD_FAILURE();
  } catch (const platform::EConvertError& e) {
    // The message names the source's class first and the target's second.
    EXPECT_STREQ(e.what(), "Cannot assign a TMarkerOptions to a TBackgroundOptions");
  }
}

TEST_F(BackgroundOptionsTest, ACssChangeRepaintsAndDropsTheKeptOutsideStyle) {
  Options.get_ProfileCss()->set_CssClass(CString(u"brown_color"));
  // A helper's change reaches the site as one entry of value 0: a repaint is requested but no
  // state bit is set.
  EXPECT_EQ(Site.States, std::vector<uint16_t>{0});

  Site.Reset();
  // Storing the resolved style adds no entry of its own; the two zeros expected below come from
  // the two css changes that follow.
  Options.set_OutsideProjectDatesStyle(OutsideStyle());
  ASSERT_NE(Options.get_OutsideProjectDatesStyle(), nullptr);
  Options.get_ProfileCss()->set_CssClass(CString(u"other"));
  EXPECT_NE(Options.get_OutsideProjectDatesStyle(), nullptr);  // another helper's change keeps it
  // The kept style was resolved from this helper's css, so it has to go when the css changes, or
  // the chart would go on painting the old look. Null means it must be resolved again.
  Options.get_OutsideProjectDatesCss()->set_CssStyle(CString(u"background-color: gray"));
  EXPECT_EQ(Site.States, (std::vector<uint16_t>{0, 0}));
  EXPECT_EQ(Options.get_OutsideProjectDatesStyle(), nullptr);
}

TEST(BackgroundOptions, HelpersHeldElsewhereDoNotReachFreedOptions) {
  Ref<ICssHelper> helper;
  {
    RecordingChartSite site;
    TBackgroundOptions options(&site);
    // The Ref keeps the helper alive past the inner block, while the options and then the site are
    // destroyed at its end.
    helper = options.get_ProfileCss();
  }
  // A helper that still notified its former options here would call into destroyed objects. The
  // value itself is kept by the helper and can still be changed.
  helper->set_CssClass(CString(u"later"));
  EXPECT_EQ(helper->get_CssClass(), CString(u"later"));
}

// A stand-in for the chart: its option objects stream under their property paths.
class TChartForm final : public platform::TComponent {
 public:
  TChartForm() : platform::TComponent(nullptr) {}
  // Serves writing and reading alike, because both pass a TFiler. The names given here become the
  // prefixes of the stored paths, as in "Markers." before "Items_", so renaming one makes forms
  // stored earlier unreadable for that object.
  void DefineProperties(platform::TFiler& filer) override {
    platform::DefineNestedProperties(filer, u"BackgroundOptions", Background);
    platform::DefineNestedProperties(filer, u"Markers", Markers);
    platform::DefineNestedProperties(filer, u"PredecessorLineOptions", Lines);
  }

  // Declared ahead of the three option objects, which take its address while they are being
  // constructed.
  RecordingChartSite Site;
  TBackgroundOptions Background{&Site};
  TMarkerOptions Markers{&Site};
  TPredecessorLineOptions Lines{&Site};
};

// Lists the property names of a stored form in their stored order. Each value has to be skipped,
// or the reader would take its bytes for the next name.
std::vector<std::u16string> StoredNames(const std::string& form) {
  std::vector<std::u16string> names;
  platform::TReader reader(form);
  while (!reader.EndOfList()) {
    names.push_back(reader.ReadPropName());
    reader.SkipValue();
  }
  return names;
}

TEST(ChartOptionsStreaming, OptionsAreStoredUnderTheChartsPropertyPaths) {
  TChartForm source;
  source.Background.set_ProjectStartDate(CDateTime::Create(2026, 1, 5));
  source.Background.set_ProjectEndDate(CDateTime::Create(2026, 6, 30));
  source.Background.get_OutsideProjectDatesCss()->set_CssClass(CString(u"outsideprojectdates"));
  source.Background.get_ProfileCss()->set_CssClass(CString(u"brown_color"));
  LoadProjectWindowMarkers(source.Markers);
  // Changes a marker that the loader made, so the round trip covers a value set by the caller as
  // well as the loaded css style.
  source.Markers.get_Items()->get_Item_marker(0)->set_Caption(CString(u"Now"));
  LoadProjectWindowLineOptions(source.Lines);

  std::string form;
  platform::TWriter(form).WriteProperties(source);
  const std::vector<std::u16string> names = StoredNames(form);
  // Each name may stand anywhere in the form, and further names are allowed. The failure message
  // prints the path that was not found.
  for (const char16_t* expected :
       {u"BackgroundOptions.OutsideProjectDatesCss_", u"BackgroundOptions.ProfileCss_",
        u"BackgroundOptions.ProjectEndDate_", u"BackgroundOptions.ProjectStartDate_", u"Markers.CurrentTimeMarker",
        u"Markers.Items_", u"PredecessorLineOptions.Visible", u"PredecessorLineOptions.Css_",
        u"PredecessorLineOptions.EndImage_", u"PredecessorLineOptions.StartImage_"})
    EXPECT_NE(std::find(names.begin(), names.end(), std::u16string(expected)), names.end()) << CString(expected).ToUtf8();

  // A second, untouched form receives the values, so the dates, classes and marker checked below
  // can only come from the stored text.
  TChartForm target;
  platform::TReader(form).ReadProperties(target);
  EXPECT_EQ(target.Background.get_ProjectStartDate(), CDateTime::Create(2026, 1, 5));
  EXPECT_EQ(target.Background.get_ProjectEndDate(), CDateTime::Create(2026, 6, 30));
  EXPECT_EQ(target.Background.get_OutsideProjectDatesCss()->get_CssClass(), CString(u"outsideprojectdates"));
  EXPECT_EQ(target.Background.get_ProfileCss()->get_CssClass(), CString(u"brown_color"));
  EXPECT_EQ(target.Markers.get_CurrentTimeMarker(), 0);
  // Stops the test when the item is absent, since the next line reads index 0.
  ASSERT_EQ(target.Markers.get_Items()->Count(), 1);
  Ref<IMarker> marker = target.Markers.get_Items()->get_Item_marker(0);
  EXPECT_EQ(marker->get_Caption(), CString(u"Now"));
  EXPECT_EQ(marker->get_Css()->get_CssStyle(), CString(u"pen-color: green;"));
  EXPECT_TRUE(target.Lines.get_Visible());
  EXPECT_EQ(target.Lines.get_EndImage()->get_CssClass(), CString(u"predecessor_endimage"));
}

TEST(ChartOptionsStreaming, EmptyMarkersAndUnsetDatesAreNotStored) {
  TChartForm source;
  std::string form;
  // Nothing was set on the form: the marker list is empty and the dates have 0 ticks, and both are
  // left out of the stored form instead of being written as empty values.
  platform::TWriter(form).WriteProperties(source);
  for (const std::u16string& name : StoredNames(form)) {
    EXPECT_NE(name, u"Markers.Items_");
    EXPECT_NE(name, u"BackgroundOptions.ProjectStartDate_");
  }
}

TEST(GanttEventArgs, ArgumentsStartWithTheirNeutralAnswers) {
  // A handler that leaves the arguments alone agrees: the bar is shown, and below a sizing is
  // accepted.
  BarLoadedEventArgs loaded(nullptr);
  EXPECT_TRUE(loaded.Show());
  BarSizingEventArgs sizing(nullptr, nullptr);
  EXPECT_TRUE(sizing.Accept());
  EXPECT_EQ(sizing.Bar(), nullptr);
  ToolTipNeededEventArgs tip(nullptr);
  EXPECT_EQ(tip.ToolTip().GetLength(), 0);
  // CString tells null from empty, and the tool tip starts as empty, so a handler can read it
  // without a null check.
  EXPECT_FALSE(tip.ToolTip().IsNull());
  PaintBackgroundEventArgs paint(static_cast<CGraphics*>(nullptr), CRectangle::Create(0, 0, 10, 10));
  // No area counts as handled until a handler adds one.
  EXPECT_EQ(paint.Handled(), PaintAreas(0));
  EXPECT_EQ(paint.ClipRectangle(), CRectangle::Create(0, 0, 10, 10));
}

TEST(GanttEventArgs, PaintAreasIntersect) {
  // 2 | 16 is 18. Intersecting it with 16 leaves 16, and with 1 leaves 0, so a single area is
  // tested by intersecting and comparing.
  const PaintAreas rowsAndMarkers(2 | 16);
  EXPECT_EQ(rowsAndMarkers & PaintAreas(16), PaintAreas(16));
  EXPECT_EQ(rowsAndMarkers & PaintAreas(1), PaintAreas(0));
}

}  // namespace
}  // namespace zelqo
