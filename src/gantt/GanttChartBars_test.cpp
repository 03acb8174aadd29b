// The chart's bars from its templates (milestones, captions, progress bars, repeats, the
// BarLoaded answer) and the layout of a row into lanes, with the geometry of one bar.
#include <gtest/gtest.h>

#include <vector>

#include "css/ApplicationStyleSheet.h"
#include "gantt/ProjectWindowTemplates.h"
#include "gantt/testing/GanttChartFixture.h"

namespace zelqo {
namespace {

using testing::Text;

// Each test first describes templates and tasks, then calls MakeChart and Paint, and only after
// that reads the bars through BarsOf, because the sheet text, templates and rows are all inputs to
// that paint.
class GanttChartBarsTest : public GanttChartFixture {
 protected:
  void SetUp() override {
    GanttChartFixture::SetUp();
    // Appended after the base SetUp has run, so the rules already in SheetText stay in force
    // beside these. The IsRepeat selector gives repeated bars a colour of their own, which the
    // collapsed summary test reads back.
    SheetText +=
        u".milestone { image: res('ApplicationResources.milestone_red'); }"
        u".hiddenbar { visibility: hidden; }"
        u".progress { top: 6px; height: 4px; background-color: #000000; }"
        u".taskbar[IsRepeat=true] { background-color: #00ffff; }";
  }
  // The milestone image class is what lets a task without a duration become a milestone; the
  // templates test shows that a template without one yields no bar at all.
  Ref<IGanttbarTemplate> TaskTemplate() {
    Ref<IGanttbarTemplate> t = AddTemplate(u"Task", u"taskbar");
    t->get_MilestoneImage()->set_CssClass(CString(u"milestone"));
    t->set_CaptionField(CString(u"Name"));
    return t;
  }
  Ref<IGanttbarList> BarsOf(int32_t row) { return Row(row)->get_Bars(); }
  static bool IsMilestone(const Ref<IGanttBar>& bar) { return bar->get_State().Contains(GanttbarState_IsMileStone); }
};

TEST_F(GanttChartBarsTest, BarsFromTheTaskTemplateAsATable) {
  TaskTemplate();
  // Start and Stop are days of January 2010, with 0 standing for a null date. Bars is the count
  // expected on the row.
  struct Case {
    int32_t Start, Stop;
    int32_t Bars;
    bool Milestone;
  };
  const std::vector<Case> cases = {
      {4, 8, 1, false},  // an ordinary bar
      {4, 4, 1, true},   // start equal to stop
      {8, 4, 1, true},   // stop before start
      {4, 0, 0, false},  // a null stop
      {0, 8, 0, false},  // a null start
  };
  // Tasks are added in table order, so row i belongs to case i and its name is T followed by i.
  for (const Case& c : cases) AddTask(c.Start, c.Stop);
  MakeChart();
  Paint();
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    Ref<IGanttbarList> bars = BarsOf(static_cast<int32_t>(i));
    ASSERT_EQ(bars->Count(), cases[i].Bars);
    if (bars->Count() == 0) continue;
    Ref<IGanttBar> bar = bars->get_Item_bar(0);
    EXPECT_EQ(IsMilestone(bar), cases[i].Milestone);
    // The bar keeps the task's own start even when the stop comes first: the case 8 to 4 gives a
    // milestone on 8 January, not on the 4th.
    EXPECT_EQ(bar->get_Start(), At(2010, 1, cases[i].Start));
    // The name is built from a single digit, so this check holds for at most ten cases.
    EXPECT_EQ(bar->get_Caption(), CString(std::u16string(u"T" + std::u16string(1, char16_t(u'0' + i))).c_str()));
    EXPECT_TRUE(bar->get_Style());
  }
}

// Four templates see the same task and only the last may yield a bar. The single count therefore
// rules out the other three, and the template name confirms which one is left.
TEST_F(GanttChartBarsTest, TemplatesThatMakeNoBarOrAMilestone) {
  Ref<IGanttbarTemplate> invisible = AddTemplate(u"Invisible", u"taskbar");
  invisible->set_Visible(false);
  AddTemplate(u"Hidden", u"hiddenbar");
  // No image class or style: no milestone.
  Ref<IGanttbarTemplate> noImage = AddTemplate(u"NoImage", u"taskbar");
  // With no stop field there is only a start date, so a milestone is the only bar possible, and
  // this template has no image for one.
  noImage->set_StopField(CString());
  Ref<IGanttbarTemplate> startOnly = AddTemplate(u"StartOnly", u"taskbar");
  startOnly->set_StopField(CString());
  startOnly->get_MilestoneImage()->set_CssClass(CString(u"milestone"));
  AddTask(4, 8);
  Model->Set(u"T0", u"Name", CObject::DBNullValue());
  MakeChart();
  Paint();
  Ref<IGanttbarList> bars = BarsOf(0);
  ASSERT_EQ(bars->Count(), 1);
  Ref<IGanttBar> bar = bars->get_Item_bar(0);
  EXPECT_EQ(bar->get_Template()->get_Name(), CString(u"StartOnly"));
  EXPECT_TRUE(IsMilestone(bar));
  EXPECT_EQ(bar->get_Start(), At(2010, 1, 4));
  EXPECT_TRUE(CString::IsNullOrEmpty(bar->get_Caption()));
}

TEST_F(GanttChartBarsTest, ProgressBarsAsATable) {
  Ref<IGanttbarTemplate> task = TaskTemplate();
  task->set_Progressbar(CString(u"Progress"));
  Ref<IGanttbarTemplate> progress = AddTemplate(u"Progress", u"progress");
  progress->set_StopField(CString(u"Progress"));
  progress->set_Visible(false);  // made only as the task's progress
  // The task runs from 1 to 11 January, ten days. The whole number 50 is a percentage and ends on
  // the 6th; 150 is cut off at the task's stop; 0.25 is a fraction, two and a half days, ending at
  // noon on the 3rd; a date is taken as the end itself.
  struct Case {
    CObject Value;
    CDateTime End;
  };
  const std::vector<Case> cases = {
      {CObject(50), At(2010, 1, 6)},
      {CObject(150), At(2010, 1, 11)},
      {CObject(0.25), At(2010, 1, 3, 12)},
      {At(2010, 1, 4).ToCObject(), At(2010, 1, 4)},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    Ref<IDataRow> row = AddTask(1, 11);
    // The row's data, turned into a string, is the key under which the model stores the value.
    Model->Set(row->get_Data().ToString().ToNativeString().c_str(), u"Progress", cases[i].Value);
  }
  MakeChart();
  Paint();
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    Ref<IGanttbarList> bars = BarsOf(static_cast<int32_t>(i));
    // The task bar comes first and its progress part second. The part names the task bar as its
    // parent and needs a z-index at least one higher, so that it is not covered.
    ASSERT_EQ(bars->Count(), 2);
    Ref<IGanttBar> bar = bars->get_Item_bar(0);
    Ref<IGanttBar> part = bars->get_Item_bar(1);
    ASSERT_EQ(part->get_Template()->get_Name(), CString(u"Progress"));
    EXPECT_EQ(part->get_Start(), At(2010, 1, 1));
    EXPECT_EQ(part->get_Stop(), cases[i].End);
    EXPECT_EQ(part->get_Parent(), bar.get());
    EXPECT_GE(part->get_Style()->get_ZIndex(), bar->get_Style()->get_ZIndex() + 1);
  }
}

