// The main window: the progress display and its message pumping, the stored window position,
// closing, the active-window broadcast, project windows, the menus' enabled states, the time
// scales, the styles, context help and the desktop's message boxes.
#include "app/windows/main/TMainForm.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTest>
#include <QUrl>

#include <memory>
#include <string>
#include <vector>

#include "app/modules/AppShell.h"
#include "app/modules/TServerUpdateFailed.h"
#include "app/windows/ApplicationLook.h"
#include "app/windows/TAppForm.h"
#include "app/windows/TfrmLogin.h"
#include "app/windows/TfrmUpdateErrors.h"
#include "app/windows/main/ContextHelp.h"
#include "app/windows/main/DesktopShell.h"
#include "app/windows/main/WindowEvents.h"
#include "forms/services/MessageBox.h"
#include "framework/collections/CArrayList.h"
#include "framework/testing/FixedClock.h"
#include "remote/settings/TSettings.h"
#include "remote/testing/SettingsFolders.h"
#include "scheduler/core/ScheduleEventArgs.h"
#include "timebar/TTimebarConfiguration.h"

namespace zelqo {
namespace {

// Takes the https addresses the desktop would open in the browser.
class HelpBrowser : public QObject {
  Q_OBJECT
 public:
  // The URL handler is registered for the whole process and calls Open by its name through the
  // meta-object system, which is why Open is Q_INVOKABLE. The destructor takes the registration
  // back, so that no later https address is sent to a freed object.
  HelpBrowser() { QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "Open"); }
  ~HelpBrowser() override { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }
  // Fully encoded text keeps the percent escapes, so a test compares the address as it would leave
  // the program.
  Q_INVOKABLE void Open(const QUrl& url) { Opened.push_back(url.toString(QUrl::FullyEncoded).toStdString()); }
  std::vector<std::string> Opened;
};

// Members are freed in reverse order of declaration: the window goes first, while the clock, the
// settings it was given and the list its children write to on their way out still exist. Moving
// Window further up would break that.
class MainWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    Window = std::make_unique<TMainForm>(*Settings);
    // A counter takes the place of the real message pump, so a test can tell how often the window
    // pumped, and no events run in the middle of a progress report.
    Window->SetMessagePump([this] { ++Pumps; });
  }

  testing::SettingsFolders Folders;
  std::unique_ptr<TSettings> Settings = std::make_unique<TSettings>(nullptr, Folders.Location());
  // The progress test counts its milliseconds from the 5000 given here.
  FixedClock Clock{CDateTime::Create(2010, 3, 10, 14, 25, 0, 0), CTimeSpan::Zero(), 5000};
  ScopedClock Installed{Clock};
  // The children freed, by name; declared before the window, which frees the rest.
  std::vector<std::string> freed;
  std::unique_ptr<TMainForm> Window;
  int Pumps = 0;
};

// Goes through the handler a schedule's progress event would call, with no sender. The tests below
// show what it makes of the numbers: the phase picks the text, position and maxPos become a
// percentage (1 of 4 gives 25), and a negative position hides the bar.
void Report(TMainForm& window, int32_t phase, int32_t position, int32_t maxPos) {
  ScheduleProgressEventArgs args(phase, position, maxPos);
  window.ProgressEventHandler(nullptr, &args);
}

