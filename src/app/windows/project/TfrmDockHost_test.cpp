// The dock host: its docked form, the dock sites' default sizes, collapsing, tabs, and the
// close question passed on to the docked form.
#include "app/windows/project/TfrmDockHost.h"

#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QDockWidget>
#include <QLabel>
#include <QTabBar>
#include <QTest>

namespace zelqo {
namespace {

// A docked form that answers the close question as told.
class AnsweringForm : public QWidget {
 public:
  bool MayClose = true;
  // Counts every close event, so a test can tell that one close attempt asks exactly once.
  int Asked = 0;

 protected:
  void closeEvent(QCloseEvent* e) override {
    ++Asked;
    // A refused event makes QWidget::close() return false, which is the answer the host's
    // closeEvent reads.
    e->setAccepted(MayClose);
  }
};

class DockHostTest : public ::testing::Test {
 protected:
  DockHostTest() {
    // The host is a member of the fixture, not a heap object, so an accepted close must not delete
    // it.
    Host.setAttribute(Qt::WA_DeleteOnClose, false);
    Host.DockForm(Form);
    Host.resize(900, 600);
    Host.show();
    // The tests compare real geometry, which is settled only once the window is on screen.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&Host));
  }
  QLabel* Tool(const char* title) {
    // Made without a parent; the dock widget takes ownership when the test docks it.
    auto* tool = new QLabel(QString::fromUtf8(title));
    tool->setWindowTitle(QString::fromUtf8(title));
    tool->setObjectName(QString::fromUtf8(title));
    return tool;
  }
  static void Settle() {
    // Handling one layout event can post others, so several rounds run before sizes are read.
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  }

  TfrmDockHost Host;
  // Set before the constructor's body runs, which hands it to DockForm; from then on the host's
  // dock area owns it.
  AnsweringForm* Form = new AnsweringForm;
};

TEST_F(DockHostTest, TheDockedFormFillsTheMiddle) {
  EXPECT_EQ(Host.windowTitle().toStdString(), "DockHostForm");
  EXPECT_EQ(Host.DockedForm(), Form);
  EXPECT_EQ(Host.DockArea->centralWidget(), Form);
  for (DockSite site : {DockSite::Left, DockSite::Right, DockSite::Bottom}) EXPECT_EQ(Host.SiteSize(site), 0);
  EXPECT_EQ(Form->width(), Host.DockArea->width());
}

TEST_F(DockHostTest, ASitesFirstClientGivesItItsDefaultSize) {
  struct Case {
    DockSite site;
    int size;
  };
  // The sites fill up on one host, so the later ones are measured with the earlier ones still
  // docked. All three tools share a name, which does no harm because DockOf compares pointers.
  for (const Case& c : {Case{DockSite::Right, 250}, Case{DockSite::Bottom, 180}, Case{DockSite::Left, 150}}) {
    QDockWidget* dock = Host.DockInto(Tool("tool"), c.site);
    Settle();
    EXPECT_EQ(TfrmDockHost::DefaultSiteSize(c.site), c.size);
    EXPECT_EQ(Host.SiteSize(c.site), c.size);
    // The middle gave the room up.
    const QRect middle = Form->geometry();
    if (c.site == DockSite::Bottom) EXPECT_LE(middle.bottom(), dock->geometry().top());
    else if (c.site == DockSite::Right) EXPECT_LE(middle.right(), dock->geometry().left());
    else EXPECT_GE(middle.left(), dock->geometry().right());
  }
}

TEST_F(DockHostTest, UndockingTheLastClientCollapsesTheSite) {
  QDockWidget* dock = Host.DockInto(Tool("Load"), DockSite::Right);
  Settle();
  ASSERT_EQ(Host.SiteSize(DockSite::Right), 250);
  const int narrowed = Form->width();
  // A floating dock no longer counts as a client of the site, though DockOf still finds it, so
  // docking its widget again reuses the same dock.
  dock->setFloating(true);
  Settle();
  EXPECT_EQ(Host.SiteSize(DockSite::Right), 0);
  EXPECT_TRUE(Host.SiteClients(DockSite::Right).isEmpty());
  EXPECT_GT(Form->width(), narrowed);
  // Docked again, the empty site takes its default size again.
  Host.DockInto(dock->widget(), DockSite::Right);
  Settle();
  EXPECT_EQ(Host.SiteSize(DockSite::Right), 250);
}

TEST_F(DockHostTest, TwoToolWindowsOnOneSiteShowAsTabs) {
  QLabel* properties = Tool("Task properties");
  QLabel* messages = Tool("Schedule messages");
  QDockWidget* first = Host.DockInto(properties, DockSite::Bottom);
  QDockWidget* second = Host.DockInto(messages, DockSite::Bottom);
  Settle();
  EXPECT_EQ(Host.DockArea->tabifiedDockWidgets(first), QList<QDockWidget*>{second});
  int tabs = 0;
  // Only visible bars are counted, since the dock area may hold hidden ones; the two windows then
  // make 2 tabs.
  for (QTabBar* bar : Host.DockArea->findChildren<QTabBar*>())
    if (bar->isVisible()) tabs += bar->count();
  EXPECT_EQ(tabs, 2);
  // The same window again is the same dock.
  EXPECT_EQ(Host.DockInto(properties, DockSite::Bottom), first);
  EXPECT_EQ(Host.DockOf(messages), second);
}

TEST_F(DockHostTest, TheDockedFormAnswersTheHostsCloseQuestion) {
  // The refusal comes first because the host must still be open for the second attempt. Asked goes
  // from 1 to 2, one question for each close.
  Form->MayClose = false;
  EXPECT_FALSE(Host.close());
  EXPECT_TRUE(Host.isVisible());
  EXPECT_EQ(Form->Asked, 1);
  Form->MayClose = true;
  EXPECT_TRUE(Host.close());
  EXPECT_EQ(Form->Asked, 2);
}

}  // namespace
}  // namespace zelqo
