// The Gantt view: its rows, the bar dates from the scheduler's make span, the inline styles
// and the tool tip.
#include "app/windows/resourceload/cells/TGanttCell.h"

#include <gtest/gtest.h>

#include <string>

#include "app/windows/resourceload/cells/testing/CellFixture.h"
#include "css/TStyleSelector.h"
#include "css/TStyleSelectorList.h"
#include "data/TVirtualDatasetDataModel.h"
#include "framework/collections/generic/CDictionary.h"
#include "remote/extenders/ExtenderInterfaces.h"

namespace zelqo {
namespace {

using testing::CellFixture;
using testing::Mar;

// Tasks A, B and C of P1 (released) in the profile, in that order; A and B have make spans.
class GanttCell : public CellFixture {
 protected:
  // The make spans of A and B differ from the tasks' own dates, so a test can tell which source a
  // value came from. C has none on purpose and stands for the fallback. The view has to be chosen
  // before AddCell, since the host is asked for it when the cell is built.
  void SetUp() override {
    CellFixture::SetUp();
    Host.View = ResourceLoadView::GanttChart;
    A = NewTask(P1, 1, u"A", Mar(10, 8), Mar(10, 16));
    B = NewTask(P1, 2, u"B", Mar(11, 8), Mar(11, 16));
    C = NewTask(P1, 3, u"C", Mar(12, 8), Mar(12, 16));
    SetMakeSpan(A, Mar(10, 10), Mar(11, 9));
    SetMakeSpan(B, Mar(11, 10), Mar(12, 9));
    Profile = NewProfile({{A, Mar(10), Mar(11), 0.5}, {B, Mar(11), Mar(12), 0.5}, {C, Mar(12), Mar(13), 0.5}});
  }

  // Processing the events lets pending layout work run, so the chart has its size before a test
  // grabs it or asks for a point. The result is null if the cell was built with another view.
  TGanttCell* AddCell() {
    QWidget* cell = Cells->AddProfileCell(AddStatistics(Profile), 0);
    QApplication::processEvents();
    return dynamic_cast<TGanttCell*>(cell->findChild<QWidget*>(QStringLiteral("GanttChart")));
  }
  Ref<IDataModel> Model(TGanttCell* cell) { return cell->Dataset()->DataModel(); }
  // Reads through the data model by column name, which leads to GanttFieldValue. The row is looked
  // up by the task object, so this also relies on tasks being wrapped as keys in the same way as
  // in the cell.
  CObject Value(TGanttCell* cell, const char16_t* column, const Ref<ITask>& task) {
    Ref<IDataModel> model = Model(cell);
    Ref<IDataRow> row = model->get_Rows()->get_Row(model->IndexOf(CObject(task)));
    return model->GetFieldValue(model->get_Columns()->FindColumn(CString(column)).get(), row.get());
  }

