// The chart's markers: the marker list, the current-time marker kept within it, the chart
// told through its site, assignment, and the project window's markers among the resources.
#include <gtest/gtest.h>

#include <vector>

#include "framework/system/CException.h"
#include "gantt/ProjectWindowChartOptions.h"
#include "gantt/TMarker.h"
#include "gantt/TMarkerList.h"
#include "gantt/TMarkerOptions.h"
#include "gantt/testing/RecordingChartSite.h"
#include "platform/TPersistent.h"

namespace zelqo {
namespace {

using testing::RecordingChartSite;

Ref<IMarker> NewMarker() { return MakeRef<TMarker>(); }

// Site is declared ahead of Options because Options takes its address; members are destroyed in
// reverse, so the site is still there while the options go.
class MarkerOptionsTest : public ::testing::Test {
 protected:
  void AddMarkers(int n) {
    // The first get_Items makes and installs the list, which already repaints once, so tests that
    // count calls reset Site after adding.
    for (int i = 0; i < n; ++i) Options.get_Items()->Add(CObject(NewMarker()));
  }

  RecordingChartSite Site;
  TMarkerOptions Options{&Site};
};

TEST_F(MarkerOptionsTest, ListChangesKeepTheCurrentTimeMarkerInRangeAndRepaint) {
  AddMarkers(3);
  Options.set_CurrentTimeMarker(2);
  Site.Reset();

  // Three markers with index 2 become two, whose last index is 1, so the stored index has to drop
  // to 1 to stay in range.
  Options.get_Items()->RemoveAt(0);
  EXPECT_EQ(Options.get_CurrentTimeMarker(), 1);
  EXPECT_EQ(Site.Invalidations, 1);
  EXPECT_TRUE(Site.States.empty());

  // An empty list has no index to point at, so 1 becomes -1; the count of 2 includes the repaint
  // from RemoveAt.
  Options.get_Items()->Clear();
  EXPECT_EQ(Options.get_CurrentTimeMarker(), -1);
  EXPECT_EQ(Site.Invalidations, 2);
  EXPECT_TRUE(Site.States.empty());
}

TEST_F(MarkerOptionsTest, ACurrentTimeMarkerBeyondTheListIsStoredButNotShown) {
  AddMarkers(2);
  Site.Reset();
  // The setter does not limit the index: with two markers, 5 is kept as given and reported as one
  // state, and HasCurrentTimeMarker does the range check.
  Options.set_CurrentTimeMarker(5);
  EXPECT_EQ(Options.get_CurrentTimeMarker(), 5);
  EXPECT_EQ(Site.States, std::vector<uint16_t>{256});
  EXPECT_FALSE(Options.HasCurrentTimeMarker());

  Options.set_CurrentTimeMarker(1);
  EXPECT_TRUE(Options.HasCurrentTimeMarker());

  Site.Reset();
  Options.set_CurrentTimeMarker(1);  // unchanged
  // Going from 1 to -1 is stored, but reaches the site neither as a state nor as a repaint, unlike
  // the move to 5 above.
  Options.set_CurrentTimeMarker(-1);
  EXPECT_EQ(Options.get_CurrentTimeMarker(), -1);
  EXPECT_TRUE(Site.States.empty());
  EXPECT_EQ(Site.Invalidations, 0);
  EXPECT_FALSE(Options.HasCurrentTimeMarker());
}

TEST_F(MarkerOptionsTest, ItemsAreMadeOnTheFirstRead) {
  EXPECT_FALSE(Options.HasCurrentTimeMarker());
  Ref<IMarkerList> first = Options.get_Items();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Count(), 0);
  EXPECT_EQ(Options.get_Items(), first);
  EXPECT_EQ(Site.Invalidations, 1);  // installing the list repaints once
}

TEST_F(MarkerOptionsTest, AssignCopiesTheIndexAndSharesTheMarkersInANewList) {
  AddMarkers(2);
  Options.set_CurrentTimeMarker(1);
  RecordingChartSite otherSite;
  TMarkerOptions copy(&otherSite);
  copy.Assign(&Options);

  EXPECT_EQ(copy.get_CurrentTimeMarker(), 1);
  EXPECT_TRUE(otherSite.States.empty());  // the index is copied without telling the chart
  EXPECT_GE(otherSite.Invalidations, 1);
  Ref<IMarkerList> items = copy.get_Items();
  EXPECT_NE(items, Options.get_Items());
  ASSERT_EQ(items->Count(), 2);
  // The same marker objects are expected, not copies: a change to a marker shows in both options,
  // while adding or removing touches one list.
  EXPECT_EQ(items->get_Item_marker(0), Options.get_Items()->get_Item_marker(0));
  EXPECT_EQ(items->get_Item_marker(1), Options.get_Items()->get_Item_marker(1));

  // The copy listens to its own list only.
  Site.Reset();
  // The copy's two markers become one, so its index goes from 1 to 0, while the source keeps both
  // markers and index 1.
  items->RemoveAt(0);
  EXPECT_EQ(copy.get_CurrentTimeMarker(), 0);
  EXPECT_EQ(Options.get_CurrentTimeMarker(), 1);
  EXPECT_EQ(Site.Invalidations, 0);
}

TEST_F(MarkerOptionsTest, AssignFromAnotherClassIsRefused) {
  class TForeign final : public platform::TPersistent {};
  TForeign foreign;
  try {
    Options.Assign(&foreign);
    ADD_FAILURE();
  } catch (const platform::EConvertError& e) {
    EXPECT_STREQ(e.what(), "Cannot assign a TForeign to a TMarkerOptions");
  }
}

TEST_F(MarkerOptionsTest, AListThatOutlivesItsOptionsNoLongerReachesThem) {
  Ref<IMarkerList> kept;
  {
    // At the closing brace the options are destroyed before the site, while kept still holds the
    // list.
    RecordingChartSite site;
    TMarkerOptions options(&site);
    kept = options.get_Items();
  }
  kept->Add(CObject(NewMarker()));  // must not call into the freed options
  EXPECT_EQ(kept->Count(), 1);
}

TEST(MarkerList, AddingNewGivesAnUnaddedMarkerAndCloneSharesMarkers) {
  auto list = MakeRef<TMarkerList>();
  const CObject blank = list->AddingNew();
  EXPECT_NE(Query<IMarker>(blank.ToInterface()), nullptr);
  EXPECT_EQ(list->Count(), 0);
  EXPECT_NE(Query<IAddingNew>(Ref<IMarkerList>(list)), nullptr);

  Ref<IMarker> marker = NewMarker();
  list->Add(CObject(marker));
  Ref<IMarkerList> clone = Query<IMarkerList>(list->Clone().ToInterface());
  ASSERT_EQ(clone->Count(), 1);
  EXPECT_EQ(clone->get_Item_marker(0), marker);
  // Emptying the clone leaves the original at 1, so the two share markers but not storage.
  clone->Clear();
  EXPECT_EQ(list->Count(), 1);
}

TEST(MarkerList, AnItemThatIsNoMarkerIsACastError) {
  auto list = MakeRef<TMarkerList>();
  // Add takes a value of another type, so the mismatch comes to light when the typed getter reads
  // it.
  list->Add(CObject(CString(u"line")));
  EXPECT_THROW(list->get_Item_marker(0), InvalidCastException);
}

TEST(Marker, SettersStoreWithoutPropertyChanges) {
  auto marker = MakeRef<TMarker>();
  int changes = 0;
  struct Counter {
    int* Count;
    void On(TObject*, PropertyChangedEventArgs*) { ++*Count; }
  } counter{&changes};
  marker->get_PropertyChanged()->Add(PropertyChangedEventHandlerProc::Of<&Counter::On>(&counter));
  marker->set_Caption(CString(u"Deadline"));
  marker->set_Position(CDateTime::Create(2026, 3, 1));
  EXPECT_EQ(marker->get_Caption(), CString(u"Deadline"));
  EXPECT_EQ(marker->get_Position(), CDateTime::Create(2026, 3, 1));
  EXPECT_EQ(changes, 0);
  // counter is declared after marker and so destroyed first; removing the handler keeps marker
  // from holding a pointer to a dead object.
  marker->get_PropertyChanged()->Remove(PropertyChangedEventHandlerProc::Of<&Counter::On>(&counter));
}

TEST(ProjectWindowMarkers, OneGreenMarkerFollowsTheCurrentTime) {
  RecordingChartSite site;
  TMarkerOptions options(&site);
  LoadProjectWindowMarkers(options);
  EXPECT_EQ(options.get_CurrentTimeMarker(), 0);
  EXPECT_TRUE(options.HasCurrentTimeMarker());
  ASSERT_EQ(options.get_Items()->Count(), 1);
  Ref<IMarker> marker = options.get_Items()->get_Item_marker(0);
  EXPECT_EQ(marker->get_Css()->get_CssStyle(), CString(u"pen-color: green;"));
  EXPECT_TRUE(CString::IsNullOrEmpty(marker->get_Css()->get_CssClass()));
  EXPECT_TRUE(CString::IsNullOrEmpty(marker->get_Caption()));
  // The loaded position stays at ticks 0; it is index 0, not a stored date, that makes this the
  // current-time marker.
  EXPECT_EQ(marker->get_Position().Ticks(), 0);
}

}  // namespace
}  // namespace zelqo
