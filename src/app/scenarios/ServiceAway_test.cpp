// The service away while the planner works, and back: zelqo-service runs as its own process,
// killed (SIGKILL), paused (SIGSTOP) and started again on its port and database by the test. A
// change of master data confirmed in its editor meanwhile gets a plain error box, stays
// pending, and reaches the service once as it answers again, without a further edit; the end
// of the program asks about a change still pending. A project tried for release while the
// service was away opens whole once it is back.
#include <gtest/gtest.h>

#include <QDialog>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/modules/TdmMaster.h"
#include "app/scenarios/testing/MasterDataHands.h"
#include "app/testing/DemoService.h"
#include "app/testing/DesktopProgram.h"
#include "app/testing/OtherClient.h"
#include "app/widgets/TDBEdit.h"
#include "app/windows/TfrmCrashReport.h"
#include "app/windows/calendar/TfrmCalendarEditor.h"
#include "app/windows/desktop/TfrmDesktop.h"
#include "app/windows/desktop/TfrmProjectDesktop.h"
#include "app/windows/resource/TfrmResourceEditor.h"
#include "app/windows/resourceclass/TfrmResourceClassEditor.h"
#include "app/windows/resourceclass/TfrmUnitOfMeasureEditor.h"
#include "framework/testing/FixedClock.h"
#include "service/testing/ServiceProcess.h"
#include "service/testing/TestFolder.h"
#include "service/testing/WaitingRequests.h"

namespace zelqo {
namespace {

using namespace testing;

constexpr int64_t Millimetre = 20, StandardChristmas = 31, Welder = 40, Saw = 52;
constexpr int64_t NewLineDesign = 300;
const char* const ServiceError = "An error occured while communicating with the server";

std::string Text(const CString& text) { return text.IsNull() ? std::string() : text.ToUtf8(); }

class ServiceAway : public ::testing::Test {
 protected:
  void SetUp() override {
    Start("0");
    Program.UseSettings(DemoFolder() / "Zarn.xml");
    Program.Dialogs = [this](QDialog& dialog) {
      if (dynamic_cast<TfrmCrashReport*>(&dialog)) {
        ++CrashReports;
        return static_cast<int>(QDialog::Rejected);
      }
      if (!Editing) {
        ADD_FAILURE() << "unexpected dialog " << dialog.objectName().toStdString();
        return static_cast<int>(QDialog::Rejected);
      }
      dialog.show();
      planner::Settle();
      Editing(dialog);
      return dialog.result();
    };
  }
  void TearDown() override { EXPECT_EQ(CrashReports, 0) << "the crash report showed"; }

  // zelqo-service on that port ("0": a free one) over the test's database.
  void Start(const std::string& port) {
    Service = std::make_unique<ServiceProcess>(std::vector<std::string>{
        "--port", port, "--db", (Folder.Path() / "service.db").string(), "--seed", (DemoFolder() / "seed.xml").string()});
    Service->WaitUntilListening();
  }
  // Started again where it listened, on what it stored.
  void Restart() { Start(std::to_string(Service->Port())); }
  std::vector<std::string> BoxesSince(size_t first) const {
    std::vector<std::string> boxes;
    for (size_t i = first; i < Program.Boxes.size(); ++i) boxes.push_back(BoxText(Program.Boxes[i]));
    return boxes;
  }

