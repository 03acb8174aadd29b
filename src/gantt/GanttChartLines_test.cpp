// Dependency lines: routing by relation with stubs, crossing levels and end images, and the
// lines a paint draws and keeps for the hit test.
#include <gtest/gtest.h>

#include "gantt/PredecessorLineInfo.h"
#include "gantt/TGanttDatamodelViewRowList.h"
#include "gantt/TGanttHitInfo.h"
#include "gantt/testing/GanttChartFixture.h"
#include "projectmodel/TProjectDataModel.h"
#include "projectmodel/TaskInterfaces.h"
#include "projectmodel/TTaskDependency.h"
#include "projectmodel/TTaskDependencyList.h"

namespace zelqo {
namespace {

class GanttLinesTest : public GanttChartFixture {
 protected:
  void SetUp() override {
    GanttChartFixture::SetUp();
    SheetText +=
        u".arrow { image: res('ApplicationResources.predecessorarrow'); horizontal-align: right;"
        u" vertical-align: middle; position: relative; left: -1px; }"
        u".dot { image: res('ApplicationResources.endpoint'); vertical-align: middle; }"
        u"gantt { pen-color: #ff0000; }";
  }
  PointArray Route(CRectangle pred, CRectangle succ, DependencyTypeFlag relation,
                   const Ref<PredecessorLineInfo>& line = MakeRef<PredecessorLineInfo>()) {
    Chart->RouteDependencyLine(pred, succ, line, relation);
    return line->get_Points();
  }
  Ref<IStyle> ImageStyle(const char16_t* cssClass) {
    Ref<ICssHelper> helper = MakeRef<TCssHelper>();
    helper->set_CssClass(CString(cssClass));
    return Chart->GetPredecessorLineImageStyle(helper);
  }
  void Link(const char16_t* predecessor, const char16_t* successor, DependencyTypeFlag relation) {
    Dependencies->Add(Ref<ITaskDependency>(MakeRef<TTaskDependency>(
        CObject(int64_t{Dependencies->Count() + 1}), CObject(CString(predecessor)), CObject(CString(successor)),
        DependencyType(relation), CTimeSpan(int64_t{0}))));
  }
  Ref<IPredecessorLineInfo> LineAt(int32_t i) { return Chart->get_PredecessorLines()->get_Item_line(i); }