// Copies Show into the event's answer and, on request, marks the bar active while it is being
// loaded. Calls tells a refused bar from an event that was never raised.
struct LoadedHandler {
  bool Show = true;
  bool Activate = false;
  int Calls = 0;
  void Loaded(TObject*, BarLoadedEventArgs* e) {
    ++Calls;
    e->SetShow(Show);
    if (Activate) e->Bar()->set_State(GanttbarStateFlags{GanttbarState_Active});
  }
};

TEST_F(GanttChartBarsTest, TheBarLoadedAnswerKeepsABarOffTheRowOrSelectsIt) {
  TaskTemplate();
  AddTask(4, 8);
  AddTask(5, 9);
  LoadedHandler handler;
  handler.Show = false;
  // The chart has to exist before the handler can be attached, and the handler before the first
  // paint, or that paint would load the bars without asking it.
  EnsureChart();
  Chart->set_BarLoaded(BarLoadedEvent::Of<&LoadedHandler::Loaded>(&handler));
  MakeChart();
  Paint();
  EXPECT_EQ(BarsOf(0)->Count(), 0);
  EXPECT_GT(handler.Calls, 0);

  handler.Show = true;
  handler.Activate = true;
  // The handler's new answers count only when bars are loaded again, and this state makes the next
  // Paint do so.
  Chart->AddState(GanttStates{GanttState_DataChanged});
  Paint();
  ASSERT_EQ(BarsOf(1)->Count(), 1);
  // The active state set inside the handler has to end up in the chart's selection, not just on
  // the bar.
  EXPECT_TRUE(Chart->get_SelectedBars()->Contains(BarsOf(1)->get_Item(0)));
}