// Pumping on every report would slow the work being reported, so it is limited by time: 101
// reports within 900 ms pump once, for the new phase text, and the next pump comes when a full
// second has passed.
TEST_F(MainWindow, ProgressWithinOneSecondPumpsOnlyAtThePhaseChange) {
  for (int32_t position = 0; position <= 100; ++position) {
    // Position 0 falls on tick 5000 and position 100 on 5900, which stays short of the second that
    // ends at 6000.
    Clock.Ticks = 5000 + static_cast<uint32_t>(position) * 9;  // 900 ms in all
    Report(*Window, 0, position, 100);
  }
  EXPECT_FALSE(Window->ProgressBar->isHidden());
  EXPECT_EQ(Window->Progress(), 100);
  EXPECT_EQ(Window->ProgressPhase().ToUtf8(), "loading");
  EXPECT_EQ(Pumps, 1);

  Window->SetProgressPhase(CString(u"loading"));
  EXPECT_EQ(Pumps, 1) << "the same phase text pumps nothing";

  // Exactly 1000 ms is already enough for a pump. The position also drops from 100 to 50 here, and
  // the bar follows it down.
  Clock.Ticks = 5000 + 1000;  // a second after the bar showed
  Report(*Window, 0, 50, 100);
  EXPECT_EQ(Pumps, 2);
  EXPECT_EQ(Window->Progress(), 50);

  Report(*Window, 2, 1, 4);
  EXPECT_EQ(Window->ProgressPhase().ToUtf8(), "saving");
  EXPECT_EQ(Window->Progress(), 25);

  // A position of -1 ends the display: the bar is hidden and the phase text in panel 1 is emptied,
  // whatever the total says.
  Report(*Window, 2, -1, 4);
  EXPECT_TRUE(Window->ProgressBar->isHidden());
  EXPECT_EQ(Window->StatusPanels[1]->text().toStdString(), "");
}

// A total of zero must not be divided by: the percentage is 0 while the phase text still changes.
// An unknown phase is the reverse case: the text stays, but the position counts, 3 of 6 giving 50.
TEST_F(MainWindow, ATotalOfZeroShowsNoProgress) {
  Report(*Window, 1, 7, 0);
  EXPECT_EQ(Window->Progress(), 0);
  EXPECT_EQ(Window->ProgressPhase().ToUtf8(), "scheduling");
  Report(*Window, 5, 3, 6);  // an unknown phase leaves the text
  EXPECT_EQ(Window->ProgressPhase().ToUtf8(), "scheduling");
  EXPECT_EQ(Window->Progress(), 50);
}

// The bar is a child of the panel it covers, so its geometry is in the panel's own coordinates and
// must equal the panel's rect.
TEST_F(MainWindow, TheBarSitsOverStatusPanelTwo) {
  Window->resize(900, 500);
  Window->show();
  Window->SetProgress(10);
  // The layout gets its turn here; before it the panels and the bar need not have their final
  // sizes.
  QCoreApplication::processEvents();
  EXPECT_EQ(Window->ProgressBar->parentWidget(), Window->StatusPanels[2]);
  EXPECT_EQ(Window->ProgressBar->geometry(), Window->StatusPanels[2]->rect());
  // The four panels take 750 pixels together, which the window's width of 900 leaves room for, so
  // none is squeezed.
  const int widths[] = {500, 100, 100, 50};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Window->StatusPanels[i]->width(), widths[i]) << i;
  // Qt sends this event when the pointer rests on an action with a status tip; sending it directly
  // tests the window's answer without moving a mouse.
  QStatusTipEvent tip(QStringLiteral("Opens the setup dialog"));
  QCoreApplication::sendEvent(Window.get(), &tip);
  EXPECT_EQ(Window->StatusPanels[0]->text().toStdString(), "Opens the setup dialog");
}

