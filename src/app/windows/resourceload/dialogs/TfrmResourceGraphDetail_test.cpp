// The graph-detail dialog: the texts of its three panes, the navigation to the predecessors
// and successors, CCR task lists, and the window's cells opening it.
#include "app/windows/resourceload/dialogs/TfrmResourceGraphDetail.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QSplitter>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "app/windows/resourceload/cells/testing/CellFixture.h"
#include "forms/services/ModalRunner.h"
#include "framework/collections/CArrayList.h"
#include "grid/TTreeControl.h"
#include "grid/TreeIntf.h"
#include "projectmodel/DependencyInterfaces.h"
#include "projectmodel/RequirementInterfaces.h"
#include "projectmodel/S95Interfaces.h"
#include "projectmodel/TTaskList.h"
#include "scheduler/ccr/TCCRTask.h"
#include "scheduler/ccr/TProfileStatistics.h"

namespace zelqo {
namespace {

using testing::CellFixture;
using testing::Mar;

// CTimeSpan is built from ticks, so the requirement durations below are written as multiples of
// these two: 2 * Hour + 30 * Minute comes out as "2H 30M".
constexpr int64_t Hour = CTimeSpan::TicksPerHour;
constexpr int64_t Minute = CTimeSpan::TicksPerMinute;

// Tests create tasks in P1, tie them together with Link, bind a list with Show and read the panes
// back with TextAt and Names. Links are added before Show, so the side panes already have their
// dependencies when the first row becomes current.
class GraphDetail : public CellFixture {
 protected:
  // The base runs first because it supplies Window, the dialog's owner. The dialog is shown here
  // because the runner that Show installs returns at once and never displays it, while the tests
  // need a visible window to paint, measure and click.
  void SetUp() override {
    CellFixture::SetUp();
    Detail = std::make_unique<TfrmResourceGraphDetail>(Window.get());
    Detail->show();
  }
  // Reverse order of SetUp: the dialog goes while its owner window still belongs to a live
  // fixture.
  void TearDown() override {
    Detail.reset();
    CellFixture::TearDown();
  }

  // Each dependency gets the next ID, starting at 1, and is stored in P1's list alone. Its two
  // keys are the tasks themselves rather than their IDs, one of the two forms EndTask accepts.
  void Link(const Ref<ITask>& predecessor, const Ref<ITask>& successor) {
    P1->get_Dependencies()->Add(Factory::Instance()->CreateTaskDependency(
        CObject(++LinkID), CObject(predecessor), CObject(successor), DependencyType(), CTimeSpan()));
  }
  // Keeps the order of the braces, so a task's position there is its row in the task pane, which
  // set_Current(1) and TextAt rely on.
  Ref<IList> ListOf(std::initializer_list<Ref<ITask>> tasks) {
    Ref<TTaskList> list = MakeRef<TTaskList>();
    for (const Ref<ITask>& task : tasks) list->Add(CObject(task));
    return Query<IList>(list);
  }
  // Binds the tasks as Execute does, without the modal loop.
  void Show(const Ref<IList>& tasks) {
    // The stub ends the modal run immediately, so Execute returns with the lists bound and the
    // test can go on working with the open dialog. The runner that was there before is put back
    // afterwards.
    ModalRunner previous = SetModalRunner([](QDialog&) { return int(QDialog::Rejected); });
    Detail->Execute(Scheduler, tasks);
    SetModalRunner(previous);
  }
  // The text a grid shows in a cell.
  static CString TextAt(TTreeControl* grid, int32_t row, int32_t column) {
    // Painting comes first, so that the row and its cell contents are read as the grid has drawn
    // them.
    grid->grab();
    Ref<ITreeCell> cell = grid->get_View()->get_Row(row)->get_Cells()->get_Item_cell(column);
    Ref<ICellData> data = Query<ICellData>(cell->get_Content()->get_Item_content(0));
    // A cell without data gives a text of its own, so a failed comparison tells it apart from a
    // cell that is merely empty.
    return data ? data->get_DisplayText() : CString(u"<no data>");
  }
  // The names of the tasks a grid lists: of the side panes, those at the dependencies' far ends.
  std::string Names(TTreeControl* grid) {
    std::string names;
    Ref<IList> list = grid->get_DataList();
    for (int32_t i = 0; list && i < list->Count(); ++i) {
      // Items of the task pane resolve here. A side pane holds dependencies, for which TaskOf
      // gives null, and the next step replaces that with the task at the far end: for the link P
      // to T, the predecessors pane yields P and the successors pane T.
      Ref<ITask> task = TfrmResourceGraphDetail::TaskOf(list->get_Item(i));
      if (Ref<ITaskDependency> d = Query<ITaskDependency>(list->get_Item(i).ToInterface()))
        task = TfrmResourceGraphDetail::EndTask(d, grid == Detail->Predecessors, P1);
      // Each name is followed by a space, hence expected values such as "S1 S2 ". An item that
      // leads to no task shows as "?", and a grid without a list gives an empty string.
      names += task ? task->get_Description().ToUtf8() + " " : std::string("? ");
    }
    return names;
  }

