/*
 * Checks the desktop against a scripted service: which page and tab it opens with, how a space
 * switch runs, and how its menu, tab strip, left panel and dock area lay themselves out. The
 * fixture's Events list is the common thread: the fake load window, the fake splash, the splash
 * lines and the replaced sleep all write to it, so one comparison proves the order across them.
 * Layout tests show the desktop and process events before they measure, because Qt lays widgets
 * out only then.
 */
#include "app/windows/desktop/TfrmDesktop.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDesktopServices>
#include <QDockWidget>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QScrollBar>
#include <QTabBar>
#include <QToolButton>
#include <QUrl>
#include <algorithm>
#include <string>
#include <vector>

#include "app/modules/TdmMaster.h"
#include "app/windows/desktop/DesktopOpeners.h"
#include "app/windows/desktop/TCategoryButtons.h"
#include "app/windows/desktop/TfrmProductionDesktop.h"
#include "app/windows/desktop/TfrmProjectDesktop.h"
#include "app/windows/desktop/WebAddress.h"
#include "app/windows/desktop/testing/DesktopFixture.h"
#include "app/windows/project/OpenProjectWindow.h"
#include "app/windows/project/TfrmDockHost.h"
#include "app/windows/project/TfrmDockableGantt.h"
#include "projectmodel/S95Interfaces.h"

namespace zelqo {
namespace {

using testing::FakeLoadWindow;
using testing::FakeSplash;
namespace seed = testing::desktopseed;

// Records the addresses the desktop hands to the browser.
class Browser : public QObject {
  Q_OBJECT

 public:
  // Takes over the URL schemes for the whole process, so no real browser starts. Qt calls the
  // handler by its slot name, which is why the class needs Q_OBJECT and the moc include at the
  // end.
  Browser() {
    for (const char* scheme : {"http", "https", "mailto", "file"})
      QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "Open");
  }
  // The handlers are process-wide and would otherwise stay registered for later tests.
  ~Browser() override {
    for (const char* scheme : {"http", "https", "mailto", "file"})
      QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
  }
  std::vector<std::string> Opened;