// The whole window has to fit on the desktop. At 400,300 its edges are at 800 and 600, just
// inside; at 401 the right edge is 801, and at 301 the bottom is 601. The answer is one optional
// point, so a bad coordinate drops the good one too, as does text that is empty, lacks the comma
// or has a part that is no number.
TEST(MainWindowPosition, AStoredPositionIsAppliedOnlyWhenItFits) {
  const QSize window(400, 300), desktop(800, 600);
  const struct {
    const char16_t* text;
    bool applied;
  } cases[] = {
      {u"100,50", true}, {u"400,300", true},  // exactly fits
      {u"401,50", false},                     // the right edge past the desktop: top not applied either
      {u"100,301", false}, {u"", false},       {u"12", false}, {u"abc,5", false}, {u"5,x", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(CString(c.text).ToUtf8());
    const std::optional<QPoint> position = TMainForm::StoredPosition(CString(c.text), window, desktop);
    EXPECT_EQ(position.has_value(), c.applied);
  }
  EXPECT_EQ(TMainForm::StoredPosition(CString(u"100,50"), window, desktop), QPoint(100, 50));
}

// A child that records when it goes.
class RecordingChild : public QWidget, public IProjectWindow {
 public:
  // The title is the name, which is what the Window menu test looks for. The list is held by
  // reference and written to in the destructor, so it has to outlive the child.
  RecordingChild(std::vector<std::string>& freed, std::string name, int64_t project)
      : Freed_(freed), Name_(std::move(name)), Project_(project) {
    setWindowTitle(QString::fromStdString(Name_));
  }
  ~RecordingChild() override { Freed_.push_back(Name_); }
  CObject ProjectID() const override { return CObject(Project_); }

 private:
  std::vector<std::string>& Freed_;
  std::string Name_;
  int64_t Project_;
};

// Carries no project ID; the main window can tell it from a project window only by the interface
// it implements.
class DesktopChild : public QWidget, public IDesktopWindow {};

// The order is checked right after close() with no events run in between, so the children must be
// freed during the close itself and not by a deferred delete.
TEST_F(MainWindow, ClosingWritesThePositionAndFreesTheChildrenLastFirst) {
  for (const char* name : {"first", "second", "third"}) Window->AddChild(new RecordingChild(freed, name, 1));
  bool asked = false;
  Window->SetCloseQuery([&] { asked = true; });
  // The position is stored as left and top with a comma between, the same form that StoredPosition
  // reads.
  Window->move(120, 64);
  Window->close();
  EXPECT_TRUE(asked);
  EXPECT_EQ(freed, (std::vector<std::string>{"third", "second", "first"}));
  EXPECT_EQ(Settings->WindowPosition().ToUtf8(), "120,64");
}

// Two windows share project 7, so closing by project must not stop at the first match, and the
// window of project 8 must survive.
TEST_F(MainWindow, ProjectWindowsAreFoundAndClosedByTheirProject) {
  Window->AddChild(new RecordingChild(freed, "seven a", 7));
  Window->AddChild(new RecordingChild(freed, "eight", 8));
  Window->AddChild(new RecordingChild(freed, "seven b", 7));
  ASSERT_NE(Window->FindProjectWindow(CObject(int64_t{8})), nullptr);
  EXPECT_EQ(Window->FindProjectWindow(CObject(int64_t{9})), nullptr);
  Window->CloseProjectWindow(CObject(int64_t{7}));
  // Closed children go by deferred delete, which needs an event loop. None runs in a test, so the
  // pending deletes are carried out by hand.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // Sorted because the order in which the two windows close is not part of what is tested.
  std::sort(freed.begin(), freed.end());
  EXPECT_EQ(freed, (std::vector<std::string>{"seven a", "seven b"}));
  EXPECT_EQ(Window->MdiArea->subWindowList().size(), 1);
  Window->AddChild(new DesktopChild);
  // Closes the window of project 8, which leaves the sub-window list at once, without its deferred
  // delete having run. The one remaining entry is the desktop.
  Window->CloseAllProjectWindows();
  EXPECT_EQ(Window->MdiArea->subWindowList().size(), 1) << "the desktop stays";
}

// A form that writes down every broadcast it receives, with the window it names.
class RecordingForm : public TAppForm {
 public:
  RecordingForm(std::vector<std::pair<QWidget*, QWidget*>>& log) : Log_(log) {}

 protected:
  // The event is noted first and then passed on, so the form still handles it as any other form
  // does. The cast relies on the type number, which is checked just before it.
  bool event(QEvent* e) override {
    if (e->type() == ActiveWindowChangedEvent::EventType)
      Log_.emplace_back(this, static_cast<ActiveWindowChangedEvent*>(e)->Window());
    return TAppForm::event(e);
  }

 private:
  std::vector<std::pair<QWidget*, QWidget*>>& Log_;
};

// The log is read straight after the call with no events processed, so a posted broadcast would
// leave it empty. The sender is among the receivers, and each receiver is told the same window.
TEST_F(MainWindow, TheBroadcastReachesEveryFormInCreationOrderBeforeItReturns) {
  std::vector<std::pair<QWidget*, QWidget*>> log;
  RecordingForm first(log), sender(log), last(log);
  Window->BroadcastActiveWindowChanged(&sender);
  std::vector<QWidget*> receivers;
  for (const auto& [receiver, window] : log) {
    receivers.push_back(receiver);
    EXPECT_EQ(window, &sender);
  }
  EXPECT_EQ(receivers, (std::vector<QWidget*>{&first, &sender, &last}));
  // The main window is on the list too, before the forms made after it.
  const std::vector<QWidget*> forms = TAppForm::Forms();
  const auto main = std::find(forms.begin(), forms.end(), Window.get());
  ASSERT_NE(main, forms.end());
  EXPECT_LT(main - forms.begin(), std::find(forms.begin(), forms.end(), &first) - forms.begin());
}

// Each command depends on the kind of the active child: import on the desktop, export on a project
// window, and with no child both are off. Import also needs its command set, as the desktop
// factory test shows.
TEST_F(MainWindow, ImportNeedsTheDesktopAndExportAProjectWindow) {
  EXPECT_FALSE(Window->actImport->isEnabled());
  EXPECT_FALSE(Window->actExport->isEnabled());
  QWidget* exported = nullptr;
  int imports = 0;
  Window->SetImportCommand([&] { ++imports; });
  Window->SetExportCommand([&](QWidget* project) { exported = project; });
  Window->show();
  auto* desktop = new DesktopChild;
  auto* project = new RecordingChild(freed, "project", 3);
  QMdiSubWindow* desktopChild = Window->AddChild(desktop);
  QMdiSubWindow* projectChild = Window->AddChild(project);

  // The enabled states are read with no events processed after the switch, so they must follow the
  // activation directly.
  Window->MdiArea->setActiveSubWindow(desktopChild);
  EXPECT_TRUE(Window->actImport->isEnabled());
  EXPECT_FALSE(Window->actExport->isEnabled());
  Window->actImport->trigger();
  EXPECT_EQ(imports, 1);

  Window->MdiArea->setActiveSubWindow(projectChild);
  EXPECT_FALSE(Window->actImport->isEnabled());
  EXPECT_TRUE(Window->actExport->isEnabled());
  Window->actExport->trigger();
  // The command receives the project widget itself, not the MDI frame that AddChild put around it.
  EXPECT_EQ(exported, project);
}

// An ampersand in a caption marks the shortcut letter, so it is part of what is compared. The
// print action exists with its caption but stays hidden.
TEST_F(MainWindow, HasItsMenus) {
  const struct {
    QAction* action;
    const char* caption;
  } cases[] = {{Window->actImport, "Import ..."},
               {Window->actExport, "Export ..."},
               {Window->actSetup, "Setup ..."},
               {Window->actPrint, "Print ..."},
               {Window->actExit, "E&xit"},
               {Window->actCascade, "&Cascade"},
               {Window->actTileHorizontally, "Tile &Horizontally"},
               {Window->actTileVertically, "Tile &Vertically"},
               {Window->actMinimizeAll, "&Minimize All"},
               {Window->actArrangeAll, "&Arrange All"},
               {Window->actAbout, "&About..."}};
  for (const auto& c : cases) EXPECT_EQ(c.action->text().toStdString(), c.caption);
  EXPECT_FALSE(Window->actPrint->isVisible());
  EXPECT_EQ(Window->FileMenu->title().toStdString(), "&File");
  EXPECT_EQ(Window->WindowMenu->title().toStdString(), "&Window");
  EXPECT_EQ(Window->HelpMenu->title().toStdString(), "&Help");
}

// The Window menu lists each window by its title as the planner wrote it: an ampersand shows
// as itself, not as the mark of a shortcut, and a 5,000-character project name is shortened
// instead of making the menu as wide as the screen.
TEST_F(MainWindow, TheWindowMenuListsEachTitleAsWrittenAndShortened) {
  Window->resize(800, 600);
  Window->show();
  const std::string longName(5000, 'L');
  Window->AddChild(new RecordingChild(freed, "R&D plant", 1));
  Window->AddChild(new RecordingChild(freed, longName, 2));
  QMenuBar* bar = Window->menuBar();
  // The menu is opened by a real click on the bar, so that anything the window does when the menu
  // opens has happened before the entries are read.
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(Window->WindowMenu->menuAction()).center());
  ASSERT_TRUE(Window->WindowMenu->isVisible());
  const QList<QAction*> entries = Window->WindowMenu->actions();
  // Entries 0 to 4 are the commands, 5 is the separator, and the windows follow at 6 and 7. The
  // assertion stops the test before a shorter list is indexed.
  ASSERT_EQ(entries.size(), 8) << "five commands, a separator and the two windows";
  // The first ampersand makes the number 1 the shortcut; the doubled one is how Qt draws a literal
  // ampersand.
  EXPECT_EQ(entries[6]->text().toStdString(), "&1 R&&D plant");
  const QString shortened = entries[7]->text();
  EXPECT_TRUE(shortened.startsWith(QStringLiteral("&2 LLL"))) << shortened.left(20).toStdString();
  EXPECT_TRUE(shortened.endsWith(QChar(0x2026))) << "shortened with an ellipsis";
  EXPECT_LT(Window->WindowMenu->width(), 600) << "the menu keeps to the width of a short list";
  // An open popup menu keeps taking the mouse and keyboard, so it is closed before the test ends.
  Window->WindowMenu->close();
}