  Ref<TTaskDependencyList> Dependencies = MakeRef<TTaskDependencyList>();
};

TEST_F(GanttLinesTest, RoutesByRelationWithStubsAndCrossingLevels) {
  EnsureChart();
  const CRectangle pred(100, 10, 50, 10);
  const struct {
    const char* name;
    DependencyTypeFlag relation;
    CRectangle pred, succ;
    PointArray points;
  } cases[] = {
      {"FS same row", Relation_FinishStart, pred, {200, 10, 40, 10}, {{150, 15}, {200, 15}}},
      {"FS lower with room", Relation_FinishStart, pred, {200, 50, 40, 10}, {{150, 15}, {175, 15}, {175, 55}, {200, 55}}},
      {"FS lower starting early",
       Relation_FinishStart,
       pred,
       {120, 50, 40, 10},
       {{150, 15}, {155, 15}, {155, 47}, {115, 47}, {115, 55}, {120, 55}}},
      {"FS overlapping on the row, reaching lower",
       Relation_FinishStart,
       pred,
       {130, 14, 40, 10},
       {{150, 15}, {155, 15}, {155, 27}, {125, 27}, {125, 19}, {130, 19}}},
      {"FS higher starting early",
       Relation_FinishStart,
       {100, 50, 50, 10},
       {120, 10, 40, 10},
       {{150, 55}, {155, 55}, {155, 47}, {115, 47}, {115, 15}, {120, 15}}},
      {"SF same row", Relation_StartFinish, pred, {40, 10, 40, 10}, {{100, 15}, {80, 15}}},
      {"SF lower with room", Relation_StartFinish, pred, {20, 50, 40, 10}, {{100, 15}, {80, 15}, {80, 55}, {60, 55}}},
      {"SF lower ending late",
       Relation_StartFinish,
       pred,
       {90, 50, 40, 10},
       {{100, 15}, {95, 15}, {95, 47}, {135, 47}, {135, 55}, {130, 55}}},
      {"SS lower", Relation_StartStart, pred, {80, 50, 40, 10}, {{100, 15}, {75, 15}, {75, 55}, {80, 55}}},
      {"SS within the predecessor's height",
       Relation_StartStart,
       {100, 10, 50, 20},
       {120, 12, 40, 10},
       {{100, 20}, {95, 20}, {95, 7}, {115, 7}, {115, 17}, {120, 17}}},
      {"FF lower", Relation_FinishFinish, pred, {120, 50, 40, 10}, {{150, 15}, {165, 15}, {165, 55}, {160, 55}}},
      {"FF within the predecessor's height",
       Relation_FinishFinish,
       {100, 10, 50, 20},
       {120, 12, 40, 10},
       {{150, 20}, {155, 20}, {155, 7}, {165, 7}, {165, 17}, {160, 17}}},
      {"FF within the height, successor lower",
       Relation_FinishFinish,
       {100, 10, 50, 20},
       {120, 18, 40, 10},
       {{150, 20}, {155, 20}, {155, 33}, {165, 33}, {165, 23}, {160, 23}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Route(c.pred, c.succ, c.relation), c.points);
  }
}

TEST_F(GanttLinesTest, EndImagesShortenTheLineAndMirroredEndsMoveTheirImage) {
  MakeChart();
  Ref<IStyle> arrow = ImageStyle(u"arrow");
  ASSERT_TRUE(arrow);
  Ref<CBitmap> image = arrow->LoadImage();
  ASSERT_TRUE(image);
  ASSERT_EQ(image->Width(), 7);
  const CRectangle pred(100, 10, 50, 10);
  auto withEnd = [&] {
    Ref<PredecessorLineInfo> line = MakeRef<PredecessorLineInfo>();
    line->set_EndImage(image);
    line->set_EndImageStyle(arrow);
    return line;
  };
  // The arrow's outer rectangle reaches 8 px left of S (right-aligned, one more to the left).
  Ref<PredecessorLineInfo> fs = withEnd();
  EXPECT_EQ(Route(pred, {200, 10, 40, 10}, Relation_FinishStart, fs), (PointArray{{150, 15}, {192, 15}}));
  EXPECT_EQ(fs->get_EndImageRect(), CRectangle(192, 11, 7, 9));
  // At a finish the rectangle moves right by its width and the line ends b px right of S.
  Ref<PredecessorLineInfo> ff = withEnd();
  EXPECT_EQ(Route(pred, {120, 50, 40, 10}, Relation_FinishFinish, ff), (PointArray{{150, 15}, {173, 15}, {173, 55}, {168, 55}}));
  EXPECT_EQ(ff->get_EndImageRect(), CRectangle(159, 51, 7, 9));
  // A start image widens the start: a = right of its rectangle - P.x.
  Ref<IStyle> dot = ImageStyle(u"dot");
  Ref<PredecessorLineInfo> ss = MakeRef<PredecessorLineInfo>();
  ss->set_StartImage(dot->LoadImage());
  ss->set_StartImageStyle(dot);
  EXPECT_EQ(Route(pred, {80, 50, 40, 10}, Relation_StartStart, ss), (PointArray{{93, 15}, {75, 15}, {75, 55}, {80, 55}}));
  EXPECT_EQ(ss->get_StartImageRect(), CRectangle(93, 12, 7, 7));
}

TEST_F(GanttLinesTest, FlippedImagesAreMirroredCopiesMadeOncePerImage) {
  MakeChart();
  Ref<CBitmap> image = ImageStyle(u"arrow")->LoadImage();
  Ref<CBitmap> flipped = Chart->GetFlippedImage(image);
  ASSERT_TRUE(flipped);
  EXPECT_NE(flipped.get(), image.get());
  EXPECT_EQ(Chart->GetFlippedImage(image).get(), flipped.get());
  for (int32_t y = 0; y < image->Height(); ++y)
    for (int32_t x = 0; x < image->Width(); ++x)
      EXPECT_EQ(flipped->GetPixel(x, y).ToArgb(), image->GetPixel(image->Width() - 1 - x, y).ToArgb());
  EXPECT_FALSE(Chart->GetFlippedImage(nullptr));
}

class GanttChartLinesTest : public GanttLinesTest {
 protected:
  // Rows T0..T3 with bars that take lines; the dependencies and the images are the test's.
  void Build(GanttbarOptions options = GanttbarOptions{GanttbarOption_AttachPredecessorLines}) {
    Template = AddTemplate(u"Task", u"taskbar");
    Template->set_Options(options);
    AddTask(2, 4);
    AddTask(6, 8);
    AddTask(3, 5);
    AddTask(10, 12);
    Chart->set_Dependencies(Dependencies);
    MakeChart();
    Paint();  // the first paint makes room for the scroll bars and paints nothing
  }
  Ref<IGanttbarTemplate> Template;
};

TEST_F(GanttChartLinesTest, APaintDrawsAndKeepsOneLinePerDependencyWithMirroredImagesWhereTheRelationSays) {
  Build();
  Chart->get_PredecessorLineOptions()->get_EndImage()->set_CssClass(CString(u"arrow"));
  Chart->get_PredecessorLineOptions()->get_StartImage()->set_CssClass(CString(u"dot"));
  Link(u"T0", u"T1", Relation_FinishStart);
  Link(u"T0", u"T2", Relation_StartStart);
  Link(u"T1", u"T3", Relation_FinishFinish);
  Link(u"T2", u"T3", Relation_StartFinish);
  const QImage picture = Paint();
  ASSERT_EQ(Chart->get_PredecessorLines()->Count(), 4);
  Ref<CBitmap> arrow = ImageStyle(u"arrow")->LoadImage();
  Ref<CBitmap> dot = ImageStyle(u"dot")->LoadImage();
  const struct {
    bool endMirrored, startMirrored;
  } expected[] = {{false, false}, {false, true}, {true, false}, {true, true}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    Ref<IPredecessorLineInfo> line = LineAt(i);
    EXPECT_EQ(line->get_EndImage().get(), expected[i].endMirrored ? Chart->GetFlippedImage(arrow).get() : arrow.get());
    EXPECT_EQ(line->get_StartImage().get(), expected[i].startMirrored ? Chart->GetFlippedImage(dot).get() : dot.get());
  }
  // The first line's horizontal run from T0's finish is red on the picture.
  const PointArray& points = LineAt(0)->get_Points();
  ASSERT_GE(points.size(), 2u);
  const CRectangle client = Chart->ContentToClient(CRectangle(points[1].X - 1, points[1].Y, 0, 0));
  EXPECT_EQ(picture.pixel(client.X(), client.Y()), 0xFFFF0000u);
  // The hit test finds it.
  Ref<IGanttHitInfo> hit = Chart->GetHitInfo(client.X(), client.Y());
  EXPECT_EQ(dynamic_cast<TGanttHitInfo*>(hit.get())->get_PredecessorLine().get(), LineAt(0).get());
}

TEST_F(GanttChartLinesTest, MissingTasksAndBarsWithoutLineOptionDrawNothing) {
  Build();
  Link(u"T0", u"T9", Relation_FinishStart);
  Link(u"T9", u"T1", Relation_FinishStart);
  Link(u"T0", u"T1", Relation_FinishStart);
  Paint();
  EXPECT_EQ(Chart->get_PredecessorLines()->Count(), 1);
  Template->set_Options(GanttbarOptions{GanttbarOption_Selectable});
  Chart->AddState(GanttStates{GanttState_DataChanged});
  Paint();
  EXPECT_EQ(Chart->get_PredecessorLines()->Count(), 0);
}

TEST_F(GanttChartLinesTest, ATaskUnderACollapsedParentAttachesToItsRepeatedBar) {
  Template = AddTemplate(u"Task", u"taskbar");
  Template->set_Options(GanttbarOptions{GanttbarOption_AttachPredecessorLines});
  Template->set_BarRepeat(BarRepeatFlags{BarRepeat_OnCollapsedParent});
  AddTask(1, 10);        // T0, collapsed
  AddTask(2, 4, u"T0");  // T1, hidden under T0
  AddTask(12, 14);       // T2, row 1
  Chart->set_Dependencies(Dependencies);
  Link(u"T1", u"T2", Relation_FinishStart);
  MakeChart();
  Paint();
  Paint();
  ASSERT_EQ(Chart->get_View()->Count(), 2);
  ASSERT_EQ(Chart->get_PredecessorLines()->Count(), 1);
  const PointArray& points = LineAt(0)->get_Points();
  // It starts at T1's finish (day 4) on row 0 and ends at T2's start on row 1.
  EXPECT_EQ(points.front().X, Timebar->DateTime2X(At(2010, 1, 4)));
  EXPECT_LT(points.front().Y, Row(0)->get_Height());
  EXPECT_GE(points.back().Y, Row(1)->get_Top());
}

TEST_F(GanttChartLinesTest, LinesFollowNewDependenciesAndRowsThatMove) {
  Template = AddTemplate(u"Task", u"taskbar");
  Template->set_Options(GanttbarOptions{GanttbarOption_AttachPredecessorLines});
  AddTask(2, 4);          // T0
  AddTask(6, 8, u"T0");   // T1, a child of T0, hidden while T0 is collapsed
  AddTask(10, 12);        // T2
  Chart->set_Dependencies(Dependencies);
  Link(u"T0", u"T2", Relation_FinishStart);
  MakeChart();
  Paint();
  Paint();
  ASSERT_EQ(Chart->get_PredecessorLines()->Count(), 1);
  // A dependency added to the list is drawn by the next paint.
  Link(u"T1", u"T2", Relation_FinishStart);
  Paint();
  // T1 shows no bar of its own while collapsed (the template does not repeat it).
  EXPECT_EQ(Chart->get_PredecessorLines()->Count(), 1);
  // Opening T0 moves T2 one row down; both lines end on its new row.
  Row(0)->set_IsExpanded(true);
  Paint();
  ASSERT_EQ(Chart->get_View()->Count(), 3);
  ASSERT_EQ(Chart->get_PredecessorLines()->Count(), 2);
  for (int i = 0; i < 2; ++i) EXPECT_GE(LineAt(i)->get_Points().back().Y, Row(2)->get_Top());
}

TEST_F(GanttChartLinesTest, HiddenLinesAreNeitherDrawnNorHit) {
  Build();
  Link(u"T0", u"T1", Relation_FinishStart);
  Paint();
  ASSERT_EQ(Chart->get_PredecessorLines()->Count(), 1);
  const CPoint p = LineAt(0)->get_Points()[1];
  Chart->get_PredecessorLineOptions()->set_Visible(false);
  const QImage picture = Paint();
  EXPECT_EQ(Chart->get_PredecessorLines()->Count(), 0);
  EXPECT_NE(picture.pixel(p.X - 1, p.Y), 0xFFFF0000u);
  EXPECT_FALSE(Chart->GetHitInfo(p.X - 1, p.Y)->get_Position().Contains(HitPosition_PredecessorLine));
}

TEST_F(GanttChartLinesTest, APaintOfNoRowsKeepsTheLinesForTheHitTest) {
  Build();
  Link(u"T0", u"T1", Relation_FinishStart);
  Paint();
  ASSERT_EQ(Chart->get_PredecessorLines()->Count(), 1);
  const CPoint p = LineAt(0)->get_Points()[1];
  // Only the strip below the last row is painted again.
  const CRectangle client = Chart->get_ClientRectangle();
  const int32_t below = Row(3)->get_Top() + Row(3)->get_Height() + 1;
  ASSERT_LT(below, client.Height());
  QImage image(client.Width(), client.Height(), QImage::Format_ARGB32);
  QPainter painter(&image);
  PaintEventArgs strip(&painter, CRectangle(0, below, client.Width(), client.Height() - below));
  Chart->OnPaint(&strip);
  EXPECT_EQ(Chart->get_PredecessorLines()->Count(), 1);
  EXPECT_TRUE(Chart->GetHitInfo(p.X - 1, p.Y)->get_Position().Contains(HitPosition_PredecessorLine));
}

TEST_F(GanttChartLinesTest, DependenciesOfRowsFarOutsideTheViewAreNotRouted) {
  Template = AddTemplate(u"Task", u"taskbar");
  Template->set_Options(GanttbarOptions{GanttbarOption_AttachPredecessorLines});
  for (int i = 0; i < 40; ++i) AddTask(2 + i % 5, 4 + i % 5);
  Chart->set_Dependencies(Dependencies);
  Link(u"T30", u"T31", Relation_FinishStart);  // both far below the 15 rows in view
  Link(u"T1", u"T2", Relation_FinishStart);    // in view
  Link(u"T2", u"T35", Relation_FinishStart);   // crosses the view
  MakeChart();
  Paint();
  Paint();
  EXPECT_EQ(Chart->get_PredecessorLines()->Count(), 2);
  Chart->set_TopRow(29);
  Paint();
  // Now the first lies in view and the second far above it.
  EXPECT_EQ(Chart->get_PredecessorLines()->Count(), 2);
}

// A project's dependencies are found by the tasks of the rows down to the view; a line to a
// row far below the view makes that row alone.
class GanttProjectLinesTest : public GanttLinesTest {
 protected:
  // P0 to P39 on rows of their own but P1 and P2, hidden under the collapsed P0 (their bars
  // repeated on its row).
  void Build() {
    Template = AddTemplate(u"Task", u"taskbar");
    Template->set_Options(GanttbarOptions{GanttbarOption_AttachPredecessorLines});
    Template->set_BarRepeat(BarRepeatFlags{BarRepeat_OnCollapsedParent});
    Ref<ITask> last;
    for (int i = 0; i < 40; ++i) {
      // Children are added as first child of P0 and after P1; P3 comes after P0's subtree.
      Ref<ITask> task = i == 1   ? Project->AddNew(Tasks[0], InsertPosition(3))
                        : i == 3 ? Project->AddNew(Tasks[0], InsertPosition(2))
                                 : Project->AddNew(last, InsertPosition(2));
      Project->EndEditTask(task);
      task->set_Start(At(2010, 1, 2 + i % 5));
      task->set_Stop(At(2010, 1, 4 + i % 5));
      Tasks.push_back(task);
      last = task;
    }
    MakeChart();
    Chart->set_DataModelView(Project->get_DefaultView());
    Paint();
    Paint();
  }
  void TearDown() override {
    // The chart lets go of the project before the project goes.
    if (Chart) Chart->set_DataModelView(nullptr);
    GanttLinesTest::TearDown();
  }
  void LinkTasks(int predecessor, int successor, DependencyTypeFlag relation) {
    Project->get_Dependencies()->Add(Ref<ITaskDependency>(MakeRef<TTaskDependency>(
        CObject(int64_t{-100 - Project->get_Dependencies()->Count()}), CObject(Tasks[static_cast<size_t>(predecessor)]),
        CObject(Tasks[static_cast<size_t>(successor)]), DependencyType(relation), CTimeSpan(int64_t{0}))));
  }
  std::vector<PointArray> Lines() {
    std::vector<PointArray> lines;
    for (int i = 0; i < Chart->get_PredecessorLines()->Count(); ++i) lines.push_back(LineAt(i)->get_Points());
    return lines;
  }
  int32_t RowsMade() {
    return dynamic_cast<TGanttDatamodelViewRowList*>(Chart->get_View().get())->CArrayList::Count();
  }

  Ref<TProjectDataModel> Project = MakeRef<TProjectDataModel>();
  std::vector<Ref<ITask>> Tasks;
  Ref<IGanttbarTemplate> Template;
};

TEST_F(GanttProjectLinesTest, ProjectDependenciesDrawTheLinesTheirListDrawsSetOnTheChart) {
  Build();
  ASSERT_EQ(Chart->get_View()->Count(), 38);
  LinkTasks(3, 4, Relation_FinishStart);    // in view at the top
  LinkTasks(2, 30, Relation_StartStart);    // from a hidden task, across the view further down
  LinkTasks(31, 32, Relation_FinishFinish);  // far below the top view
  LinkTasks(20, 5, Relation_StartFinish);   // from below up
  LinkTasks(36, 1, Relation_FinishStart);   // from the last row up to a hidden task
  LinkTasks(1, 2, Relation_FinishStart);    // both hidden on one row
  // Scrolled down and back: rows looked up before are kept, new ones added.
  for (int32_t topRow : {0, 14, 24, 0}) {
    SCOPED_TRACE(topRow);
    Chart->set_Dependencies(nullptr);
    Chart->set_TopRow(topRow);
    Paint();
    const std::vector<PointArray> byTask = Lines();
    Chart->set_Dependencies(Project->get_Dependencies());
    Paint();
    EXPECT_EQ(byTask, Lines());
    // At the top all but the one far below show; further down at least the three across.
    if (topRow == 0) EXPECT_EQ(byTask.size(), 5u);
    else EXPECT_GE(byTask.size(), 3u);
  }
}

TEST_F(GanttProjectLinesTest, ALineToARowFarBelowMakesThatRowAloneAndShowsAsWithEveryRowMade) {
  Build();
  LinkTasks(4, 35, Relation_FinishStart);
  LinkTasks(36, 5, Relation_StartStart);
  const QImage alone = Paint();
  ASSERT_EQ(Chart->get_PredecessorLines()->Count(), 2);
  EXPECT_LT(RowsMade(), 20);
  const std::vector<PointArray> lines = Lines();
  // Rows made down to both far rows: the lines keep their course in view and the picture.
  Row(Chart->get_View()->Count() - 1);
  const QImage allMade = Paint();
  EXPECT_EQ(allMade, alone);
  for (size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(i);
    const PointArray now = Lines()[i];
    ASSERT_EQ(now.size(), lines[i].size());
    // The end in view is where it was; the far end lies lower now.
    EXPECT_TRUE(now.front() == lines[i].front() || now.back() == lines[i].back());
    EXPECT_GT(std::max(now.front().Y, now.back().Y), std::max(lines[i].front().Y, lines[i].back().Y));
  }
}

}  // namespace
}  // namespace zelqo