TEST_F(GanttChartBarsTest, ACollapsedSummaryRepeatsItsLeafChildrensBars) {
  Ref<IGanttbarTemplate> task = TaskTemplate();
  task->set_BarRepeat(BarRepeatFlags{BarRepeat_OnCollapsedParent});
  AddTask(1, 10);             // T0, the summary
  AddTask(2, 4, u"T0");       // T1
  AddTask(5, 7, u"T0");       // T2
  MakeChart();
  Paint();
  ASSERT_EQ(Chart->get_View()->Count(), 1);  // collapsed
  Ref<IGanttbarList> bars = BarsOf(0);
  // The summary's own bar plus one repeat for each of T1 and T2.
  ASSERT_EQ(bars->Count(), 3);
  int repeats = 0;
  for (int32_t i = 0; i < bars->Count(); ++i) {
    Ref<IGanttBar> bar = bars->get_Item_bar(i);
    if (!bar->IsRepeat()) continue;
    ++repeats;
    // The sheet's #00ffff with full alpha. The cast makes the comparison unsigned, since an opaque
    // colour has its top bit set.
    EXPECT_EQ(static_cast<uint32_t>(bar->get_Style()->get_Background()->get_CColor().ToArgb()), 0xFF00FFFFu);
  }
  EXPECT_EQ(repeats, 2);

  // Once expanded, the children have rows of their own, and the template repeats on collapsed
  // parents only, so the summary keeps just its own bar.
  Row(0)->set_IsExpanded(true);
  Paint();
  EXPECT_EQ(Chart->get_View()->Count(), 3);
  EXPECT_EQ(BarsOf(0)->Count(), 1);

  task->set_BarRepeat(BarRepeatFlags{BarRepeat_OnCollapsedParent, BarRepeat_OnExpandedParent});
  // Changing the template's flags is followed by a data change so that the bars are built anew;
  // the row then holds three again although it is still expanded.
  Chart->AddState(GanttStates{GanttState_DataChanged});
  Paint();
  EXPECT_EQ(BarsOf(0)->Count(), 3);
}

// --- layout ---

class GanttChartLayoutTest : public GanttChartFixture {
 protected:
  void SetUp() override {
    GanttChartFixture::SetUp();
    // The extra date columns let one task feed three templates, which puts several bars on a
    // single row.
    for (const char16_t* field : {u"S2", u"E2", u"S3", u"E3"}) Model->AddPropertyColumn(field);
    // Replaces the base sheet, so every inset and height in the expected numbers comes from these
    // rules. They add 2 above the lanes and 4 below.
    SheetText =
        u"ganttrow { min-height: 10px; padding-top: 2px; padding-bottom: 3px; border-bottom: 1px solid #000000; }"
        u".lane { top: 0px; height: 10px; background-color: #0000ff; }"
        u".upper { top: 0px; height: 10px; z-index: 5; background-color: #ff0000; }"
        u".measured { top: 4px; height: 10px; padding: 1px; }";
  }
  // Three bars on one row: [1-5 Jan], [3-4 Jan], [5-8 Jan]; the second of class second.
  void ThreeBars(const char16_t* second = u"lane") {
    AddTemplate(u"A", u"lane");
    Ref<IGanttbarTemplate> b = AddTemplate(u"B", second);
    b->set_StartField(CString(u"S2"));
    b->set_StopField(CString(u"E2"));
    Ref<IGanttbarTemplate> c = AddTemplate(u"C", u"lane");
    c->set_StartField(CString(u"S3"));
    c->set_StopField(CString(u"E3"));
    AddTask(1, 5);
    Model->Set(u"T0", u"S2", At(2010, 1, 3).ToCObject());
    Model->Set(u"T0", u"E2", At(2010, 1, 4).ToCObject());
    Model->Set(u"T0", u"S3", At(2010, 1, 5).ToCObject());
    Model->Set(u"T0", u"E3", At(2010, 1, 8).ToCObject());
    MakeChart();
    Paint();
  }
  // Finds a bar by its template's name, so the tests don't depend on the order of bars in the row;
  // null when the row has none.
  Ref<IGanttBar> BarOf(const char16_t* templateName) {
    Ref<IGanttbarList> bars = Row(0)->get_Bars();
    for (int32_t i = 0; i < bars->Count(); ++i)
      if (bars->get_Item_bar(i)->get_Template()->get_Name() == CString(templateName)) return bars->get_Item_bar(i);
    return nullptr;
  }
  // Heights is keyed by the underlying data row, hence the step through the row view. Comparing it
  // with the row's own height shows that both hold the same result.
  int32_t HeightInCollection() {
    return Heights->get_RowHeight(CObject(Query<IDataRowView>(Row(0)->get_DataRow())->get_Row()));
  }
};