  int64_t LinkID = 0;
  // Filled from inside the modal runner, because the dialog opened by a cell is a local of the
  // callback and is gone when the test compares the names.
  std::string Opened;
  std::unique_ptr<TfrmResourceGraphDetail> Detail;
};

TEST_F(GraphDetail, TheResourcesCellListsEachRequirementWithItsWorkingHours) {
  Ref<ITask> task = NewTask(P1, 1, u"Turn", Mar(10, 8), Mar(10, 16));
  Ref<IS95ResourceClass> lathes = Factory::Instance()->CreateS95ResourceClass(CObject(int64_t{40}));
  lathes->set_Description(CString(u"Lathes"));
  Ref<IResource> lathe = Factory::Instance()->CreateResource(CObject(int64_t{50}));
  lathe->set_Description(CString(u"Lathe 1"));
  // One requirement names only a class and the other only a resource, so both sources of the name
  // in ResourcesText are used.
  const struct {
    Ref<IS95ResourceClass> Class;
    Ref<IS95Resource> Resource;
    int64_t Duration;
  } requirements[] = {{lathes, nullptr, 8 * Hour}, {nullptr, Query<IS95Resource>(lathe), 2 * Hour + 30 * Minute}};
  int64_t id = 0;
  for (const auto& r : requirements) {
    Ref<IS95ResourceRequirement> requirement = Query<IS95ResourceRequirement>(
        Factory::Instance()->CreateS95ResourceRequirement(CObject(++id), CObject(task), r.Class, r.Resource));
    requirement->set_Duration(CTimeSpan(r.Duration));
    Query<ISortedResourceRequirementList>(P1->get_ResourceRequirements())->Add(Ref<IResourceRequirement>(requirement));
  }
  // Requirements are added to the project's list but read through the task. Stopping here
  // separates a requirement that never reached its task from a wrongly formatted text.
  ASSERT_EQ(task->get_ResourceRequirements()->Count(), 2);
  EXPECT_EQ(TfrmResourceGraphDetail::ResourcesText(task), CString(u"Lathes (8H)\r\nLathe 1 (2H 30M)"));

  Show(ListOf({task}));
  EXPECT_EQ(TextAt(Detail->TasksView, 0, 1), CString(u"Lathes (8H)\r\nLathe 1 (2H 30M)"));
  // The task pane's description includes comments as well as scheduled dates; the side panes are
  // compared with scheduled dates alone in the next test.
  EXPECT_EQ(TextAt(Detail->TasksView, 0, 0),
            TResourceLoadCells::GetTaskDescription(task, Scheduler, TaskShow(TaskShow::ScheduledDates | TaskShow::Comments)));
  EXPECT_EQ(Detail->lblTaskDescription->text(), QStringLiteral("Turn"));
}

TEST_F(GraphDetail, TheSidePanesFollowTheCurrentTaskAndTheArrowsGoWhereTheyLead) {
  Ref<ITask> p = NewTask(P1, 1, u"P", Mar(9), Mar(10));
  Ref<ITask> t = NewTask(P1, 2, u"T", Mar(10), Mar(11));
  Ref<ITask> s1 = NewTask(P1, 3, u"S1", Mar(11), Mar(12));
  Ref<ITask> s2 = NewTask(P1, 4, u"S2", Mar(11), Mar(13));
  Link(p, t);
  Link(t, s1);
  Link(t, s2);

  Show(ListOf({p, t}));
  EXPECT_EQ(Detail->TasksView->get_Current(), 0);
  EXPECT_FALSE(Detail->acLeft->isEnabled()) << "P has no predecessors";
  EXPECT_TRUE(Detail->acRight->isEnabled());
  EXPECT_EQ(Names(Detail->Successors), "T ");
  EXPECT_EQ(TextAt(Detail->Successors, 0, 0),
            TResourceLoadCells::GetTaskDescription(t, Scheduler, TaskShow(TaskShow::ScheduledDates)));

  Detail->TasksView->set_Current(1);
  EXPECT_EQ(Detail->lblTaskDescription->text(), QStringLiteral("T"));
  EXPECT_EQ(Names(Detail->Predecessors), "P ");
  EXPECT_EQ(Names(Detail->Successors), "S1 S2 ");
  EXPECT_TRUE(Detail->acLeft->isEnabled());

  // The row chosen here must survive the step: S2 is row 1 of the successors, so after ">>" it
  // must be row 1 of the task list and the current task.
  Detail->Successors->set_Current(1);
  Detail->acRight->trigger();
  EXPECT_EQ(Names(Detail->TasksView), "S1 S2 ");
  EXPECT_EQ(Detail->TasksView->get_Current(), 1);
  EXPECT_EQ(Detail->lblTaskDescription->text(), QStringLiteral("S2"));
  EXPECT_FALSE(Detail->acRight->isEnabled()) << "S2 has no successors";

  // S2 is current and its one predecessor is T, so going back lists T alone and not the earlier
  // list of P and T.
  Detail->acLeft->trigger();
  EXPECT_EQ(Names(Detail->TasksView), "T ");
  EXPECT_EQ(Detail->TasksView->get_Current(), 0);
}

// The grids scroll only up and down: a text wider than its pane would be cut off for good.
TEST_F(GraphDetail, ATextWiderThanItsPaneWidensThePaneInsteadOfBeingCutOff) {
  Ref<ITask> p = NewTask(P1, 1, u"Cut the steel plates for the frame of the second press", Mar(9), Mar(10));
  Ref<ITask> t = NewTask(P1, 2, u"T", Mar(10), Mar(11));
  Ref<ITask> s = NewTask(P1, 3, u"Paint the frame and its stand", Mar(11), Mar(12));
  Link(p, t);
  Link(t, s);
  Show(ListOf({t}));
  // Painting and the events it queues can each change the sizes, so several rounds run before
  // anything is measured.
  for (int i = 0; i < 3; ++i) {
    Detail->grab();
    QApplication::processEvents();
  }
  // The offscreen screen is 800 pixels wide: too narrow for all three panes at their widths.
  // The task list keeps its texts whole; the side panes share what is left; nothing spills
  // over the screen.
  int columns = 0;
  Ref<ITreeLayout> layout = Detail->TasksView->get_Layout();
  for (int32_t i = 0; i < layout->get_Columns()->Count(); ++i)
    columns += layout->get_Columns()->get_Item_layoutColumn(i)->get_Width();
  // Compared with the viewport, not the whole grid, since the frame and a scroll bar take width
  // that the columns cannot use.
  EXPECT_LE(columns, Detail->TasksView->viewport()->width());
  EXPECT_GT(Detail->Splitter->sizes().at(0), 180) << "the long predecessor's pane grew";
  EXPECT_LE(Detail->frameGeometry().width(), Detail->screen()->availableGeometry().width());
}

// ">>" to a task whose successor's text is wide: the dialog grows for it, but stays on the
// screen (it moves left as far as it must), so the successors show whole and Close stays.
TEST_F(GraphDetail, GrowingForAWideSuccessorKeepsTheDialogAndItsCloseButtonOnTheScreen) {
  Ref<ITask> p = NewTask(P1, 1, u"P", Mar(9), Mar(10));
  Ref<ITask> t = NewTask(P1, 2, u"T", Mar(10), Mar(11));
  Ref<ITask> s = NewTask(P1, 3, u"Paint the frame of the second press and its stand", Mar(11), Mar(12));
  Link(p, t);
  Link(t, s);
  // A dialog narrower than its texts, near the screen's right edge.
  const QRect screen = Detail->screen()->availableGeometry();
  Detail->resize(500, 400);
  // With a width of 500 the dialog's right side lies about 20 pixels short of the screen's: on a
  // screen ending at x = 799 it spans 279 to 778. Growing by more than that forces it to move
  // left.
  Detail->move(screen.right() - 520, screen.top() + 10);
  // Only P and its successor T are shown at first; the wide text appears in the successors pane
  // once T becomes current.
  Show(ListOf({p}));
  for (int i = 0; i < 3; ++i) {
    Detail->grab();
    QApplication::processEvents();
  }
  auto* right = Detail->findChild<QToolButton*>(QStringLiteral("btnRight"));
  ASSERT_TRUE(right);
  // A disabled button ignores the click, which would otherwise surface later as a puzzling wrong
  // list.
  ASSERT_TRUE(Detail->acRight->isEnabled());
  QTest::mouseClick(right, Qt::LeftButton);
  for (int i = 0; i < 3; ++i) {
    Detail->grab();
    QApplication::processEvents();
  }
  ASSERT_EQ(Names(Detail->TasksView), "T ");
  const QRect frame = Detail->frameGeometry();
  EXPECT_GE(frame.left(), screen.left());
  EXPECT_LE(frame.right(), screen.right());
  // The button's position is relative to its parent, so it is mapped to global coordinates before
  // it is held against the screen.
  const QRect close(Detail->btnClose->mapToGlobal(QPoint(0, 0)), Detail->btnClose->size());
  EXPECT_TRUE(screen.contains(close)) << "Close at " << close.x() << ", " << close.y();
  int columns = 0;
  Ref<ITreeLayout> layout = Detail->Successors->get_Layout();
  for (int32_t i = 0; i < layout->get_Columns()->Count(); ++i)
    columns += layout->get_Columns()->get_Item_layoutColumn(i)->get_Width();
  EXPECT_LE(columns, Detail->Successors->viewport()->width()) << "the successors are cut off";
}

TEST_F(GraphDetail, ADoubleClickInASidePaneGoesThere) {
  Ref<ITask> p = NewTask(P1, 1, u"P", Mar(9), Mar(10));
  Ref<ITask> t = NewTask(P1, 2, u"T", Mar(10), Mar(11));
  Link(p, t);
  Show(ListOf({t}));
  // The row's top and height are used to aim the clicks, so the grid is painted before they are
  // read.
  Detail->Predecessors->grab();
  Ref<ITreeRow> row = Detail->Predecessors->get_View()->get_Row(0);
  const QPoint inRow(20, row->get_Top() + row->get_Height() / 2);
  // A press and release, then the double-click press and its release.
  QWidget* view = Detail->Predecessors->viewport();
  QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, inRow);
  QTest::mouseDClick(view, Qt::LeftButton, Qt::NoModifier, inRow);
  QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, inRow);
  EXPECT_EQ(Names(Detail->TasksView), "P ");
}