// Horizontal tiling stacks the windows in rows of full width, vertical tiling sets them side by
// side at full height. In a viewport 500 high the second row starts at 250. The window added first
// comes first, although the second was added later.
TEST_F(MainWindow, TilingLaysTheChildrenOutInRowsOrColumns) {
  Window->resize(800, 600);
  Window->show();
  QMdiSubWindow* a = Window->AddChild(new RecordingChild(freed, "a", 1));
  QMdiSubWindow* b = Window->AddChild(new RecordingChild(freed, "b", 2));
  // Read after show(), and taken from the viewport because the children are placed in its
  // coordinates.
  const QSize area = Window->MdiArea->viewport()->size();
  Window->actTileHorizontally->trigger();
  EXPECT_EQ(a->geometry(), QRect(0, 0, area.width(), area.height() / 2));
  EXPECT_EQ(b->geometry().top(), area.height() / 2);
  Window->actTileVertically->trigger();
  EXPECT_EQ(a->geometry(), QRect(0, 0, area.width() / 2, area.height()));
  EXPECT_EQ(b->geometry().left(), area.width() / 2);
}

// The scales run from fine to coarse, and each has an upper band over a lower one. The lower band
// has the scale's own unit. The year scale uses years in both, with an upper count of 10, so one
// upper cell spans ten lower ones.
TEST_F(MainWindow, TheTimeScaleConfigurationHoldsTheFiveScales) {
  struct Band {
    const char16_t* name;
    const char16_t* format;
    int32_t count;
  };
  const struct {
    const char16_t* scale;
    Band upper, lower;
  } expected[] = {
      {u"Hour scale", {u"Day band", u"!5", 1}, {u"Hour band", u"t", 1}},
      {u"Day scale", {u"Week band", u"ddd dd MMM yyyy", 1}, {u"Day band", u"!5", 1}},
      {u"Week scale", {u"Month band", u"MMM yyyy", 1}, {u"Week band", u"dd", 1}},
      {u"Month scale", {u"Quarter band", u"MMM yy", 1}, {u"Month band", u"MMM", 1}},
      {u"Year scale", {u"Year band", u"yyyy", 10}, {u"Year band", u"yy", 1}},
  };
  Ref<ITimescaleList> scales = Window->TimebarConfiguration1->get_Scales();
  ASSERT_EQ(scales->Count(), 5);
  for (int32_t i = 0; i < 5; ++i) {
    Ref<ITimescale> scale = scales->get_Item_scale(i);
    EXPECT_EQ(scale->get_Name(), CString(expected[i].scale));
    ASSERT_EQ(scale->get_Bands()->Count(), 2);
    // Puts the expected bands in the order of the band index: 0 is the upper, 1 the lower.
    const Band* bands[] = {&expected[i].upper, &expected[i].lower};
    for (int32_t j = 0; j < 2; ++j) {
      Ref<ITimescaleBand> band = scale->get_Bands()->get_Item_band(j);
      EXPECT_EQ(band->get_Name(), CString(bands[j]->name)) << i << "/" << j;
      EXPECT_EQ(band->get_DisplayFormat(), CString(bands[j]->format)) << i << "/" << j;
      EXPECT_EQ(band->get_Count(), bands[j]->count) << i << "/" << j;
      EXPECT_EQ(band->get_Height(), -1);
      EXPECT_EQ(band->get_Offset(), 0);
      EXPECT_FALSE(band->get_OwnerDraw());
      EXPECT_TRUE(band->get_WeekStart() == DayOfWeek::Monday);
    }
  }
  // Same order as the scales above, so index i names the unit of scale i's lower band.
  const ScaleFlag units[] = {Scale_Hour, Scale_Day, Scale_Week, Scale_Month, Scale_Year};
  for (int32_t i = 0; i < 5; ++i)
    EXPECT_TRUE(scales->get_Item_scale(i)->get_Bands()->get_Item_band(1)->get_Scale() == units[i]) << i;
}

