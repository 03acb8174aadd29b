// The schedule-messages window: its design, what each column shows of a message, and binding
// and clearing a run's list.
#include "app/windows/project/TfrmScheduleMessages.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QHelpEvent>
#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>

#include <string>

#include "app/windows/project/testing/ScheduleMessageSamples.h"
#include "grid/TTreeControl.h"
#include "projectmodel/Factory.h"
#include "projectmodel/ProjectInterfaces.h"
#include "projectmodel/ResourceInterfaces.h"
#include "projectmodel/TaskInterfaces.h"
#include "scheduler/core/ScheduleMessage.h"

namespace zelqo {
namespace {

class ScheduleMessagesWindowTest : public ::testing::Test {
 protected:
  // The text row row shows in column column, as the grid paints it.
  std::string Shown(int32_t row, int32_t column) {
    TTreeControl* grid = Window.ScheduleMessages;
    Ref<ITreeCell> cell = grid->get_View()->get_Row(row)->get_Cells()->get_Item_cell(column);
    CObject result;
    bool applied = false;
    cell->GetFormattedData(cell->get_Content()->get_Item_content(0), cell->get_Data(), result, applied);
    return result.IsNull() ? std::string() : result.ToString().ToUtf8();
  }

  TfrmScheduleMessages Window;
};

TEST_F(ScheduleMessagesWindowTest, IsASizeableStayOnTopToolWindowWithTheFourColumns) {
  EXPECT_EQ(Window.windowTitle().toStdString(), "Schedule messages");
  EXPECT_TRUE(Window.windowFlags() & Qt::Tool);
  EXPECT_TRUE(Window.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(Window.isSizeGripEnabled());
  EXPECT_EQ(Window.size(), QSize(466, 241));
  EXPECT_EQ(Window.palette().color(QPalette::Window), QColor(Qt::white));
  EXPECT_EQ(Window.HeaderImage1->objectName().toStdString(), "HeaderImage1");
  TTreeControl* grid = Window.ScheduleMessages;
  EXPECT_TRUE(grid->get_Options().Contains(TreeOption_ReadOnly));
  EXPECT_TRUE(grid->get_Options().Contains(TreeOption_ShowHeaders));
  EXPECT_EQ(grid->get_Scrollbars()->get_Visible(), ScrollStyleFlag::ScrollStyle_Vertical);
  const std::pair<const char*, const char*> columns[] = {
      {"Task", "Task"}, {"Severity", "Severity"}, {"Resource", "Resource"}, {"Message", "MessageText"}};
  ASSERT_EQ(grid->get_Columns()->Count(), 4);
  for (int32_t i = 0; i < 4; ++i) {
    EXPECT_EQ(grid->get_Columns()->get_Item_column(i)->get_Caption().ToUtf8(), columns[i].first);
    EXPECT_EQ(grid->get_Columns()->get_Item_column(i)->get_PropertyName().ToUtf8(), columns[i].second);
  }
}

TEST_F(ScheduleMessagesWindowTest, EachColumnShowsItsPartOfTheMessage) {
  Ref<ITask> task = Factory::Instance()->CreateTask(CObject(17), nullptr);
  task->set_Description(CString(u"Weld frame"));
  Ref<IResource> welder = Factory::Instance()->CreateResource(CObject(3));
  welder->set_Description(CString(u"Welder"));
  auto messages = MakeRef<TScheduleMessages>();
  messages->Add(CObject(testing::SampleMessage(task, welder, Severity_Warning, u"Task could not be placed")));
  messages->Add(CObject(testing::SampleMessage(nullptr, nullptr, Severity_Fatal, u"Circular dependencies")));
  messages->Add(CObject(testing::SampleMessage(task, nullptr, Severity_Error, u"Units must be set")));
  Window.set_Messages(messages);
  Window.ScheduleMessages->Initialize();
  ASSERT_EQ(Window.ScheduleMessages->get_View()->Count(), 3);

  struct Case {
    int32_t row;
    const char* task;
    const char* severity;
    const char* resource;
    const char* message;
  };
  const Case cases[] = {
      {0, "17", "Warning", "Welder", "Task could not be placed"},
      {1, "", "Fatal", "", "Circular dependencies"},
      {2, "17", "Error", "", "Units must be set"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Shown(c.row, 0), c.task) << c.row;
    EXPECT_EQ(Shown(c.row, 1), c.severity) << c.row;
    EXPECT_EQ(Shown(c.row, 2), c.resource) << c.row;
    EXPECT_EQ(Shown(c.row, 3), c.message) << c.row;
  }
}

// The grid scrolls only up and down: a message wider than the window could not be read.
TEST_F(ScheduleMessagesWindowTest, FittingWidensTheWindowToItsLongestMessageAndNoFurther) {
  auto messages = MakeRef<TScheduleMessages>();
  const char16_t* text = u"Task has been scheduled outside it's schedule window (4/1/2027 12:00:00 AM - 3/5/2027 5:00:00 PM)";
  // The long one below the rows the window shows at first.
  for (int32_t i = 0; i < 12; ++i)
    messages->Add(CObject(testing::SampleMessage(nullptr, nullptr, Severity_Warning, i == 9 ? text : u"Late")));
  Window.set_Messages(messages);
  Window.FitToMessages();
  Window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));
  // Scrolled to the long message, the columns as painted.
  Window.ScheduleMessages->set_Current(9);
  Window.grab();
  TTreeControl* grid = Window.ScheduleMessages;
  int columns = 0;
  for (int32_t i = 0; i < grid->get_Layout()->get_Columns()->Count(); ++i)
    columns += grid->get_Layout()->get_Columns()->get_Item_layoutColumn(i)->get_Width();
  EXPECT_LE(columns, grid->viewport()->width());
  // Only as wide as the columns and the scroll bar need.
  EXPECT_LE(Window.width(), columns + grid->verticalScrollBar()->sizeHint().width() + 2 * grid->frameWidth());
  // Short messages keep the window's own width.
  TfrmScheduleMessages narrow;
  auto shortOnes = MakeRef<TScheduleMessages>();
  shortOnes->Add(CObject(testing::SampleMessage(nullptr, nullptr, Severity_Warning, u"Late")));
  narrow.set_Messages(shortOnes);
  narrow.FitToMessages();
  EXPECT_EQ(narrow.size(), QSize(466, 241));
}

// The Message column ends at the window's right edge, as the window is widened and narrowed
// again: it stayed as wide as its longest text (about 240 pixels), and a widened window showed
// blank space beside a cut message.
TEST_F(ScheduleMessagesWindowTest, TheMessageColumnFollowsTheWindowsWidth) {
  auto messages = MakeRef<TScheduleMessages>();
  for (int32_t i = 0; i < 20; ++i)
    messages->Add(CObject(testing::SampleMessage(nullptr, nullptr, Severity_Warning, u"Task could not be placed")));
  Window.set_Messages(messages);
  Window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));
  TTreeControl* grid = Window.ScheduleMessages;
  auto messageColumn = [&] { return grid->get_Layout()->get_Columns()->get_Item_layoutColumn(3); };
  int previousColumn = 0, previousWindow = 0;
  for (const int width : {466, 900, 600}) {
    SCOPED_TRACE(width);
    Window.resize(width, 241);
    QApplication::processEvents();
    Window.grab();
    Ref<ITreeLayoutColumn> message = messageColumn();
    EXPECT_EQ(message->get_Left() + message->get_Width(), grid->get_ContentBounds().Width());
    // The other columns keep their widths: the Message column takes the whole change.
    if (previousWindow > 0) {
      EXPECT_EQ(message->get_Width() - previousColumn, width - previousWindow);
    }
    previousColumn = message->get_Width();
    previousWindow = width;
  }
}