  Ref<ITask> A, B, C;
  Ref<ICCRProfile> Profile;
};

TEST_F(GanttCell, TheRowsAreTheProfileThenItsTasksInReverseOrder) {
  TGanttCell* cell = AddCell();
  ASSERT_NE(cell, nullptr);
  Ref<IRowList> rows = Model(cell)->get_Rows();
  ASSERT_EQ(rows->Count(), 4);
  // Both sides are compared as IBaseInterface pointers, because pointers to different interfaces
  // of one object need not be equal.
  EXPECT_EQ(rows->get_Row(0)->get_Data().ToInterface().get(), static_cast<IBaseInterface*>(Profile.get()));
  EXPECT_EQ(rows->get_Row(0)->get_Level(), 0);
  const Ref<ITask> expected[] = {C, B, A};
  // Starts at 1, since row 0 is the profile.
  for (int32_t i = 1; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Query<ITask>(rows->get_Row(i)->get_Data().ToInterface()), expected[i - 1]);
    EXPECT_EQ(rows->get_Row(i)->get_Level(), 1);
  }
}

TEST_F(GanttCell, ATaskListedTwiceGetsOneRow) {
  Profile = NewProfile({{A, Mar(10), Mar(11), 0.5}, {A, Mar(12), Mar(13), 0.5}, {B, Mar(11), Mar(12), 0.5}});
  TGanttCell* cell = AddCell();
  // The profile, A and B make three rows; a fourth would mean that A's second load had produced
  // its own.
  EXPECT_EQ(Model(cell)->get_Rows()->Count(), 3);
}

// Only first places count: CCBAAB reduces to C, B, A and is shown reversed as ABC, while ABACB
// reduces to A, B, C and is shown as CBA.
TEST_F(GanttCell, ATaskListedAgainStandsByItsFirstPlaceInTheList) {
  const struct {
    const char* Listed;
    const char* Rows;
  } cases[] = {
      {"ABA", "BA"}, {"BAB", "AB"}, {"ABACB", "CBA"}, {"CCBAAB", "ABC"}, {"AAA", "A"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Listed);
    const Ref<ITask> tasks[] = {A, B, C};
    std::vector<Load> loads;
    // A day each, all within the horizon (10 to 17 March).
    for (int day = 0; c.Listed[day]; ++day)
      loads.push_back({tasks[c.Listed[day] - 'A'], Mar(10 + day), Mar(11 + day), 0.5});
    Profile = NewProfile(loads);
    // Every case adds another cell to the same box; AddCell searches only inside the one just
    // built, so earlier cells do not interfere.
    TGanttCell* cell = AddCell();
    ASSERT_NE(cell, nullptr);
    Ref<IRowList> rows = Model(cell)->get_Rows();
    std::string shown;
    // Turns the rows back into letters, leaving out the profile row, so that a failure prints the
    // order actually shown.
    for (int32_t i = 1; i < rows->Count(); ++i) {
      Ref<ITask> task = Query<ITask>(rows->get_Row(i)->get_Data().ToInterface());
      for (int k = 0; k < 3; ++k)
        if (task == tasks[k]) shown += static_cast<char>('A' + k);
      EXPECT_EQ(rows->get_Row(i)->get_Level(), 1);
    }
    EXPECT_EQ(shown, c.Rows);
  }
}

TEST_F(GanttCell, BarDatesComeFromTheMakeSpanOfScheduledTasks) {
  TGanttCell* cell = AddCell();
  EXPECT_EQ(Value(cell, u"Start", A).ToTicks(System_DateTime), Mar(10, 10).Ticks());
  EXPECT_EQ(Value(cell, u"Stop", A).ToTicks(System_DateTime), Mar(11, 9).Ticks());
  EXPECT_EQ(Value(cell, u"Start", C).ToTicks(System_DateTime), Mar(12, 8).Ticks()) << "nothing held for C: its own dates";
  EXPECT_EQ(Value(cell, u"Stop", C).ToTicks(System_DateTime), Mar(12, 16).Ticks());
  EXPECT_EQ(Value(cell, u"Description", A).ToString(),
            TResourceLoadCells::GetTaskDescription(A, Scheduler, TaskShow(0)));
  // The status is set on the project and the task's schedule status follows. The same cell is read
  // again without being rebuilt, which shows that the dates are worked out at each read.
  P1->set_Status(StatusCode::Scheduling);
  EXPECT_EQ(Value(cell, u"Start", A).ToTicks(System_DateTime), Mar(10, 8).Ticks()) << "a scheduling task keeps its own dates";
}

TEST_F(GanttCell, TheLoadedBarsTakeTheMakeSpan) {
  TGanttCell* cell = AddCell();
  // Grabbing renders the chart, which makes it load its rows and bars; the picture itself is not
  // used.
  cell->Chart()->grab();
  // Row 0 of the view is the collapsed profile, the one visible row.
  Ref<IGanttRow> row = cell->Chart()->get_View()->GetRow(0);
  ASSERT_TRUE(row);
  Ref<IGanttbarList> bars = row->get_Bars();
  ASSERT_TRUE(bars);
  std::vector<std::pair<CDateTime, CDateTime>> dates;
  for (int32_t i = 0; i < bars->Count(); ++i) {
    Ref<IGanttBar> bar = bars->get_Item_bar(i);
    dates.emplace_back(bar->get_Start(), bar->get_Stop());
  }
  // The tasks' bars repeat on the collapsed profile row.
  EXPECT_NE(std::find(dates.begin(), dates.end(), std::make_pair(Mar(10, 10), Mar(11, 9))), dates.end());
  // C has no make span, so its bar must keep the task's own dates.
  EXPECT_NE(std::find(dates.begin(), dates.end(), std::make_pair(Mar(12, 8), Mar(12, 16))), dates.end());
  EXPECT_EQ(row->get_Height(), 120);
}

TEST_F(GanttCell, RowsHaveNoBorderAndAStartedTasksBarARedOne) {
  TGanttCell* cell = AddCell();
  // Calls the handler directly with a path of two selectors, the chart and the element under test.
  // A style that was never set comes back null and is turned into an empty string, so that "no
  // override" can be compared like any other result.
  const auto styleOf = [&](const char16_t* element, const CObject& source) {
    Ref<TStyleSelectorList> chain = MakeRef<TStyleSelectorList>();
    chain->Add(CObject::FromInterface(MakeRef<TStyleSelector>(CString(u"gantt"), CString(), CString(), CString(), CObject())));
    Ref<TStyleSelector> last = MakeRef<TStyleSelector>(CString(element), CString(), CString(), CString(), source);
    chain->Add(CObject::FromInterface(last));
    LoadStyleEventArgs args(chain, source);
    cell->GanttDataModel_LoadStyle(nullptr, &args);
    const CString inlineStyle = last->get_StyleOverride();
    return inlineStyle.IsNull() ? std::string() : inlineStyle.ToUtf8();
  };
  EXPECT_EQ(styleOf(u"ganttrow", CObject()), "border: none; height: 120px");
  Ref<IDataModel> model = Model(cell);
  // Builds the same kind of source that the handler expects for a bar: a pair of data row and
  // template.
  const auto barOf = [&](const Ref<ITask>& task) {
    Ref<IDataRow> row = model->get_Rows()->get_Row(model->IndexOf(CObject(task)));
    return CObject(Ref<IBaseInterface>(MakeRef<CKeyValuePair<Ref<IDataRow>, Ref<IGanttbarTemplate>>>(
        row, cell->Chart()->get_Templates()->get_Item_template(0))));
  };
  EXPECT_EQ(styleOf(u"ganttbar", barOf(A)), "");
  // A is released and has just given an empty style, so the status of B is what makes the
  // difference.
  B->set_Status(StatusCode::Started);
  EXPECT_EQ(styleOf(u"ganttbar", barOf(B)), "border: 1px solid Red;");
}

// The pointers must differ while the properties agree: the cell works on a clone, not on the
// shared template.
TEST_F(GanttCell, TheChartCopiesTheTemplateBarAndMarker) {
  TGanttCell* cell = AddCell();
  ASSERT_EQ(cell->Chart()->get_Templates()->Count(), 1);
  Ref<IGanttbarTemplate> bar = cell->Chart()->get_Templates()->get_Item_template(0);
  EXPECT_NE(bar.get(), Cells->templateGanttControl()->get_Templates()->get_Item_template(0).get()) << "a copy";
  EXPECT_EQ(bar->get_Name(), CString(u"Taskbar"));
  EXPECT_EQ(bar->get_Css()->get_CssClass(), CString(u"panelbar"));
  EXPECT_EQ(bar->get_StartField(), CString(u"Start"));
  EXPECT_EQ(bar->get_StopField(), CString(u"Stop"));
  EXPECT_EQ(bar->get_CaptionField(), CString(u"Description"));
  // This setting is what makes the tasks' bars appear on the collapsed profile row.
  EXPECT_TRUE(bar->get_BarRepeat().Contains(BarRepeat_OnCollapsedParent));
  ASSERT_EQ(cell->Chart()->get_Markers()->get_Items()->Count(), 1);
  EXPECT_EQ(cell->Chart()->get_Markers()->get_Items()->get_Item_marker(0)->get_Css()->get_CssStyle(),
            CString(u"pen-color: green;"));
  EXPECT_EQ(cell->Chart()->get_Markers()->get_CurrentTimeMarker(), 0);
}

// Where a bar is painted on the profile's row, the tool tip is its task's text with the
// scheduled dates and the comments. The bars are opaque green here, so the test finds them
// in the picture as the user does.
TEST_F(GanttCell, OverABarTheToolTipIsItsTasksTextWithScheduledDatesAndComments) {
  const std::u16string sheet =
      std::u16string(DefaultSheet) + u".panelbar { top: 6px; height: 16px; background-color: #00FF00; }";
  // Has to come before AddCell, because the cell takes the style sheet when it is constructed.
  UseSheet(sheet.c_str());
  Query<IExtendedTask>(A)->set_Comments(CString(u"check tooling"));
  TGanttCell* cell = AddCell();
  const QImage picture = cell->Chart()->grab().toImage();
  // Noon of 03-10 lies inside A's make span only.
  const int x = Timebar->DateTime2X(Mar(10, 12));
  // Scans the pixel column downwards; the first green pixel is the top of the bar, and -1 remains
  // if none is found.
  int y = -1;
  for (int row = 0; row < picture.height() && y < 0; ++row)
    if (picture.pixelColor(x, row) == QColor(0, 255, 0)) y = row;
  ASSERT_GE(y, 0) << "no bar painted at x " << x;
  const CString expected =
      TResourceLoadCells::GetTaskDescription(A, Scheduler, TaskShow(TaskShow::ScheduledDates | TaskShow::Comments));
  // Makes sure the expected text really holds the comment; otherwise the comparison below could
  // succeed with the comment lacking on both sides.
  ASSERT_NE(expected.ToUtf8().find("check tooling"), std::string::npos);
  // The bar is 16 pixels high, so offsets 1 and 8 lie just below its top edge and near its middle.
  for (const int dy : {1, 8}) {
    SCOPED_TRACE(dy);
    EXPECT_EQ(cell->ToolTipAt(x, y + dy).ToUtf8(), expected.ToUtf8());
  }
}

TEST_F(GanttCell, AwayFromTheBarsTheToolTipIsTheDate) {
  TGanttCell* cell = AddCell();
  // The last bar, C's, ends on 12 March at 16:00, so nothing is painted at noon on the 15th and
  // the position is turned back into a date.
  const int x = Timebar->DateTime2X(Mar(15, 12));
  EXPECT_EQ(cell->ToolTipAt(x, 60).ToUtf8(), "Monday, March 15, 2010 12:00");
}

}  // namespace
}  // namespace zelqo