TEST_F(GraphDetail, AListOfCcrTasksShowsTheTextsOfTheirTasks) {
  Ref<ITask> a = NewTask(P1, 1, u"A", Mar(10, 8), Mar(10, 12));
  Ref<ITask> b = NewTask(P1, 2, u"B", Mar(11, 8), Mar(11, 12));
  Link(a, b);
  Ref<CArrayList> ccr = MakeRef<CArrayList>();
  // Same order as the plain list further down, so row for row the two sets of texts can be
  // compared.
  for (const Ref<ITask>& task : {a, b})
    ccr->Add(CObject(Ref<ICCRTask>(MakeRef<TCCRTask>(task, 1.0, TimeInterval::Create(task->get_Start(), task->get_Stop()),
                                                     ScheduleResult()))));
  Show(Query<IList>(ccr));
  // The texts are copied out now because the second Show binds another list to the same grid.
  std::vector<CString> ccrTexts;
  for (int32_t row = 0; row < 2; ++row)
    for (int32_t column = 0; column < 2; ++column) ccrTexts.push_back(TextAt(Detail->TasksView, row, column));
  Detail->TasksView->set_Current(1);
  const std::string ccrPredecessors = Names(Detail->Predecessors);

  Show(ListOf({a, b}));
  std::vector<CString> taskTexts;
  for (int32_t row = 0; row < 2; ++row)
    for (int32_t column = 0; column < 2; ++column) taskTexts.push_back(TextAt(Detail->TasksView, row, column));
  Detail->TasksView->set_Current(1);
  EXPECT_EQ(ccrTexts, taskTexts);
  EXPECT_EQ(ccrPredecessors, Names(Detail->Predecessors));
  // Equality alone would also hold if both predecessor panes were empty; this pins the result to
  // the link from A to B.
  EXPECT_EQ(ccrPredecessors, "A ");
}