// The style is compared by pointer: the window must hold the very object the application look
// holds, not an equal copy.
TEST_F(MainWindow, SharesTheApplicationsStylesAndBackground) {
  EXPECT_EQ(Window->ApplicationStyle().get(), ApplicationLook::Instance().ApplicationStyle().get());
  EXPECT_EQ(Window->Stylesheet(), ApplicationLook::Instance().Stylesheet());
  EXPECT_EQ(Window->MdiArea->background().color(), BackgroundColorOf(Window->ApplicationStyle()));
}

// The factory runs when the window is first shown, and hiding and showing it again must not make a
// second desktop.
TEST_F(MainWindow, TheFirstActivationShowsTheDesktopOnce) {
  int made = 0;
  Window->SetDesktopFactory([&]() -> QWidget* {
    ++made;
    return new DesktopChild;
  });
  Window->show();
  Window->hide();
  Window->show();
  EXPECT_EQ(made, 1);
  ASSERT_EQ(Window->MdiArea->subWindowList().size(), 1);
  EXPECT_TRUE(Window->actImport->isEnabled() == false) << "no import command is plugged in";
}

// The windows pick their pictures by fixed index, so adding or removing one in the middle of a
// list would shift the rest. Only the indices listed here are checked.
TEST_F(MainWindow, TheImageListsHoldAPictureAtEveryIndexTheWindowsUse) {
  const struct {
    const TImageList* list;
    QSize size;
    std::vector<int> used;
  } cases[] = {
      {&Window->Images_24x24, QSize(24, 24), {1, 4, 5, 8, 9, 10}},
      {&Window->Images_24x24_Disabled, QSize(24, 24), {1, 4, 5, 8, 9, 10}},
      {&Window->Buttons_16x16, QSize(16, 16), {22, 23}},
      {&Window->Buttons_16x16_Disabled, QSize(16, 16), {22, 23}},
      {&Window->SmallArrows, QSize(7, 11), {0, 1, 2, 3}},
  };
  for (const auto& c : cases) {
    for (int index : c.used) {
      const QImage image = c.list->Image(index);
      // A null image has no size, so a missing picture stops the test here before its pixels are
      // read.
      ASSERT_EQ(image.size(), c.size) << index;
      int opaque = 0;
      for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) opaque += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
      // More visible pixels than one row holds are required: at least 25 in a 24 by 24 picture and
      // 8 in a 7 by 11 one. A blank picture fails, as does one with just a few stray pixels.
      EXPECT_GT(opaque, image.width()) << "index " << index << " shows a picture";
    }
  }
  // The date button (22) has colour; its disabled picture (23) is grey.
  const QImage date = Window->Buttons_16x16.Image(22), disabled = Window->Buttons_16x16.Image(23);
  // One coloured pixel is enough to set the first flag, while one pixel that is not grey clears
  // the second.
  bool coloured = false, grey = true;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const QColor a = date.pixelColor(x, y), b = disabled.pixelColor(x, y);
      coloured |= a.alpha() > 0 && a.red() != a.blue();
      // Fully transparent pixels are skipped, since their colour values are not seen.
      grey &= b.alpha() == 0 || (b.red() == b.green() && b.green() == b.blue());
    }
  EXPECT_TRUE(coloured);
  EXPECT_TRUE(grey);
  // An index equal to the count is one past the end and answers a null image.
  EXPECT_TRUE(Window->Buttons_16x16.Image(Window->Buttons_16x16.Count()).isNull());
}

