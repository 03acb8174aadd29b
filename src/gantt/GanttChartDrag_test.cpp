// Dragging bars: links by grab side and drop side, moves in time with snapping, row moves
// with their indicators, refused drops, snap marks, edge scrolling, opening a collapsed row
// at rest, and drags that are not the chart's.
#include <gtest/gtest.h>

#include "forms/ole/DataObjectEx.h"
#include "framework/resources/ZelqoResources.h"
#include "framework/system/Exception.h"
#include "gantt/TMarker.h"
#include "gantt/internal/SnapMarks.h"
#include "gantt/testing/GanttMouseFixture.h"

namespace zelqo {
namespace {

// Plays the part of the system's drag loop: a drag is started on the chart, its data object is
// taken from the fixture's record, and the tests then call the chart's handlers with arguments of
// their own.
class GanttDragTest : public GanttMouseFixture {
 protected:
  // Row 0: T0 (days 4-8); rows 1 and 2: T1 (10-14) and T2 (6-9); a template that moves
  // and takes links.
  void Build() {
    Template = AddTemplate(u"Task", u"taskbar");
    Template->set_Options(GanttbarOptions{GanttbarOption_CanMove, GanttbarOption_IsLinkTarget});
    AddTask(4, 8);
    AddTask(10, 14);
    AddTask(6, 9);
    ShowChart();
    // Both events are hooked up so that the tests can look at the drop info the chart proposed,
    // which it does not expose otherwise in these handlers.
    Chart->set_DragOver(GanttDragEvent::Of<&GanttDragTest::OverRaised>(this));
    Chart->set_DragDrop(GanttDragEvent::Of<&GanttDragTest::DropRaised>(this));
    // Forgets edits made while setting up, so that the tests can compare the whole list.
    Model->Edits.clear();
  }
  // Starts a drag of row's bar grabbed at the client point and answers its data.
  Ref<IDataObject> Grab(int32_t row, CPoint at) {
    // Goes through the real hit test, so the grab offset and the hit row are those of a true
    // press. The two expectations catch a point that misses the bar.
    Ref<IGanttHitInfo> hit = Chart->GetHitInfo(at.X, at.Y);
    EXPECT_EQ(hit->get_Row(), row);
    EXPECT_TRUE(hit->get_Bar());
    Chart->StartDrag(hit);
    // StartDrag answers nothing itself; the fixture has noted the data object it handed over.
    return Drags.back().Data;
  }
  Ref<IDataObject> GrabMiddle(int32_t row) { return Grab(row, Middle(BarOf(row))); }
  // Gives the very drag info the chart works on, so its bar is the copy whose dates each drag-over
  // changes.
  Ref<IGanttDragInfo> InfoOf(const Ref<IDataObject>& data) {
    return Query<IGanttDragInfo>(Query<IDataObjectEx>(data)->GetData(CString(u"ganttbar")));
  }
  // Takes client points and turns them into screen points, because the handlers convert them back.
  // The effect begins as Copy, so a test can tell whether a handler has replaced it.
  std::unique_ptr<DragEventArgs> Args(const Ref<IDataObject>& data, CPoint client, int32_t keyState = 0) {
    const CPoint screen = Chart->PointToScreen(client);
    return std::make_unique<DragEventArgs>(
        data, keyState, screen.X, screen.Y,
        DragDropEffectFlags{DragDropEffectFlag::DragDrop_Copy, DragDropEffectFlag::DragDrop_Link,
                            DragDropEffectFlag::DragDrop_Move},
        DragDropEffectFlag::DragDrop_Copy);
  }
  // One drag-over at the client point; answers its arguments.
  std::unique_ptr<DragEventArgs> Over(const Ref<IDataObject>& data, CPoint client, int32_t keyState = 0) {
    auto e = Args(data, client, keyState);
    Chart->OnDragOver(e.get());
    return e;
  }
  // Can be called without a drag-over before it, since OnDragDrop works out its own proposal.
  std::unique_ptr<DragEventArgs> Drop(const Ref<IDataObject>& data, CPoint client, int32_t keyState = 0) {
    auto e = Args(data, client, keyState);
    Chart->OnDragDrop(e.get());
    return e;
  }