 public slots:
  void Open(const QUrl& url) { Opened.push_back(url.toString().toStdString()); }
};

// Makes one space per flag, with IDs counting from 1. All have kind 0, so only the active flags
// differ.
Ref<IList> SpacesActive(std::initializer_list<bool> active) {
  Ref<CArrayList> spaces = MakeRef<CArrayList>();
  int64_t id = 1;
  for (bool isActive : active)
    spaces->Add(CObject(Ref<ISpace>(
        MakeRef<Space>(id++, CString(u"S"), nullptr, CDateTime(), isActive, true, SpaceType(0)))));
  return spaces;
}

TEST(DesktopSpaceTabs, TheLastActiveSpaceIsChosenAndTheFirstWhenNoneIs) {
  struct Case {
    std::initializer_list<bool> Active;
    int32_t Index;
  };
  // The third case tells the last active space from the first, 2 against 0. The empty list shows
  // that 0 does not promise a space at that index.
  for (const Case& c : {Case{{true}, 0}, Case{{false, false}, 0}, Case{{true, false, true}, 2}, Case{{}, 0}})
    EXPECT_EQ(TfrmDesktop::ActiveSpaceIndex(SpacesActive(c.Active)), c.Index);
}

class DesktopTest : public testing::DesktopFixture {
 protected:
  static DesktopOptions Options(IStartupSplash* splash, int32_t applicationType = 0) {
    DesktopOptions options;
    options.Splash = splash;
    options.ApplicationType = applicationType;
    return options;
  }
  TfrmDesktop* NewDesktop(DesktopOptions options = {}) {
    // Records the wait instead of sleeping, so a switch takes no extra time and the wait shows up
    // in the event order.
    if (!options.Sleep) options.Sleep = [this](int32_t milliseconds) { Events.push_back("sleep " + std::to_string(milliseconds)); };
    return Keep(new TfrmDesktop(nullptr, std::move(options)));
  }
  // Every splash line into the event list, with whether the module of the fixture is still
  // the current one and the number of requests the service has seen.
  void RecordSplashLines() {
    // RequestsAt gets one entry per splash line, so entry 0 is the number of requests sent when
    // the first line appeared.
    Splash.Log->OnAdd = [this](const std::string& line) {
      Events.push_back("line " + line + (dmMaster() == Master ? " (old module)" : ""));
      RequestsAt.push_back(Service->ReceivedCalls().size());
    };
  }
  static std::vector<std::string> TabTexts(const TfrmDesktop& desktop) {
    std::vector<std::string> texts;
    for (int i = 0; i < desktop.SpaceTabs->count(); ++i) texts.push_back(desktop.SpaceTabs->tabText(i).toStdString());
    return texts;
  }
  std::vector<size_t> RequestsAt;
};

TEST_F(DesktopTest, ShowsATabPerSpaceAndThePageOfTheActiveSpacesKind) {
  TfrmDesktop* desktop = NewDesktop();
  EXPECT_EQ(TabTexts(*desktop), (std::vector<std::string>{"Team", "Plant"}));
  EXPECT_EQ(desktop->SpaceTabs->currentIndex(), 0);
  EXPECT_EQ(desktop->ActiveSpace()->get_ID(), seed::Team);
  // The first space is of the project kind, so its page is a project desktop.
  EXPECT_NE(dynamic_cast<TfrmProjectDesktop*>(desktop->ActivePage()), nullptr);
  EXPECT_EQ(desktop->ActivePage()->parentWidget(), desktop->ContentPanel);
  EXPECT_EQ(desktop->windowTitle().toStdString(), "Desktop");

  // The service's active space decides: a production space gets a production desktop.
  Remote->SwitchSpace(seed::Plant);
  // A second desktop reads the spaces afresh and opens on tab 1 without a tab click.
  TfrmDesktop* production = NewDesktop();
  EXPECT_EQ(production->SpaceTabs->currentIndex(), 1);
  EXPECT_NE(dynamic_cast<TfrmProductionDesktop*>(production->ActivePage()), nullptr);
}

TEST_F(DesktopTest, CreateStartPageMakesThePageOfTheApplicationType) {
  TfrmDesktop* planner = Keep(TfrmDesktop::CreateStartPage(nullptr, Options(nullptr, 0)));
  EXPECT_NE(dynamic_cast<TfrmProjectDesktop*>(planner->StartPage()), nullptr);
  // Unlike the active page, the start page hangs directly on the desktop.
  EXPECT_EQ(planner->StartPage()->parentWidget(), planner);
  TfrmDesktop* production = Keep(TfrmDesktop::CreateStartPage(nullptr, Options(nullptr, 1)));
  EXPECT_NE(dynamic_cast<TfrmProductionDesktop*>(production->StartPage()), nullptr);
}

TEST_F(DesktopTest, ASpaceSwitchUnloadsEverythingBeforeItLoadsTheNewSpace) {
  // Must come before NewDesktop, since the constructor asks for the window's factory only once.
  PlugLoadWindow();
  FakeSplash splash(Events);
  TfrmDesktop* desktop = NewDesktop(Options(&splash));
  ASSERT_NE(LoadWindow, nullptr);
  EXPECT_EQ(ResourceLoadGraphs(), LoadWindow);
  // Opening the desktop starts the thread but calls no Reload; that belongs to a switch.
  EXPECT_EQ(Events, std::vector<std::string>{"RunThread"});
  Events.clear();
  RecordSplashLines();
  QPointer<QWidget> oldPage = desktop->ActivePage();
  // Puts the moment of deletion into the same list as the splash lines, so their order can be
  // compared.
  QObject::connect(oldPage.data(), &QObject::destroyed, [this] { Events.push_back("page freed"); });
  // Marks where the switch begins, so that the search below passes over the fixture's own
  // SwitchSpace.
  const size_t before = Service->ReceivedCalls().size();

  // The signal is delivered directly, so the whole switch has run when this call returns.
  desktop->SpaceTabs->setCurrentIndex(1);

  // The load window leaves the old space's mode; the production page points it at its first area.
  EXPECT_EQ(Events, (std::vector<std::string>{"Unload", "SetOperationMode 0", "show splash",
                                              "line Unloading current space (old module)", "page freed",
                                              "line Loading calendars: ", "line Loading resource classes: ",
                                              "line Loading resources: ", "line Loading projects: ", "sleep 200",
                                              "hide splash", "SetOperationMode 1", "SetProject Line", "Refresh(false)",
                                              "Reload", "RunThread"}));
  // The event list has the line as it was when added, with nothing after the colon; the log holds
  // its finished text.
  EXPECT_EQ(Splash.Log->Lines.back(), "Loading projects: 2 projects loaded");
  EXPECT_TRUE(oldPage.isNull());
  EXPECT_NE(dmMaster(), Master);
  // Two projects instead of the first space's three, so the module really holds the new space's
  // data.
  EXPECT_EQ(dmMaster()->Projects()->Count(), 2);
  EXPECT_NE(dynamic_cast<TfrmProductionDesktop*>(desktop->ActivePage()), nullptr);
  EXPECT_EQ(desktop->ActiveSpace()->get_ID(), seed::Plant);
  // "SwitchSpace" with the new space's ID went between freeing and the new module's load.
  const std::vector<service::ReceivedCall> calls = Service->ReceivedCalls();
  const auto switchCall = std::find_if(calls.begin() + static_cast<std::ptrdiff_t>(before), calls.end(),
                                       [](const service::ReceivedCall& c) { return c.Operation == "SwitchSpace"; });
  ASSERT_NE(switchCall, calls.end());
  EXPECT_EQ(IntOf(switchCall->Ins.at(0)), seed::Plant);
  const auto switchIndex = static_cast<size_t>(switchCall - calls.begin());
  // A count of n means that calls 0 to n - 1 had been made. With 12 requests at the unloading line
  // and 13 at the first loading line, the switch must be call 12: after the old space's requests
  // and before the new module's first line.
  EXPECT_GE(switchIndex, RequestsAt.at(0));
  EXPECT_LT(switchIndex, RequestsAt.at(1));
}

TEST_F(DesktopTest, ASpaceSwitchWithoutLoadWindowMakesNoCallsOfIt) {
  TfrmDesktop* desktop = NewDesktop();
  EXPECT_EQ(ResourceLoadGraphs(), nullptr);
  desktop->SpaceTabs->setCurrentIndex(1);
  // With neither a splash nor a load window, the wait is the only event left.
  EXPECT_EQ(Events, std::vector<std::string>{"sleep 200"});
  EXPECT_NE(dynamic_cast<TfrmProductionDesktop*>(desktop->ActivePage()), nullptr);
  EXPECT_EQ(Calls("SwitchSpace").size(), 2u);  // the fixture's and the switch's

  // And back.
  desktop->SpaceTabs->setCurrentIndex(0);
  EXPECT_NE(dynamic_cast<TfrmProjectDesktop*>(desktop->ActivePage()), nullptr);
  // The three projects of the first space are back, read by a newly made module.
  EXPECT_EQ(dmMaster()->Projects()->Count(), 3);
}

TEST_F(DesktopTest, AChangedProjectWindowOfTheOldSpaceIsAskedFirstAndCancelKeepsTheSpace) {
  TfrmDesktop* desktop = NewDesktop();
  // A guarded pointer, because the second attempt may delete the window.
  QPointer<TfrmDockHost> window = Keep(OpenProjectWindow(CObject(seed::P1)));
  auto* gantt = static_cast<TfrmDockableGantt*>(window->DockedForm());
  Ref<ITask> task = gantt->get_GanttData()->Project()->Lookup(CObject(int64_t{101}));
  Ref<IDataModel> table = gantt->get_GanttData()->ProjectDataModel->DataModel();
  // The edit goes through the data model's begin and end calls, which mark the project as changed.
  table->BeginEdit(task->get_Row().get());
  table->SetPropertyValue(u"Description", task->get_Row().get(), CObject(CString(u"T1 changed")));
  table->EndEdit(task->get_Row().get());
  // Without a recorded change no question would come up, and the rest would prove nothing.
  ASSERT_TRUE(gantt->get_GanttData()->DataChanged());
  QWidget* page = desktop->ActivePage();

  // Cancel makes the window refuse to close, so CloseProjectWindows returns false before anything
  // is unloaded.
  Answer = DialogResult::Cancel;
  desktop->SpaceTabs->setCurrentIndex(1);
  ASSERT_EQ(BoxTexts(), std::vector<std::string>{"Data has changed, save changes?"});
  // The bar had already moved to tab 1 and was put back by SelectTab.
  EXPECT_EQ(desktop->SpaceTabs->currentIndex(), 0);
  EXPECT_EQ(desktop->ActivePage(), page);
  EXPECT_EQ(dmMaster(), Master);
  EXPECT_TRUE(window && window->isVisible());
  // The single call is the fixture's own; the refused switch never reached the service.
  EXPECT_EQ(Calls("SwitchSpace").size(), 1u);

  // No drops the change and lets the window close, so the same tab click now goes through.
  Answer = DialogResult::No;
  desktop->SpaceTabs->setCurrentIndex(1);
  // One question per attempt: putting the tab back after Cancel asked nothing.
  EXPECT_EQ(Boxes.size(), 2u);
  // Closing may delete the window or only hide it; either will do.
  EXPECT_TRUE(!window || !window->isVisible());
  EXPECT_EQ(desktop->SpaceTabs->currentIndex(), 1);
  EXPECT_EQ(desktop->ActiveSpace()->get_ID(), seed::Plant);
  EXPECT_EQ(Calls("SwitchSpace").size(), 2u);
}

TEST_F(DesktopTest, TheSpaceTabsStripIs17PixelsHighWithReadableTabs) {
  TfrmDesktop* desktop = NewDesktop();
  desktop->resize(1000, 600);
  desktop->show();
  QApplication::processEvents();
  ASSERT_EQ(desktop->TabsPanel->height(), 17);
  const QImage strip = desktop->TabsPanel->grab().toImage();
  const QFontMetrics metrics(desktop->SpaceTabs->font());
  for (int i = 0; i < desktop->SpaceTabs->count(); ++i) {
    // tabRect is relative to the tab bar, while the picture is of the whole panel, so the
    // rectangle is moved by the bar's position.
    const QRect tab = desktop->SpaceTabs->tabRect(i).translated(desktop->SpaceTabs->pos());
    const std::string text = desktop->SpaceTabs->tabText(i).toStdString();
    EXPECT_TRUE(desktop->TabsPanel->rect().contains(tab)) << text;
    EXPECT_GE(tab.height(), metrics.height()) << text;
    EXPECT_GT(tab.width(), metrics.horizontalAdvance(desktop->SpaceTabs->tabText(i))) << text;
    // Counts the pixels of the caption alone. The style's border #a0a0a0 has grey value 160 and
    // its backgrounds 236 and 255, all above the limit of 96, while the text is black.
    int dark = 0;
    for (int y = tab.top(); y <= tab.bottom(); ++y)
      for (int x = tab.left(); x <= tab.right(); ++x) dark += qGray(strip.pixel(x, y)) < 96 ? 1 : 0;
    EXPECT_GT(dark, 10) << text << ": its caption is drawn";
  }
}

TEST_F(DesktopTest, TheMenuHasItsTwoExpandedCategoriesWithTheirActions) {
  TfrmDesktop* desktop = NewDesktop();
  TCategoryButtons* menu = desktop->MenuButtons;
  ASSERT_EQ(menu->CategoryCount(), 2);
  EXPECT_EQ(menu->Header(0)->text().toStdString(), "Objects");
  EXPECT_EQ(menu->Header(1)->text().toStdString(), "Configuration");
  EXPECT_TRUE(menu->IsExpanded(0) && menu->IsExpanded(1));
  // An empty Hint stands for an action made without one, whose tool tip is then its caption.
  struct Row {
    const char* Caption;
    const char* Hint;
  };
  const std::vector<std::vector<Row>> expected = {
      {{"Calendars", "Opens calendar editor"}, {"Classes", "Opens resource class editor"}, {"Resources", ""},
       {"Share", "Share your objects with others"}, {"Resource load", ""}},
      {{"Unit of measure", ""}, {"Give feedback ...", "Please tell us what you think about Zarn!"}}};
  for (int c = 0; c < 2; ++c) {
    ASSERT_EQ(menu->Buttons(c).size(), expected[static_cast<size_t>(c)].size());
    for (size_t i = 0; i < menu->Buttons(c).size(); ++i) {
      QToolButton* button = menu->Buttons(c)[i];
      EXPECT_EQ(button->defaultAction()->text().toStdString(), expected[static_cast<size_t>(c)][i].Caption);
      EXPECT_EQ(button->toolTip().toStdString(),
                *expected[static_cast<size_t>(c)][i].Hint ? expected[static_cast<size_t>(c)][i].Hint
                                                           : button->defaultAction()->text().toStdString());
      EXPECT_EQ(button->height(), TCategoryButtons::ButtonHeight);
      EXPECT_FALSE(button->icon().isNull()) << button->text().toStdString();
    }
  }
  // Platform colour values are 0x00BBGGRR.
  EXPECT_EQ(TCategoryButtons::FromWindowsColor(15724527), QColor(0xEF, 0xEF, 0xEF));
  // Three different bytes, so swapped red and blue would show; the grey above reads the same
  // either way.
  EXPECT_EQ(TCategoryButtons::FromWindowsColor(0x00102030), QColor(0x30, 0x20, 0x10));
  menu->SetExpanded(0, false);
  // The desktop is never shown here, so isVisible would be false in any case; isHidden tells
  // whether the button itself was folded away.
  EXPECT_TRUE(menu->Buttons(0).front()->isHidden());
}

// Window > Tile Horizontally made the desktop low: the menu's buttons and the pictures under
// it were drawn over one another. Made smaller, the panel lays them out again: the pictures
// give way first, then the menu scrolls.
TEST_F(DesktopTest, TheLeftPanelLaysItsMenuOutAgainWhenTheDesktopIsMadeLower) {
  TfrmDesktop* desktop = NewDesktop();
  TCategoryButtons* menu = desktop->MenuButtons;
  // Collected from top to bottom, each header followed by its buttons, so neighbours in the list
  // are neighbours on screen.
  std::vector<QWidget*> items;
  for (int c = 0; c < menu->CategoryCount(); ++c) {
    items.push_back(menu->Header(c));
    for (QToolButton* button : menu->Buttons(c)) items.push_back(button);
  }
  const std::vector<QWidget*> pictures = {desktop->ApplicationImage, desktop->CompanyImage, desktop->Label2};
  // Places menu items and pictures in the panel's coordinates, although they have different
  // parents and the menu may be scrolled.
  const auto inPanel = [desktop](QWidget* widget) {
    return QRect(widget->mapTo(desktop->pnlLeft, QPoint(0, 0)), widget->size());
  };
  // The seven buttons alone take 7 x 40 = 280 pixels, so 230 cannot hold even the menu and the
  // pictures must go. The second tall case shows that they come back.
  const struct {
    const char* Name;
    int Height;
    bool Pictures;
  } cases[] = {{"tall", 700, true}, {"tiled", 230, false}, {"tall again", 700, true}};
  desktop->show();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    desktop->resize(1000, c.Height);
    // Folding and resizing only post layout requests; processing events carries them out before
    // anything is measured.
    QCoreApplication::processEvents();
    desktop->grab();
    // The menu's items follow one another, each at its height.
    for (size_t i = 1; i < items.size(); ++i)
      EXPECT_GE(inPanel(items[i]).top(), inPanel(items[i - 1]).bottom() + 1) << items[i]->objectName().toStdString();
    // Guards against items squeezed flat: they could follow one another neatly and still be too
    // low to read.
    for (QWidget* item : items) EXPECT_GE(item->height(), item->sizeHint().height());
    // What the menu does not show it scrolls to.
    const QRect shown = inPanel(menu->viewport());
    // The part of the last item below the visible area. If it ends at 330 and the view at 200, the
    // scroll bar must reach at least 130. When everything fits, max keeps the value at 0.
    const int hidden = std::max(inPanel(items.back()).bottom() - shown.bottom(), 0);
    EXPECT_GE(menu->verticalScrollBar()->maximum(), hidden);
    // The pictures stand below the menu, inside the panel, or give way.
    for (QWidget* picture : pictures) {
      EXPECT_EQ(picture->isVisible(), c.Pictures) << picture->objectName().toStdString();
      if (!picture->isVisible()) continue;
      // Checked only for pictures on show; hidden ones keep an old position that says nothing.
      EXPECT_GT(inPanel(picture).top(), shown.bottom()) << picture->objectName().toStdString();
      EXPECT_TRUE(desktop->pnlLeft->rect().contains(inPanel(picture))) << picture->objectName().toStdString();
    }
  }
}