// The topic joins the names of form and control with an underscore. A control without a name, or
// the form itself, gives the form's name alone.
TEST(ContextHelp, TheTopicIsTheFormAndTheControl) {
  TfrmLogin login;
  EXPECT_EQ(HelpTopicOf(login.edEmail).toStdString(), "frmLogin_edEmail");
  // Declared after its parent, so it is destroyed first and takes itself off the parent's list of
  // children; the parent would otherwise try to delete an object on the stack.
  QWidget unnamed(&login);
  EXPECT_EQ(HelpTopicOf(&unnamed).toStdString(), "frmLogin");
  EXPECT_EQ(HelpTopicOf(&login).toStdString(), "frmLogin");
}

// A slash at the end of the base address makes no difference to the path. The topic has to stay a
// single path segment, so its slashes become %2F and its question mark %3F; otherwise the dots
// would climb the path and the rest would be read as a query.
TEST(ContextHelp, TheAddressPercentEncodesTheTopic) {
  EXPECT_EQ(HelpAddress(QStringLiteral("https://help.example"), QStringLiteral("frmLogin_edEmail")).toString().toStdString(),
            "https://help.example/Wiki/tabid/87/topic/frmLogin_edEmail/Default.aspx");
  const QUrl odd = HelpAddress(QStringLiteral("https://help.example/"), QStringLiteral("a/../b c?d"));
  EXPECT_EQ(odd.toString(QUrl::FullyEncoded).toStdString(),
            "https://help.example/Wiki/tabid/87/topic/a%2F..%2Fb%20c%3Fd/Default.aspx");
  EXPECT_EQ(odd.host().toStdString(), "help.example");
}