TEST_F(GanttChartLayoutTest, OverlappingBarsGoToSeparateLanesAndTheRowGrows) {
  // B lies within A and moves to the second lane, at 2 + 10 = 12. C starts on the day A stops;
  // touching is not overlapping, so it goes back to the first lane.
  ThreeBars();
  // Top inset 2 (padding), bottom inset 3 + 1 (padding and border); lanes of 10.
  EXPECT_EQ(BarOf(u"A")->get_BarRectangle().Y(), 2);
  EXPECT_EQ(BarOf(u"B")->get_BarRectangle().Y(), 12);
  EXPECT_EQ(BarOf(u"C")->get_BarRectangle().Y(), 2);
  EXPECT_EQ(Row(0)->get_Height(), 2 + 10 + 10 + 4);
  EXPECT_EQ(HeightInCollection(), 26);
}

TEST_F(GanttChartLayoutTest, ABarOfAnotherZIndexOpensLanesOfItsOwnLayer) {
  ThreeBars(u"upper");
  // B's z-index of 5 differs from A's, so their overlap in time doesn't count and B starts at the
  // top again. One lane is enough: 16 instead of 26.
  EXPECT_EQ(BarOf(u"B")->get_BarRectangle().Y(), 2);
  EXPECT_EQ(Row(0)->get_Height(), 2 + 10 + 4);
}

TEST_F(GanttChartLayoutTest, AFixedRowHeightIsKeptAndItsBarsAreMeasuredWithIt) {
  SheetText += u"ganttrow { height: 15px; }";
  ThreeBars();
  // The lanes would need 26, but the fixed height wins. B still gets its second lane at 12,
  // although its bottom at 22 lies beyond the row.
  EXPECT_EQ(Row(0)->get_Height(), 15);
  EXPECT_EQ(BarOf(u"B")->get_BarRectangle().Y(), 12);
}

TEST_F(GanttChartLayoutTest, AMaximumHeightCapsTheGrowth) {
  SheetText += u"ganttrow { max-height: 20px; }";
  ThreeBars();
  EXPECT_EQ(Row(0)->get_Height(), 20);
  EXPECT_EQ(HeightInCollection(), 20);
}

TEST_F(GanttChartLayoutTest, AMilestoneNeverBlocksALane) {
  Ref<IGanttbarTemplate> milestone = AddTemplate(u"M", u"lane");
  milestone->set_StopField(CString());
  // An inline style is enough to make the template a milestone one, even though it names no image.
  milestone->get_MilestoneImage()->set_CssStyle(CString(u"image: none;"));
  Ref<IGanttbarTemplate> bar = AddTemplate(u"A", u"lane");
  AddTask(1, 5);
  MakeChart();
  Paint();
  // M starts on the same day as A and its template comes first, so if it took up the lane, A would
  // be pushed down to 12.
  EXPECT_EQ(BarOf(u"A")->get_BarRectangle().Y(), 2);
}