TEST_F(GraphDetail, ItsColumnsCarryThePlainGridClass) {
  // No list is bound in this test, so the columns and their class must be in place from
  // construction.
  for (TTreeControl* grid : {Detail->Predecessors, Detail->TasksView, Detail->Successors}) {
    Ref<ITreeColumnList> columns = grid->get_Columns();
    for (int32_t i = 0; i < columns->Count(); ++i)
      EXPECT_EQ(columns->get_Item_column(i)->get_Css()->get_CssClass(), CString(u"plain_grid_column"));
  }
  EXPECT_EQ(Detail->windowTitle(), QStringLiteral("Task dependencies"));
  EXPECT_EQ(Detail->acLeft->toolTip(), QStringLiteral("Go left"));
  EXPECT_EQ(Detail->acRight->toolTip(), QStringLiteral("Go right"));
}

// The count figures of a cell open the dialog with their tasks, sorted by start, then stop.
TEST_F(GraphDetail, ACellsLateCountOpensTheDialogWithItsTasksByStartThenStop) {
  Ref<ITask> late = NewTask(P1, 1, u"late", Mar(12), Mar(13));
  Ref<ITask> longer = NewTask(P1, 2, u"long", Mar(10), Mar(12));
  Ref<ITask> shorter = NewTask(P1, 3, u"short", Mar(10), Mar(11));
  Ref<ICCRProfile> profile = NewProfile({});
  Ref<CList<Ref<ITask>>> lateTasks = MakeRef<CList<Ref<ITask>>>();
  // Added out of order on purpose: "long" and "short" both start on 10 March and differ only in
  // their stops, the 12th and the 11th, so "short" comes first, and "late", starting on the 12th,
  // comes last.
  for (const Ref<ITask>& task : {late, longer, shorter}) lateTasks->Add(task);
  ProfileStatisticsValues values;
  values.ResourceOrClass = Ref<IBaseInterface>(Factory::Instance()->CreateResource(CObject(int64_t{901})));
  values.Profile = profile;
  // The other task lists are empty rather than null; only the late tasks can account for the names
  // found.
  values.Tasks = MakeRef<CList<Ref<ITask>>>();
  values.LateTasks = lateTasks;
  values.TasksToStart = MakeRef<CList<Ref<ITask>>>();
  values.TasksInProgress = MakeRef<CList<Ref<ITask>>>();
  values.TasksToComplete = MakeRef<CList<Ref<ITask>>>();
  Ref<IProfileStatistics> statistics = MakeRef<TProfileStatistics>(values);
  Host.Statistics = MakeRef<CArrayList>();
  Host.Statistics->Add(CObject(statistics));
  Cells->set_ShowTasks([this](const Ref<IScheduler>& scheduler, const Ref<IList>& tasks) {
    TfrmResourceGraphDetail detail(Window.get());
    ModalRunner previous = SetModalRunner([this](QDialog& dialog) {
      // The cast holds because the runner is installed just around this dialog's Execute. Names is
      // handed a grid of a dialog other than Detail, which works because its items are tasks and
      // the comparison with Detail's predecessors pane is never reached.
      Opened = Names(static_cast<TfrmResourceGraphDetail&>(dialog).TasksView);
      return int(QDialog::Rejected);
    });
    detail.Execute(scheduler, tasks);
    SetModalRunner(previous);
  });
  QWidget* cell = Cells->AddProfileCell(statistics, 0);
  // A press without a release is enough to open the dialog. The stubbed run finishes within the
  // press, so Opened is set by the next line, or still empty if nothing opened.
  QTest::mousePress(cell->findChild<QLabel*>(QStringLiteral("valLate")), Qt::LeftButton);
  EXPECT_EQ(Opened, "short long late ");
}

}  // namespace
}  // namespace zelqo