 public:
  // The handlers are public because GanttTreeDragTest also binds &GanttDragTest::OverRaised, and
  // C++ does not let a derived class form such a pointer to a protected member.
  void OverRaised(TObject*, GanttDragEventArgs* e) {
    ++OverEvents;
    // The chart sends null for a foreign drag, so this also wipes the drop info of an earlier
    // event.
    LastOver = e->DropInfo();
    LastOverHadDragInfo = e->DragInfo() != nullptr;
  }
  void DropRaised(TObject*, GanttDragEventArgs* e) {
    ++DropEvents;
    LastDrop = e->DropInfo();
  }

 protected:
  // Client coordinates of a row. The width is zero, so the top, bottom and height are what the
  // tests may use.
  CRectangle RowRect(int32_t row) {
    return Chart->ContentToClient(CRectangle(0, Row(row)->get_Top(), 0, Row(row)->get_Height()));
  }

  Ref<IGanttbarTemplate> Template;
  int OverEvents = 0;
  int DropEvents = 0;
  Ref<IGanttDropInfo> LastOver;
  Ref<IGanttDropInfo> LastDrop;
  // Tells a drag-over raised with a drag info from one raised without; the counters alone cannot.
  bool LastOverHadDragInfo = false;
};

// Grabs and drops 10 pixels inside either end, which lies well within the left or right half, and
// goes through the four pairs.
TEST_F(GanttDragTest, ALinkTakesItsRelationFromTheGrabbedHalfAndTheHalfDroppedOn) {
  Build();
  const CRectangle source = ClientClickRect(BarOf(0));
  const CRectangle target = ClientClickRect(BarOf(1));
  const struct {
    int32_t grabX, overX;
    DependencyTypeFlag relation;
  } cases[] = {
      {source.X() + 10, target.X() + 10, Relation_StartStart},
      {source.X() + 10, target.Right() - 10, Relation_StartFinish},
      {source.Right() - 10, target.X() + 10, Relation_FinishStart},
      {source.Right() - 10, target.Right() - 10, Relation_FinishFinish},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.relation);
    // Each case needs a new drag, as the grabbed half is fixed in the drag info at the press.
    Ref<IDataObject> data = Grab(0, CPoint{c.grabX, source.Y() + 3});
    auto e = Over(data, CPoint{c.overX, target.Y() + 3});
    ASSERT_TRUE(LastOver);
    EXPECT_TRUE(LastOver->get_Accept());
    EXPECT_EQ(LastOver->get_DropAction(), DropAction_LinkTasks);
    EXPECT_EQ(LastOver->get_Relation().ToFlag(), c.relation);
    EXPECT_EQ(e->Effect, DragDropEffectFlag::DragDrop_Link);
    // OnDragOver returns before drawing for a link, so neither bar picture nor indicator may be
    // there.
    EXPECT_TRUE(Chart->get_DragFeedback().empty());
    auto dropped = Drop(data, CPoint{c.overX, target.Y() + 3});
    EXPECT_EQ(LastDrop->get_Relation().ToFlag(), c.relation);
    // An accepted link reaches the drop event, but the chart itself writes nothing.
    EXPECT_TRUE(Model->Edits.empty());
  }
}

// The bar is four days long, and a day is 20 pixels wide, so one pixel stands for 1.2 hours.
TEST_F(GanttDragTest, AMoveOnItsOwnRowWritesSnappedDatesThatKeepTheDuration) {
  Build();
  Chart->set_SnapSize(CString(u"1d"));
  const CPoint grab = Middle(BarOf(0));
  Ref<IDataObject> data = GrabMiddle(0);
  // Three cells and a bit to the right: both ends lie 3.6 h past a midnight; the tie snaps the stop.
  const CPoint to{grab.X + 3 * 20 + 3, grab.Y};
  auto e = Over(data, to);
  EXPECT_EQ(LastOver->get_DropAction(), DropAction_Move);
  // 63 pixels are 3 days and 3.6 hours: the raw dates are 7 January 03:36 and 11 January 03:36.
  // Both ends are equally far from midnight, and 2 says that the stop decided.
  EXPECT_EQ(LastOver->get_BarSnap().value, 2);
  EXPECT_EQ(e->Effect, DragDropEffectFlag::DragDrop_Move);
  EXPECT_EQ(InfoOf(data)->get_Bar()->get_Start(), At(2010, 1, 7));
  EXPECT_FALSE(Chart->get_DragImageRectangle().IsEmpty());
  // The copy already carries the new dates from the drag-over. Dropping at the same point works
  // out the same start again, so the bar is not moved twice.
  Drop(data, to);
  // The two fields are set inside one edit, start first, and the edit is ended rather than
  // cancelled.
  EXPECT_EQ(Model->Edits, (std::vector<std::string>{"BeginEdit T0", "Set T0 Start", "Set T0 Stop", "EndEdit T0"}));
  EXPECT_EQ(CDateTime::FromCObject(Model->Values[{u"T0", u"Start"}]), At(2010, 1, 7));
  EXPECT_EQ(CDateTime::FromCObject(Model->Values[{u"T0", u"Stop"}]), At(2010, 1, 11));
  EXPECT_TRUE(Chart->get_DragFeedback().empty());
}

TEST_F(GanttDragTest, AMilestoneMovedInTimeWritesItsStartAsItsStop) {
  Build();
  Chart->set_SnapSize(CString(u"1d"));
  Ref<IDataObject> data = GrabMiddle(0);
  // Clears the stop in the drag's copy only, which turns it into a milestone for this drag while
  // the model keeps its stop.
  InfoOf(data)->get_Bar()->set_Stop(CDateTime());
  // The point lies 3 pixels, or 3.6 hours, past the midnight of the 6th and snaps back to it. A
  // milestone takes the date under the mouse, so the grab offset plays no part.
  const CPoint to{X(6) + 3, Middle(BarOf(0)).Y};
  Drop(data, to);
  EXPECT_EQ(CDateTime::FromCObject(Model->Values[{u"T0", u"Start"}]), At(2010, 1, 6));
  // The copy's stop is still zero after the move; the stop field gets the start instead, not an
  // empty date.
  EXPECT_EQ(CDateTime::FromCObject(Model->Values[{u"T0", u"Stop"}]), At(2010, 1, 6));
}

TEST_F(GanttDragTest, RowMovesShowTheirIndicatorAndMoveTheRowByTheDropsPosition) {
  Build();
  const int32_t x = 350;  // beside every bar
  // Measured once before the loop, so the cases count on T0 and T2 keeping their rows from one
  // drop to the next.
  const CRectangle row2 = RowRect(2);
  const struct {
    const char* name;
    int32_t y;
    DropActionFlag action;
    Ref<CBitmap> image;
    int32_t top;
    const char* move;
  } cases[] = {
      {"top border", row2.Y() + 2, DropAction_MoveBefore, ZelqoResources::InsertBefore(), row2.Y() - 3, "Move T0 T2 1"},
      {"bottom border", row2.Bottom() - 2, DropAction_MoveAfter, ZelqoResources::InsertAfter(), 0, "Move T0 T2 2"},
      {"middle", row2.Y() + 10, DropAction_MoveToChild, ZelqoResources::InsertChild(), 0, "Move T0 T2 3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(c.image);
    // Leaves just this case's edits for the comparison at the end of the loop.
    Model->Edits.clear();
    Ref<IDataObject> data = GrabMiddle(0);
    auto e = Over(data, CPoint{x, c.y});
    EXPECT_TRUE(LastOver->get_Accept());
    EXPECT_EQ(LastOver->get_DropAction(), c.action);
    EXPECT_EQ(e->Effect, DragDropEffectFlag::DragDrop_Move);
    // The table holds a real top for MoveBefore alone. The other two sit at the row's lower edge,
    // three pixels past it, and depend on the picture's height.
    const int32_t top = c.action == DropAction_MoveBefore ? c.top : row2.Bottom() - c.image->Height() + 3;
    const CRectangle bounds = Chart->GetContentBounds();
    EXPECT_EQ(Chart->get_MoveIndicatorRectangle(),
              CRectangle(bounds.X() + bounds.Width() / 2 - c.image->Width() / 2, top, c.image->Width(),
                         c.image->Height()));
    EXPECT_EQ(Chart->get_DragFeedback().size(), 2u);  // the bar picture and the indicator
    // The left button held makes it a copy.
    EXPECT_EQ(Over(data, CPoint{x, c.y}, 0x01)->Effect, DragDropEffectFlag::DragDrop_Copy);
    Drop(data, CPoint{x, c.y});
    // One entry proves two things: the position number that reached the model, and that a row move
    // writes no dates.
    EXPECT_EQ(Model->Edits, (std::vector<std::string>{c.move}));
  }
}

// Adds a tree to the fixture, for the rules that depend on levels, children and collapsed rows.
// Its template is not a link target, so a drop over another bar is judged as a row move.
class GanttTreeDragTest : public GanttDragTest {
 protected:
  // Rows: 0 T0 with children 1 T1 and 2 T2 (expanded), 3 T3 (collapsed, child T4).
  void BuildTree(BarRepeatFlags repeat = BarRepeatFlags()) {
    Template = AddTemplate(u"Task", u"taskbar");
    Template->set_Options(GanttbarOptions{GanttbarOption_CanMove});
    Template->set_BarRepeat(repeat);
    AddTask(2, 12);
    AddTask(2, 4, u"T0");
    AddTask(5, 8, u"T0");
    AddTask(9, 12);
    AddTask(9, 10, u"T3");
    ShowChart();
    // Opens T0 and paints, so that the new rows have their places before a test measures them. T3
    // stays closed and hides T4, which leaves four rows.
    Row(0)->set_IsExpanded(true);
    Paint();
    ASSERT_EQ(Chart->get_View()->Count(), 4);
    Chart->set_DragOver(GanttDragEvent::Of<&GanttDragTest::OverRaised>(this));
  }
  // Ten pixels below the row's top, away from the border zones, so a hit here means a move to a
  // child.
  CPoint RowMiddle(int32_t row) { return CPoint{380 - 20, RowRect(row).Y() + 10}; }
};

TEST_F(GanttTreeDragTest, DropsOntoOwnChildrenOrAParentFromItsFirstChildAreRefused) {
  BuildTree();
  const struct {
    const char* name;
    int32_t source, target;
  } refused[] = {{"onto its own child", 0, 1}, {"first child onto its parent", 1, 0}};
  // In the second case the source is row 1 and the target row 0: the source follows directly and
  // lies one level deeper, so it is already the first child. Row 2 fails the first condition, and
  // the same drop is accepted further down.
  for (const auto& c : refused) {
    SCOPED_TRACE(c.name);
    auto e = Over(GrabMiddle(c.source), RowMiddle(c.target));
    EXPECT_FALSE(LastOver->get_Accept());
    EXPECT_EQ(e->Effect, DragDropEffectFlag::DragDrop_None);
    EXPECT_EQ(Chart->get_DragFeedback().size(), 1u);  // the bar picture only
    // Empty because the erase at the start of the drag-over resets it and a refused drop draws no
    // indicator.
    EXPECT_TRUE(Chart->get_MoveIndicatorRectangle().IsEmpty());
  }
  // The second child may move under its parent; a row with children takes a drop on its
  // bottom border as a child.
  Over(GrabMiddle(2), RowMiddle(0));
  EXPECT_EQ(LastOver->get_DropAction(), DropAction_MoveToChild);
  Over(GrabMiddle(1), CPoint{360, RowRect(3).Bottom() - 2});
  EXPECT_EQ(LastOver->get_DropAction(), DropAction_MoveToChild);
}

// The target is unrelated to the dragged row and not its neighbour, so the repeat is what causes
// the refusal.
TEST_F(GanttTreeDragTest, ARepeatedBarCannotMoveRows) {
  BuildTree(BarRepeatFlags{BarRepeat_OnCollapsedParent});
  // T3 is collapsed: its row repeats T4's bar.
  Ref<IGanttbarList> bars = Row(3)->get_Bars();
  Ref<IGanttBar> repeat;
  for (int32_t i = 0; i < bars->Count(); ++i)
    if (bars->get_Item_bar(i)->IsRepeat()) repeat = bars->get_Item_bar(i);
  // Without a repeated bar the grab below would have nothing to hit, so the test stops here.
  ASSERT_TRUE(repeat);
  Ref<IDataObject> data = Grab(3, Middle(repeat));
  auto e = Over(data, RowMiddle(1));
  EXPECT_FALSE(LastOver->get_Accept());
  EXPECT_EQ(e->Effect, DragDropEffectFlag::DragDrop_None);
}

// The ticks come from the fixture's clock, which lets the test stand exactly on the limit and one
// millisecond past it.
TEST_F(GanttTreeDragTest, RestingOverACollapsedSummaryOpensItAfterMoreThan800Ms) {
  BuildTree();
  Ref<IDataObject> data = GrabMiddle(1);
  const CPoint rest = RowMiddle(3);
  // The first drag-over falls outside the previous rest box, so it sets the resting place and
  // starts the wait at 1000.
  Clock.Ticks = 1000;
  Over(data, rest);
  // 1800 - 1000 is exactly 800, which is not yet more than the limit.
  Clock.Ticks = 1800;
  Over(data, CPoint{rest.X + 1, rest.Y - 1});  // still within the 4 x 4 box
  EXPECT_FALSE(Row(3)->get_IsExpanded());
  Clock.Ticks = 1801;
  Over(data, rest);
  EXPECT_TRUE(Row(3)->get_IsExpanded());
}

TEST_F(GanttTreeDragTest, RestingOverTheSourceRowOpensNothing) {
  BuildTree();
  Ref<IDataObject> data = GrabMiddle(3);
  const CPoint rest = RowMiddle(3);
  Clock.Ticks = 1000;
  Over(data, rest);
  // Four seconds of rest, far past the limit, so the source row is the one thing that keeps it
  // closed.
  Clock.Ticks = 5000;
  Over(data, rest);
  EXPECT_FALSE(Row(3)->get_IsExpanded());
}

TEST_F(GanttTreeDragTest, AMoveAwayRestartsTheRest) {
  BuildTree();
  Ref<IDataObject> data = GrabMiddle(1);
  const CPoint rest = RowMiddle(3);
  Clock.Ticks = 1000;
  Over(data, rest);
  Clock.Ticks = 1500;
  Over(data, CPoint{rest.X + 2, rest.Y});  // outside the box: the rest starts again here
  // Counted from the restart at 1500 only 500 ms have passed. Counted from the first drag-over it
  // would be 1000, and the row would open.
  Clock.Ticks = 2000;
  Over(data, CPoint{rest.X + 2, rest.Y});
  EXPECT_FALSE(Row(3)->get_IsExpanded());
}

// Follows one drag through a snap at the start and then one at the stop, and checks place and
// pixels of both marks.
TEST_F(GanttDragTest, SnapMarksSitAboveTheSnappedEndOfTheBody) {
  Build();
  Chart->set_SnapSize(CString(u"1d"));
  // T0 ends at noon: a small move snaps the start (1.2 h off) rather than the stop (10.8 h).
  Model->Set(u"T0", u"Stop", At(2010, 1, 8, 12).ToCObject());
  // The bar was laid out with the old stop; the state and the paint give it the new length before
  // it is grabbed.
  Chart->AddState(GanttStates{GanttState_DataChanged});
  Paint();
  const CPoint grab = Middle(BarOf(0));
  Ref<IDataObject> data = GrabMiddle(0);
  Over(data, CPoint{grab.X + 1, grab.Y});
  ASSERT_EQ(LastOver->get_BarSnap().value, 1);
  // The bar picture comes first and the mark second, which is why index 1 is read below.
  ASSERT_EQ(Chart->get_DragFeedback().size(), 2u);
  Ref<IGanttBar> copy = InfoOf(data)->get_Bar();
  const CRectangle body = copy->get_BarRectangle();
  // The body's y counts from the top of its row, so the row's client top is added.
  const int32_t bodyTop = RowRect(0).Y() + body.Y();
  const TCustomGanttChart::FeedbackItem& mark = Chart->get_DragFeedback()[1];
  // The mark is 4 wide and 5 high; one more pixel leaves a gap above the body.
  EXPECT_EQ(mark.Rectangle, CRectangle(body.X(), bodyTop - 5 - 1, 4, 5));
  // The dark column on the left, white made transparent on the right.
  EXPECT_EQ(mark.Image->GetPixel(0, 0).ToArgb(), static_cast<int32_t>(0xFF0037A6u));
  EXPECT_EQ(mark.Image->GetPixel(3, 0).GetA(), 0);
  // 9.6 h later the stop (21:36) lies nearer to midnight: RIGHTSNAP above the body's right end.
  Over(data, CPoint{grab.X + 8, grab.Y});
  ASSERT_EQ(LastOver->get_BarSnap().value, 2);
  // Read again, because the second drag-over has given the copy other dates and so another place.
  const CRectangle moved = copy->get_BarRectangle();
  ASSERT_EQ(Chart->get_DragFeedback().size(), 2u);
  // The right mark ends with the body, so it starts 4 pixels before the body's right end.
  EXPECT_EQ(Chart->get_DragFeedback()[1].Rectangle, CRectangle(moved.Right() - 4, bodyTop - 6, 4, 5));
  EXPECT_EQ(Chart->get_DragFeedback()[1].Image->GetPixel(3, 0).ToArgb(), static_cast<int32_t>(0xFF0037A6u));
}

// Loading happens inside the drag-over, so the error comes out of OnDragOver itself, after the bar
// picture was added.
TEST_F(GanttDragTest, UnreadableSnapPicturesRaiseTheLoadErrorForThatMove) {
  // The package name is shared beyond this test, so the old one is kept and put back after the
  // catch.
  const CString previous = internal::SetSnapMarksPackage(CString(u"No_Such_Package.bpl"));
  Build();
  Chart->set_SnapSize(CString(u"1d"));
  const CPoint grab = Middle(BarOf(0));
  Ref<IDataObject> data = GrabMiddle(0);
  try {
    // 63 pixels lead to a snap, as in the move test; without one the marks would not be loaded.
    Over(data, CPoint{grab.X + 63, grab.Y});
    ADD_FAILURE() << "no exception";
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "Failed to load resource file Zelqo_Controls_2007.bpl");
  }
  internal::SetSnapMarksPackage(previous);
  // The bar picture stays in the list, and the mark that could not be loaded is missing.
  EXPECT_EQ(Chart->get_DragFeedback().size(), 1u);
}

// Five pixels from either side lies inside the zone of 10. The scale goes back one day and then
// forward one day, so it ends where it began.
TEST_F(GanttDragTest, NearEitherEdgeADragOverScrollsOneStepAndDoesNothingElse) {
  Build();
  Timebar->set_Date(At(2010, 1, 5));
  Ref<IDataObject> data = GrabMiddle(0);
  Over(data, CPoint{5, 10});
  EXPECT_EQ(Timebar->get_Date(), At(2010, 1, 4));
  Over(data, CPoint{Chart->get_ClientRectangle().Right() - 5, 10});
  EXPECT_EQ(Timebar->get_Date(), At(2010, 1, 5));
  // The handler returns right after scrolling, so neither the event nor a proposal is reached.
  EXPECT_EQ(OverEvents, 0);
  EXPECT_TRUE(Chart->get_DragFeedback().empty());
}

TEST_F(GanttDragTest, DragsThatAreNotTheChartsRaiseDragOverWithoutInfosAndDropNothing) {
  Build();
  // A data object of the right type but without the ganttbar format, so the refusal comes from the
  // format test.
  Ref<IDataObject> foreign = Query<IDataObject>(Ref<IBaseInterface>(MakeRef<DataObjectEx>()));
  auto e = Over(foreign, CPoint{100, 10});
  EXPECT_EQ(OverEvents, 1);
  EXPECT_FALSE(LastOver);
  EXPECT_FALSE(LastOverHadDragInfo);
  // Still the value given by Args: the chart does not decide the effect of a foreign drag.
  EXPECT_EQ(e->Effect, DragDropEffectFlag::DragDrop_Copy);
  Drop(foreign, CPoint{100, 10});
  EXPECT_EQ(DropEvents, 0);
  EXPECT_TRUE(Model->Edits.empty());
}

// The marker's position serves as the sign that the line is drawn; NoMarkerPosition means that it
// is not.
TEST_F(GanttDragTest, WhileADragIsOverTheChartTheCurrentTimeLineIsGone) {
  Build();
  Ref<TMarker> marker = MakeRef<TMarker>();
  marker->get_Css()->set_CssStyle(CString(u"pen-color: #00ff00;"));
  Chart->get_Markers()->get_Items()->Add(CObject::FromInterface(marker));
  Chart->BeginLoading();
  Chart->get_Markers()->set_CurrentTimeMarker(0);
  Chart->Loaded();
  // Puts the current time into the visible days, so that the line has a place. The check below
  // makes sure it was there before the drag.
  Clock.Utc = At(2010, 1, 5, 12);
  Chart->UpdateCurrentTimeMarker();
  ASSERT_NE(Chart->get_MarkerTimePosition(), TCustomGanttChart::NoMarkerPosition);
  Ref<IDataObject> data = GrabMiddle(0);
  auto e = Args(data, CPoint{100, 10});
  Chart->OnDragEnter(e.get());
  EXPECT_EQ(Chart->get_MarkerTimePosition(), TCustomGanttChart::NoMarkerPosition);
  EXPECT_TRUE(Chart->get_DragObjectOverControl());
  // An update during the drag must not bring the line back; the flag set by OnDragEnter holds it
  // off.
  Chart->UpdateCurrentTimeMarker();
  EXPECT_EQ(Chart->get_MarkerTimePosition(), TCustomGanttChart::NoMarkerPosition);
  Chart->OnDragLeave(EventArgs::Empty());
  EXPECT_FALSE(Chart->get_DragObjectOverControl());
  // After the leave the same call draws the line again, which shows that the flag was the only
  // thing in its way.
  Chart->UpdateCurrentTimeMarker();
  EXPECT_NE(Chart->get_MarkerTimePosition(), TCustomGanttChart::NoMarkerPosition);
}

}  // namespace
}  // namespace zelqo