TEST_F(DesktopTest, UnitOfMeasureWaitsForItsEditorAndGivesItTheSpacesUnits) {
  TfrmDesktop* desktop = NewDesktop();
  desktop->show();
  // No opener is plugged in yet, so the action is greyed out.
  EXPECT_FALSE(desktop->acUnitOfMeasure->isEnabled());
  Ref<IUnitOfMeasureList> given;
  SetUnitOfMeasureEditorOpener([&given](QWidget*, const Ref<IUnitOfMeasureList>& units) { given = units; });
  // The action's state is renewed in showEvent, so the desktop has to be hidden and shown again to
  // notice the opener.
  desktop->hide();
  desktop->show();
  EXPECT_TRUE(desktop->acUnitOfMeasure->isEnabled());
  desktop->acUnitOfMeasure->trigger();
  // Empties the global slot again, because the opener refers to a local variable of this test and
  // later tests expect no editor.
  SetUnitOfMeasureEditorOpener({});
  // Compares pointers: the editor gets the module's own list of units, not a copy.
  EXPECT_EQ(given.get(), Master->Application()->get_UnitOfMeasures().get());
}

TEST_F(DesktopTest, FeedbackAndTheWebSiteOpenTheirAddressesAndNothingElseOpens) {
  // Has to exist before the first address is opened.
  Browser browser;
  TfrmDesktop* desktop = NewDesktop();
  desktop->acFeedback->trigger();
  desktop->Label2Click();
  EXPECT_EQ(browser.Opened, (std::vector<std::string>{"https://www.zelqo.example/feedback", "https://zelqo.example"}));
  EXPECT_EQ(desktop->Label2->text().toStdString(), "Visit our web site");

  browser.Opened.clear();
  // A local file, a script, a path and an empty text must all be turned down by the return value.
  for (const char* address : {"file:///etc/passwd", "javascript:alert(1)", "C:\\Windows\\notepad.exe", ""})
    EXPECT_FALSE(OpenWebAddress(QString::fromUtf8(address))) << address;
  for (const char* address : {"http://zelqo.example", "mailto:info@zelqo.example"})
    EXPECT_TRUE(OpenWebAddress(QString::fromUtf8(address))) << address;
  // Only the two accepted addresses arrived. The handler also listens for the file scheme, so an
  // opened file address would have raised the count.
  EXPECT_EQ(browser.Opened.size(), 2u);
}