  FixedClock Clock{CDateTime::Create(2039, 12, 1, 9, 0, 0, 0), CTimeSpan(int64_t{0})};
  ScopedClock Installed{Clock};
  TestFolder Folder{"zelqo-service-away"};
  std::unique_ptr<ServiceProcess> Service;
  DesktopProgram Program;
  // What the planner does in the editor that opens.
  std::function<void(QDialog&)> Editing;
  int CrashReports = 0;
};

// --- Master data changed while the service is down ---

struct DownChange {
  const char* name;
  QAction* TfrmDesktop::*category;
  std::function<void(QDialog&)> type;  // typing and OK
  std::function<std::string(OtherClient&)> stored;
  std::string before, after;
};

class ServiceAwayMasterData : public ServiceAway, public ::testing::WithParamInterface<DownChange> {};

TEST_P(ServiceAwayMasterData, ReachesTheServiceOnceItAnswersAgain) {
  const DownChange& c = GetParam();
  std::string storedBefore, storedAfter;
  std::vector<std::string> whileDown, afterwards;
  bool pendingWhileDown = false, sentWhenBack = false;
  Editing = c.type;
  const int code = Program.Run(Service->Url(), [&] {
    {
      OtherClient other(Service->Url());
      storedBefore = c.stored(other);
    }
    Service->Kill();
    TfrmDesktop* desktop = planner::Desktop();
    EXPECT_TRUE(desktop && planner::ClickCategory(desktop->*c.category));
    pendingWhileDown = dmMaster()->HasPendingMasterData();
    whileDown = BoxesSince(0);
    const size_t boxes = Program.Boxes.size();
    Restart();
    // No further edit: the program sends what waited once the service answers again.
    sentWhenBack = planner::WaitUntil([] { return !dmMaster()->HasPendingMasterData(); });
    OtherClient fresh(Service->Url());
    storedAfter = c.stored(fresh);
    afterwards = BoxesSince(boxes);
    MainForm()->close();
  });
  ASSERT_EQ(code, 0);
  ASSERT_TRUE(Program.UserRan);
  EXPECT_EQ(storedBefore, c.before);
  ASSERT_FALSE(whileDown.empty());
  for (const std::string& box : whileDown) EXPECT_NE(box.find(ServiceError), std::string::npos) << box;
  EXPECT_TRUE(pendingWhileDown) << "the change was not kept";
  EXPECT_TRUE(sentWhenBack) << "the change waited for another edit";
  EXPECT_EQ(storedAfter, c.after);
  // Nothing left to ask about at the end.
  EXPECT_TRUE(afterwards.empty()) << afterwards.front();
}

std::string StoredResource(OtherClient& other) {
  Ref<contract::Resource> r = other.Resource(Saw);
  return r ? Text(r->get_Description()) + " v" + std::to_string(r->get_Version()) : "none";
}
std::string StoredCalendar(OtherClient& other) {
  Ref<contract::Calendar> c = other.Calendar(StandardChristmas);
  return c ? Text(c->get_Description()) + " v" + std::to_string(c->get_Version()) : "none";
}
std::string StoredClass(OtherClient& other) {
  Ref<contract::ResourceClass> c = other.ResourceClass(Welder);
  return c ? Text(c->get_Description()) + " v" + std::to_string(c->get_Version()) : "none";
}
std::string StoredUnit(OtherClient& other) {
  Ref<contract::UOM> u = other.UnitOfMeasure(Millimetre);
  return u ? Text(u->get_Description()) + " v" + std::to_string(u->get_Version()) : "none";
}

void RenameSaw(QDialog& dialog) {
  auto& editor = dynamic_cast<TfrmResourceEditor&>(dialog);
  ASSERT_TRUE(planner::ChooseObject(editor.Resources, Saw));
  planner::TypeOver(editor.edResourceDescription, QStringLiteral("Saw 1X"));
  planner::PressOK(editor.btnOK);
}

const DownChange DownChanges[] = {
    {"Resource", &TfrmDesktop::acResources, RenameSaw, StoredResource, "Saw 1 v1", "Saw 1X v2"},
    {"Calendar", &TfrmDesktop::acCalendars,
     [](QDialog& dialog) {
       auto& editor = dynamic_cast<TfrmCalendarEditor&>(dialog);
       ASSERT_TRUE(planner::TypeIntoCell(editor.Calendars, StandardChristmas, u"Description", QStringLiteral("Christmas X")));
       planner::Key(Qt::Key_Return);
       planner::PressOK(editor.Button1);
     },
     StoredCalendar, "Standard (Christmas) v1", "Christmas X v2"},
    {"ResourceClass", &TfrmDesktop::acClasses,
     [](QDialog& dialog) {
       auto& editor = dynamic_cast<TfrmResourceClassEditor&>(dialog);
       ASSERT_TRUE(planner::ChooseObject(editor.ResourceClasses, Welder));
       planner::TypeOver(editor.edDescription, QStringLiteral("Welder X"));
       planner::PressOK(editor.btnOK);
     },
     StoredClass, "Welder v1", "Welder X v2"},
    {"UnitOfMeasure", &TfrmDesktop::acUnitOfMeasure,
     [](QDialog& dialog) {
       auto& editor = dynamic_cast<TfrmUnitOfMeasureEditor&>(dialog);
       ASSERT_TRUE(planner::TypeIntoCell(editor.UnitOfMeasureItems, Millimetre, u"Description", QStringLiteral("mm X")));
       planner::Key(Qt::Key_Return);
       planner::PressOK(editor.btnOK);
     },
     StoredUnit, "mm v1", "mm X v2"},
};

INSTANTIATE_TEST_SUITE_P(Kinds, ServiceAwayMasterData, ::testing::ValuesIn(DownChanges),
                         [](const ::testing::TestParamInfo<DownChange>& info) { return std::string(info.param.name); });

// The service paused under the editor's OK and going on again before the program gives up:
// the save waits and ends as the service answers; the change is stored once, nothing waits.
TEST_F(ServiceAway, AChangeConfirmedWhileTheServiceIsPausedIsStoredOnceItGoesOn) {
  std::string stored;
  bool pending = true;
  Editing = [this](QDialog& dialog) {
    auto& editor = dynamic_cast<TfrmResourceEditor&>(dialog);
    ASSERT_TRUE(planner::ChooseObject(editor.Resources, Saw));
    planner::TypeOver(editor.edResourceDescription, QStringLiteral("Saw 1X"));
    Service->Pause();
    // The service goes on once the program's save waits for it.
    std::thread resume([this] {
      WaitForWaitingRequest(Service->Port());
      Service->Resume();
    });
    planner::PressOK(editor.btnOK);
    resume.join();
  };
  const int code = Program.Run(Service->Url(), [&] {
    TfrmDesktop* desktop = planner::Desktop();
    EXPECT_TRUE(desktop && planner::ClickCategory(desktop->acResources));
    pending = dmMaster()->HasPendingMasterData();
    OtherClient fresh(Service->Url());
    stored = StoredResource(fresh);
    MainForm()->close();
  });
  ASSERT_EQ(code, 0);
  ASSERT_TRUE(Program.UserRan);
  EXPECT_FALSE(pending);
  EXPECT_EQ(stored, "Saw 1X v2");
  for (const MessageBoxRequest& box : Program.Boxes) ADD_FAILURE() << "box: " << BoxText(box);
}

// The end of the program with a change the service has not stored: it asks, naming the
// change; Cancel keeps the program, No ends it and the service keeps what it had.
TEST_F(ServiceAway, TheEndOfTheProgramAsksAboutAChangeNotStored) {
  Editing = RenameSaw;
  std::vector<std::string> asked;
  bool stayed = false;
  const int code = Program.Run(Service->Url(), [&] {
    Service->Kill();
    TfrmDesktop* desktop = planner::Desktop();
    EXPECT_TRUE(desktop && planner::ClickCategory(desktop->acResources));
    const size_t boxes = Program.Boxes.size();
    Program.BoxAnswer = DialogResult::Cancel;
    MainForm()->actExit->trigger();
    planner::Settle();
    asked = BoxesSince(boxes);
    stayed = MainForm() != nullptr && MainForm()->isVisible();
    Program.BoxAnswer = DialogResult::No;
    MainForm()->actExit->trigger();
  });
  ASSERT_EQ(code, 0);
  ASSERT_TRUE(Program.UserRan);
  EXPECT_EQ(asked, (std::vector<std::string>{"Data has changed These changes of master data have not reached the "
                                             "service:\nResource 'Saw 1X'\n\nSend them now?"}));
  EXPECT_TRUE(stayed) << "Cancel ended the program";
  EXPECT_EQ(MainForm(), nullptr);
  Restart();
  OtherClient fresh(Service->Url());
  EXPECT_EQ(StoredResource(fresh), "Saw 1 v1");
}

// --- A project tried for release while the service is down ---

TEST_F(ServiceAway, AProjectTriedForReleaseWhileTheServiceIsDownOpensWholeOnceItIsBack) {
  size_t tasks = 0;
  std::vector<std::string> whileDown;
  const int code = Program.Run(Service->Url(), [&] {
    [&] {
      ASSERT_TRUE(planner::OpenFromList(NewLineDesign));
      planner::CloseProjectWindow(NewLineDesign);
      TfrmProjectDesktop* list = planner::ProjectList();
      ASSERT_TRUE(list);
      const int32_t row = planner::RowShowing(list->ProjectTreeControl, [](const Ref<IBaseInterface>& shown) {
        Ref<IProject> project = Query<IProject>(shown);
        return project && project->get_ID().ToInt64() == NewLineDesign;
      });
      ASSERT_TRUE(planner::ClickCell(list->ProjectTreeControl, row, u"Description"));
      // Release is offered once the resource load has run (its deferred run waits on the ticks).
      ASSERT_TRUE(planner::WaitUntil([this, list] {
        Clock.Ticks += 100;
        list->ActionList1Update();
        return list->acRelease->isEnabled();
      }));
      Service->Kill();
      ASSERT_TRUE(planner::Press(list->ToolBar1, list->acRelease));
      whileDown = BoxesSince(0);
      Restart();
      TfrmDockableGantt* window = planner::OpenFromList(NewLineDesign);
      ASSERT_TRUE(window);
      tasks = static_cast<size_t>(window->get_GanttData()->Project()->get_Tasks()->Count());
      planner::CloseProjectWindow(NewLineDesign);
    }();
    MainForm()->close();
  });
  ASSERT_EQ(code, 0);
  ASSERT_TRUE(Program.UserRan);
  ASSERT_EQ(whileDown.size(), 1u);
  EXPECT_NE(whileDown[0].find(ServiceError), std::string::npos) << whileDown[0];
  EXPECT_GT(tasks, 1u) << "the project opened empty";
}

}  // namespace
}  // namespace zelqo