TEST_F(MainWindow, ContextHelpTakesTheNextPressAnywhereAndOpensThePageOfTheControlUnderIt) {
  // Has to exist before the press, or the address would go to the machine's real browser.
  HelpBrowser browser;
  auto* form = new QWidget;
  form->setObjectName(QStringLiteral("frmProject"));
  auto* edit = new QLineEdit(form);
  edit->setObjectName(QStringLiteral("edName"));
  edit->setGeometry(10, 10, 120, 22);
  Window->AddChild(form)->setGeometry(0, 0, 300, 200);
  Window->show();

  Window->StartHelp();
  // Holding the mouse is what brings a press over a child window to the main window; the cursor is
  // the visible sign of the mode. One press has to undo both.
  EXPECT_EQ(QWidget::mouseGrabber(), Window.get());
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WhatsThisCursor);
  // The press goes to the main window, which holds the mouse; the control is found under it.
  QTest::mousePress(Window.get(), Qt::LeftButton, {}, edit->mapTo(Window.get(), QPoint(5, 5)));
  EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  ASSERT_EQ(browser.Opened.size(), 1u);
  // Only the end and the scheme are compared, because the host comes from outside this test.
  EXPECT_TRUE(browser.Opened[0].ends_with("/Wiki/tabid/87/topic/frmProject_edName/Default.aspx")) << browser.Opened[0];
  EXPECT_TRUE(browser.Opened[0].starts_with("https://")) << browser.Opened[0];

  // Help mode lasts for one press.
  QTest::mousePress(Window.get(), Qt::LeftButton, {}, edit->mapTo(Window.get(), QPoint(5, 5)));
  EXPECT_EQ(browser.Opened.size(), 1u);
}