TEST_F(DesktopTest, TheRightDockAreaOpensAt300AndClosesWithItsLastWindow) {
  TfrmDesktop* desktop = NewDesktop();
  // Wide enough for the 199 pixels of the menu, the centre and a dock of 300.
  desktop->resize(1200, 700);
  desktop->show();
  QApplication::processEvents();
  EXPECT_EQ(desktop->DockRightWidth(), 0);

  auto* first = new QWidget;
  desktop->DockRight(first);
  QApplication::processEvents();
  EXPECT_EQ(desktop->DockRightWidth(), 300);
  auto* second = new QWidget;
  desktop->DockRight(second);
  QApplication::processEvents();
  // The second window joins the open area without changing its width.
  EXPECT_EQ(desktop->DockRightWidth(), 300);

  // The dock takes the window as its child, so the window's parent is the dock made by DockRight.
  auto* firstDock = static_cast<QDockWidget*>(first->parentWidget());
  auto* secondDock = static_cast<QDockWidget*>(second->parentWidget());
  firstDock->setFloating(true);
  QApplication::processEvents();
  // The second window is still docked and keeps the area open.
  EXPECT_GT(desktop->DockRightWidth(), 0);
  // Now one window floats and the other is closed, so no dock is left to count.
  secondDock->close();
  QApplication::processEvents();
  EXPECT_EQ(desktop->DockRightWidth(), 0);
  // Docked back into the closed area, a window opens it at its width again.
  firstDock->setFloating(false);
  QApplication::processEvents();
  // With no other dock in the area, DockLeft sets the width to 300 instead of leaving it to the
  // layout.
  EXPECT_EQ(desktop->DockRightWidth(), 300);
}

TEST_F(DesktopTest, TheDesktopsLoadWindowIsDockedOnTheRightAndLetGoWithTheDesktop) {
  PlugLoadWindow();
  TfrmDesktop* desktop = NewDesktop();
  desktop->resize(1200, 700);
  desktop->show();
  QApplication::processEvents();
  // The load window was docked by the constructor, before the desktop had its size, and still gets
  // the full width.
  EXPECT_EQ(desktop->DockRightWidth(), 300);
  EXPECT_TRUE(LoadWindow->isVisible());
  // Deleted here rather than by the fixture, to see the destructor empty the slot that held this
  // desktop's window.
  delete desktop;
  EXPECT_EQ(ResourceLoadGraphs(), nullptr);
}

}  // namespace
}  // namespace zelqo

#include "TfrmDesktop_test.moc"