// A message cut at the window's edge can still be read whole: its tool tip, and Ctrl+C, which
// copies the current message's line (task, severity, resource, text).
TEST_F(ScheduleMessagesWindowTest, AMessagesToolTipIsItsWholeTextAndCtrlCCopiesItsLine) {
  const QString cycle = QStringLiteral(
      "Adding the predecessor would create a circular relationship: 201 -> 202 -> 203 -> 204 -> 205 -> 201");
  Ref<ITask> task = Factory::Instance()->CreateTask(CObject(17), nullptr);
  auto messages = MakeRef<TScheduleMessages>();
  messages->Add(CObject(testing::SampleMessage(nullptr, nullptr, Severity_Warning, u"Late")));
  const std::u16string cycleText = cycle.toStdU16String();
  messages->Add(CObject(testing::SampleMessage(task, nullptr, Severity_Fatal, cycleText.c_str())));
  Window.set_Messages(messages);
  Window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));
  Window.grab();
  TTreeControl* grid = Window.ScheduleMessages;
  const CRectangle cell = grid->GetCellRectangle(grid->get_View()->get_Row(1)->get_Cells()->get_Item_cell(3));
  const QPoint at(cell.X() + 4, cell.Y() + cell.Height() / 2);
  QHelpEvent hover(QEvent::ToolTip, at, grid->viewport()->mapToGlobal(at));
  QApplication::sendEvent(grid->viewport(), &hover);
  EXPECT_EQ(QToolTip::text(), cycle);
  QToolTip::hideText();

  grid->setFocus();
  grid->set_Current(1);
  QGuiApplication::clipboard()->clear();
  QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("17\tFatal\t\t") + cycle);
}

TEST_F(ScheduleMessagesWindowTest, MessagesReadsBackTheBoundListAndClearBindsNone) {
  auto messages = MakeRef<TScheduleMessages>();
  messages->Add(CObject(testing::SampleMessage(nullptr, nullptr, Severity_Warning, u"Late")));
  Window.set_Messages(messages);
  EXPECT_EQ(Window.get_Messages().get(), static_cast<IList*>(messages.get()));
  // A later run's list replaces the first.
  auto next = MakeRef<TScheduleMessages>();
  Window.set_Messages(next);
  Window.ScheduleMessages->Initialize();
  EXPECT_EQ(Window.get_Messages().get(), static_cast<IList*>(next.get()));
  EXPECT_EQ(Window.ScheduleMessages->get_View()->Count(), 0);
  Window.set_Messages(messages);
  Window.Clear();
  Window.ScheduleMessages->Initialize();
  EXPECT_FALSE(Window.get_Messages());
  // No rows: the grid has no row list at all.
  EXPECT_FALSE(Window.ScheduleMessages->get_View());
  // The empty window still paints.
  Window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));
  EXPECT_FALSE(Window.grab().toImage().isNull());
}

}  // namespace
}  // namespace zelqo