TEST_F(MainWindow, TheDesktopPromptShowsBoxesAndOpensSetup) {
  InstallDesktopShell(*Window);
  std::vector<MessageBoxRequest> boxes;
  // The presenter stands in for the dialog, which would otherwise wait for a user. Its Yes must
  // come back from Show as the prompt's own result type.
  MessageBoxPresenter previous = MessageBox::SetPresenter([&](const MessageBoxRequest& request) {
    boxes.push_back(request);
    return DialogResult::Yes;
  });
  UserPrompt()->Show(CString(u"<b>not bold</b>"));
  EXPECT_EQ(UserPrompt()->Show(CString(u"Connect?"), CString(u"Failed to connect"), PromptButtons::YesNoCancel),
            PromptResult::Yes);
  AppShell()->ShowMessage(CString(u"plain"));
  // Restored before the assertions: a failed ASSERT leaves the test at once, and the presenter
  // would then keep a reference to a list that is gone.
  MessageBox::SetPresenter(previous);
  RemoveDesktopShell();
  ASSERT_EQ(boxes.size(), 3u);
  // A one-argument box shows its text as the main instruction.
  EXPECT_EQ(boxes[0].Caption.ToUtf8(), "<p>&lt;b&gt;not bold&lt;/b&gt;</p>");
  EXPECT_EQ(boxes[1].Caption.ToUtf8(), "Failed to connect");
  EXPECT_EQ(boxes[1].Text.ToUtf8(), "Connect?");
  EXPECT_EQ(boxes[2].Caption.ToUtf8(), "plain");
  EXPECT_FALSE(AppShell()->IsStandardApplication());
}

// Both batches are reported before any window is closed, so the first must not block the second or
// be reused for it.
TEST_F(MainWindow, EachBatchOfRefusedUpdatesOpensItsOwnWindowWithoutABox) {
  InstallDesktopShell(*Window);
  int boxes = 0;
  MessageBoxPresenter previous = MessageBox::SetPresenter([&](const MessageBoxRequest&) {
    ++boxes;
    return DialogResult::OK;
  });
  for (int batch = 0; batch < 2; ++batch) {
    Ref<CArrayList> errors = MakeRef<CArrayList>();
    errors->Add(CObject(MakeRef<TServerUpdateFailed>(CString(u"Task"), -3, CString(u"Failed to update task 'Cut steel'"))));
    AppShell()->ShowUpdateErrors(errors);
  }
  MessageBox::SetPresenter(previous);
  RemoveDesktopShell();
  EXPECT_EQ(boxes, 0);
  // The windows are found as children of the main window, which therefore frees any that are still
  // open when it goes.
  const QList<TfrmUpdateErrors*> windows = Window->findChildren<TfrmUpdateErrors*>();
  ASSERT_EQ(windows.size(), 2);
  for (TfrmUpdateErrors* w : windows) {
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->isModal());
    w->close();
  }
  // Closing only schedules the deletion; once the pending deletes have run, the main window must
  // have no such child left.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(Window->findChildren<TfrmUpdateErrors*>().isEmpty());
}

}  // namespace
}  // namespace zelqo

#include "TMainForm_test.moc"
