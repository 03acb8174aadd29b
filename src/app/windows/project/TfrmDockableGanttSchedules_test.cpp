// The engine menu of the project window, as the planner chooses its entries: the standard
// engine as soon as possible from the project's start and just in time to its end, without
// buffer tasks; the critical chain with one project buffer per chain however often it runs;
// and after every run each bar drawn at the dates the grid beside it shows, in this project's
// window and in another project's window open beside it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include <string>
#include <vector>

#include "app/testing/FakeShell.h"
#include "app/windows/project/testing/BarsAtGridDates.h"
#include "app/windows/project/testing/ProjectWindowFixture.h"
#include "gantt/TGanttControl.h"

namespace zelqo {
namespace {

using namespace testing;

// The project of the seed with the four link types in a window ten years wide.
constexpr int64_t Relations = 700;

class EngineMenuTest : public ProjectWindowFixture {
 protected:
  // The project's window, wide enough for its chart to show a few weeks.
  TfrmDockableGantt* OpenWide(int64_t project) {
    TfrmDockHost* host = Open(project);
    host->resize(1400, 500);
    Paint(host);
    return Gantt(host);
  }
  static void Paint(QWidget* window) {
    window->window()->grab();
    QApplication::processEvents();
  }
  // The entry of the Reschedule button's drop-down menu clicked.
  static void Choose(TfrmDockableGantt* gantt, QAction* entry) {
    QMenu* menu = gantt->btnReschedule->menu();
    ASSERT_TRUE(menu);
    menu->popup(gantt->btnReschedule->mapToGlobal(QPoint(0, gantt->btnReschedule->height())));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(entry).center());
    Paint(gantt);
  }
  static std::vector<Ref<ITask>> TasksOf(TfrmDockableGantt* gantt) {
    std::vector<Ref<ITask>> tasks;
    Ref<ITaskList> list = gantt->get_GanttData()->Project()->get_Tasks();
    for (int32_t i = 0; i < list->Count(); ++i) tasks.push_back(list->get_Item_task(i));
    return tasks;
  }
  static int32_t OfType(TfrmDockableGantt* gantt, int32_t type) {
    int32_t n = 0;
    for (const Ref<ITask>& task : TasksOf(gantt)) n += task->get_TaskType().ToInteger() == type;
    return n;
  }
  static int32_t Buffers(TfrmDockableGantt* gantt) {
    int32_t n = 0;
    for (const Ref<ITask>& task : TasksOf(gantt)) n += task->get_TaskType().IsBuffer();
    return n;
  }
};

// Reschedule > "Standard schedule engine (ASAP)": the first task starts at the project's start
// (5 January 2026), ten years before its end; "(JIT)": the last task ends at its end (3
// January 2036). Neither adds a buffer task, and the chart draws the bars where the grid says.
TEST_F(EngineMenuTest, TheStandardEnginePlacesFromTheStartOrTowardsTheEndWithoutBuffers) {
  TfrmDockableGantt* gantt = OpenWide(Relations);
  const Ref<IProject> project = gantt->get_GanttData()->Project();
  const struct {
    const char* name;
    QAction* entry;
    int32_t engine;
  } entries[] = {{"ASAP", gantt->acStandardEngine_ASAP, 0}, {"JIT", gantt->acStandardEngine_JIT, 1}};
  for (const auto& e : entries) {
    SCOPED_TRACE(e.name);
    ASSERT_NO_FATAL_FAILURE(Choose(gantt, e.entry));
    EXPECT_EQ(project->get_ScheduleEngine(), ScheduleEngine(e.engine));
    CDateTime first = CDateTime::MaxValue(), last = CDateTime::MinValue();
    for (const Ref<ITask>& task : TasksOf(gantt)) {
      if (task->get_Start() < first) first = task->get_Start();
      if (last < task->get_Stop()) last = task->get_Stop();
    }
    if (e.engine == 0) EXPECT_EQ(first, project->get_Window().Start());
    else EXPECT_EQ(last, project->get_Window().Stop());
    EXPECT_EQ(Buffers(gantt), 0);
    EXPECT_EQ(gantt->TreeControl->get_View()->Count(), 5);
    EXPECT_EQ(BarsOffTheirGridDates(gantt), std::vector<std::string>{});
  }
}

// Critical Chain Scheduler, Run, twice: one project buffer behind the chain; the second run
// reuses it. After each run, and after an ASAP run behind them, every bar is drawn at the dates
// of its row in the grid (the chart scrolled ten years on: a row it made before the next paint
// was drawn that far off its dates).
TEST_F(EngineMenuTest, CriticalChainTwiceKeepsOneProjectBufferAndTheChartFollowsTheGrid) {
  FakeShellScope shell;
  TfrmDockableGantt* gantt = OpenWide(Relations);
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    shell.Shell->Answers.push_back({PromptResult::OK, testing::Buffers(7)});
    ASSERT_NO_FATAL_FAILURE(Choose(gantt, gantt->acCriticalChain));
    EXPECT_EQ(OfType(gantt, TaskType::ProjectBuffer), 1);
    EXPECT_EQ(gantt->TreeControl->get_View()->Count(), 6);
    EXPECT_EQ(BarsOffTheirGridDates(gantt), std::vector<std::string>{});
  }
  ASSERT_NO_FATAL_FAILURE(Choose(gantt, gantt->acStandardEngine_ASAP));
  EXPECT_EQ(OfType(gantt, TaskType::ProjectBuffer), 1);
  EXPECT_EQ(BarsOffTheirGridDates(gantt), std::vector<std::string>{});
}

// The critical-chain engine schedules every project of the application: the buffer it
// inserts into another open project's chain shows in that project's window as its own row,
// with its own cells and its bar at its dates.
TEST_F(EngineMenuTest, ABufferInsertedIntoAnotherOpenProjectShowsInItsRow) {
  FakeShellScope shell;
  TfrmDockableGantt* other = OpenWide(workbench::Project);
  TfrmDockableGantt* gantt = OpenWide(Relations);
  const int32_t rowsBefore = other->TreeControl->get_View()->Count();
  shell.Shell->Answers.push_back({PromptResult::OK, testing::Buffers(4)});
  ASSERT_NO_FATAL_FAILURE(Choose(gantt, gantt->acCriticalChain));
  Paint(other);
  ASSERT_EQ(OfType(other, TaskType::ProjectBuffer), 1);
  ASSERT_EQ(other->TreeControl->get_View()->Count(), rowsBefore + 1);
  int32_t shown = 0;
  for (int32_t i = 0; i < other->TreeControl->get_View()->Count(); ++i) {
    const Ref<IDataRowView> view =
        Query<IDataRowView>(other->TreeControl->get_View()->get_Row(i)->get_DataItem().ToInterface());
    const Ref<ITask> task = Query<ITask>(view->get_Row()->get_Data().ToInterface());
    EXPECT_EQ(CellText(other->TreeControl, i, u"Description"), task->get_Description().ToUtf8()) << i;
    EXPECT_EQ(CellText(other->TreeControl, i, u"ID"), task->get_ID().ToString().ToUtf8()) << i;
    shown += CellText(other->TreeControl, i, u"Description") == "Project buffer";
  }
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(BarsOffTheirGridDates(other), std::vector<std::string>{});
}

}  // namespace
}  // namespace zelqo