TEST_F(GanttChartLayoutTest, MeasureBarPlacesBodyClickRectangleAndShadow) {
  AddTemplate(u"A", u"measured");
  AddTask(2, 6);
  MakeChart();
  Paint();
  Ref<IGanttBar> bar = BarOf(u"A");
  const int32_t x1 = Chart->ContentX(At(2010, 1, 2));
  const int32_t x2 = Chart->ContentX(At(2010, 1, 6));
  Chart->MeasureBar(bar, 20);
  // The padding of 1 shrinks the body on every side: top 4 becomes 5 and height 10 becomes 8. The
  // click rectangle reaches two pixels past the body at either end but is no taller.
  EXPECT_EQ(bar->get_BarRectangle(), CRectangle::Create(x1 + 1, 5, x2 - x1 - 2, 8));
  EXPECT_EQ(bar->get_ClickRect(), CRectangle::Create(x1 - 1, 5, x2 - x1 + 2, 8));
  EXPECT_EQ(bar->get_ShadowBoundary(), bar->get_BarRectangle());

  bar->get_Style()->get_Shadow()->set_CColor(CColor::FromArgb(0x80000000u));
  bar->get_Style()->get_Shadow()->set_OffsetX(3);
  bar->get_Style()->get_Shadow()->set_OffsetY(2);
  Chart->MeasureBar(bar, 20);
  // The boundary is the union of the body and its copy moved by 3 and 2: the right edge goes from
  // x2 - 1 to x2 + 2, and the height from 8 to 10.
  EXPECT_EQ(bar->get_ShadowBoundary(), CRectangle::Create(x1 + 1, 5, x2 - x1 + 1, 10));

  // A shadow reaching above the row moves the whole bar down.
  bar->get_Style()->get_Shadow()->set_OffsetY(-7);
  Chart->MeasureBar(bar, 20);
  // The shadow would start at 5 - 7 = -2, so everything moves down by 2: the shadow to 0 and the
  // body to 7.
  EXPECT_EQ(bar->get_ShadowBoundary().Y(), 0);
  EXPECT_EQ(bar->get_BarRectangle().Y(), 7);
}


// --- the program's sheet ---

class GanttChartShippedSheetTest : public GanttChartBarsTest {
 protected:
  void SetUp() override {
    GanttChartBarsTest::SetUp();
    // Assigned, not appended, so the rules added by the parent SetUp are dropped and only the
    // program's sheet is tested.
    SheetText = std::u16string(ApplicationStyleSheetText().View());
  }
};

TEST_F(GanttChartShippedSheetTest, TheProgramsSheetStylesTheFourTemplates) {
  Ref<IGanttbarTemplateList> templates = ProjectWindowTemplates();
  EnsureChart();
  for (int32_t i = 0; i < templates->Count(); ++i) Chart->get_Templates()->Add(templates->get_Item(i));
  // Set before the first paint, so the leaf bars already repeat on the collapsed summary. The
  // style check at the end uses this same template.
  Chart->get_Templates()->get_Item_template(2)->set_BarRepeat(BarRepeatFlags{BarRepeat_OnCollapsedParent});
  AddTask(1, 10);         // T0, a collapsed summary
  AddTask(2, 4, u"T0");   // T1
  AddTask(5, 5, u"T0");   // T2, a milestone
  MakeChart();
  Paint();
  Ref<IGanttbarList> bars = Row(0)->get_Bars();
  int summaries = 0, repeats = 0, milestones = 0;
  for (int32_t i = 0; i < bars->Count(); ++i) {
    Ref<IGanttBar> bar = bars->get_Item_bar(i);
    const CString name = bar->get_Template()->get_Name();
    if (name == CString(u"Summary bar")) {
      ++summaries;
      EXPECT_TRUE(bar->get_StartImage() && bar->get_StartImage()->LoadImage());
    }
    if (bar->IsRepeat()) ++repeats;
    // The counts overlap: T2 starts and stops on the same day, so its repeat is counted as a
    // milestone too.
    if (bar->get_State().Contains(GanttbarState_IsMileStone)) {
      ++milestones;
      EXPECT_FALSE(bar->get_StartImageRect().IsEmpty());
    }
  }
  // The summary's own task bar is hidden; its leaf children repeat on it.
  EXPECT_EQ(summaries, 1);
  EXPECT_EQ(repeats, 2);
  EXPECT_EQ(milestones, 1);
  // Asks for the style by row and template, with no bar given, and expects it to carry both hover
  // and active variants.
  Ref<IStyle> taskStyle = Chart->GetBarStyle(nullptr, Query<IDataRowView>(Row(0)->get_DataRow())->get_Row(), false,
                                             Chart->get_Templates()->get_Item_template(2));
  ASSERT_TRUE(taskStyle);
  EXPECT_TRUE(taskStyle->get_Hover());
  EXPECT_TRUE(taskStyle->get_Active());
}

}  // namespace
}  // namespace zelqo
