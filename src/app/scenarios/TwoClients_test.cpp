// Two clients on one space: the program with a project window open, and another program of
// the same planner that saves a task or the project. The open window shows the other's save
// through the service's push; when both change the same task and the program saves second,
// its window lists the refused task, its change stays pending, and the save after the push
// stores both; a change of the project's properties stays on top of the other's pushed one.
// What the planner typed into a row still in edit stays on top of the push too, and where
// both changed one value the planner is told that the later save replaces the other's.
//
// The other program speaks to the service at the wire: one program per process holds the
// process-wide service client and master data that the windows use.
#include <gtest/gtest.h>

#include <QPointer>

#include <functional>
#include <string>
#include <vector>

#include "app/modules/TServerUpdateFailed.h"
#include "app/scenarios/testing/DemoDesktop.h"
#include "app/testing/OtherClient.h"
#include "app/scenarios/testing/PlannerHands.h"
#include "app/windows/TfrmUpdateErrors.h"
#include "app/windows/project/TfrmProjectProps.h"
#include "remote/extenders/ExtenderInterfaces.h"

namespace zelqo {
namespace {

using namespace testing;

constexpr int64_t NewLineDesign = 300, LineDesign = 301, DesignReview = 305, LayoutDrawings = 302;
constexpr int64_t Hour = CTimeSpan::TicksPerHour;

Ref<contract::Timespan> Span(int64_t ticks) {
  auto span = MakeRef<contract::Timespan>();
  span->set_Ticks(ticks);
  return span;
}

class TwoClients : public ::testing::Test, protected DemoDesktop {
 protected:
  // Opens New line design with its summary expanded.
  TfrmDockableGantt* OpenLineDesign() {
    return planner::OpenExpanded(NewLineDesign, LineDesign);
  }
  // Runs the program with the other planner's client beside it: the planner's steps (which end
  // at their first failed assertion), then what must run either way (reading what the service
  // stored, closing the windows the steps opened); then the main window closes and the
  // program must end cleanly.
  void RunBesideTheOther(const std::function<void(OtherClient&)>& steps,
                         const std::function<void(OtherClient&)>& afterwards) {
    const int code = Program.Run(Service->Url(), [&] {
      OtherClient other(Service->Url());
      [&] {
        ASSERT_TRUE(other.LoggedIn);
        steps(other);
      }();
      afterwards(other);
      MainForm()->close();
    });
    ASSERT_EQ(code, 0);
    ASSERT_TRUE(Program.UserRan);
  }
  // A box a test did not take as expected (and clear) is a failure.
  void TearDown() override {
    for (const MessageBoxRequest& box : Program.Boxes) ADD_FAILURE() << "box: " << BoxText(box);
  }
  // The update-errors windows open over the main window.
  static QList<TfrmUpdateErrors*> UpdateErrorWindows() { return MainForm()->findChildren<TfrmUpdateErrors*>(); }
  // "Type|Message" of each refusal the window lists.
  static std::vector<std::string> Listed(TfrmUpdateErrors* window) {
    std::vector<std::string> lines;
    planner::RowShowing(window->MessageGrid, [&](const Ref<IBaseInterface>& shown) {
      if (auto* failed = dynamic_cast<TServerUpdateFailed*>(shown.get()))
        lines.push_back(failed->get_TypeName().ToUtf8() + "|" + failed->get_Message().ToUtf8());
      return false;
    });
    return lines;
  }
};

TEST_F(TwoClients, TheOpenWindowShowsTheOthersSaveThroughThePush) {
  bool shown = false;
  ASSERT_NO_FATAL_FAILURE(RunBesideTheOther(
      [&](OtherClient& other) {
        TfrmDockableGantt* window = OpenLineDesign();
        ASSERT_TRUE(window);
        ASSERT_TRUE(other.Rename(NewLineDesign, DesignReview, u"Design review with Bob"));
        shown = planner::WaitUntil([&] {
          return planner::TaskOf(window, DesignReview)->get_Description() == CString(u"Design review with Bob");
        });
        // Nothing of the planner's own to save.
        window->UpdateActions();
        EXPECT_FALSE(window->acSaveChanges->isEnabled());
      },
      [&](OtherClient&) { planner::CloseProjectWindow(NewLineDesign); }));
  EXPECT_TRUE(shown) << "the open window never showed the other's save";
}

TEST_F(TwoClients, BothChangeOneTaskTheSecondIsToldAndNeitherLosesTheOthersChange) {
  std::vector<std::string> listed;
  int64_t durationAfterRefusal = 0, durationAfterPush = 0;
  bool pendingAfterRefusal = false, pushShown = false, secondSaveEnabled = false;
  Ref<contract::Task> stored;
  size_t windowsAfterSecondSave = 0;
  ASSERT_NO_FATAL_FAILURE(RunBesideTheOther(
      [&](OtherClient& other) {
        TfrmDockableGantt* window = OpenLineDesign();
        ASSERT_TRUE(window);
        ASSERT_TRUE(planner::Type(window, DesignReview, u"Duration", QStringLiteral("3.00:00:00"), LayoutDrawings));
        ASSERT_TRUE(planner::WaitUntil([&] {
          window->UpdateActions();
          return window->acSaveChanges->isEnabled();
        }));
        // The other program saves the same task first; the planner's Save goes before the
        // service's push of it has come in.
        ASSERT_TRUE(other.Rename(NewLineDesign, DesignReview, u"Design review with Bob"));
        ASSERT_TRUE(planner::Press(window->ToolBar1, window->acSaveChanges));
        ASSERT_TRUE(planner::WaitUntil([] { return !UpdateErrorWindows().isEmpty(); }));
        QPointer<TfrmUpdateErrors> errors = UpdateErrorWindows().front();
        listed = Listed(errors);
        durationAfterRefusal = planner::TaskOf(window, DesignReview)->get_Duration().Ticks();
        window->UpdateActions();
        pendingAfterRefusal = window->acSaveChanges->isEnabled();

        pushShown = planner::WaitUntil([&] {
          return planner::TaskOf(window, DesignReview)->get_Description() == CString(u"Design review with Bob");
        });
        durationAfterPush = planner::TaskOf(window, DesignReview)->get_Duration().Ticks();
        errors->close();
        planner::Settle();
        window->UpdateActions();
        secondSaveEnabled = window->acSaveChanges->isEnabled();
        ASSERT_TRUE(secondSaveEnabled) << "nothing left to save after the push";
        ASSERT_TRUE(planner::Press(window->ToolBar1, window->acSaveChanges));
        windowsAfterSecondSave = static_cast<size_t>(UpdateErrorWindows().size());
      },
      [&](OtherClient& other) {
        stored = other.Task(NewLineDesign, DesignReview);
        planner::CloseProjectWindow(NewLineDesign);
      }));
  EXPECT_EQ(listed, (std::vector<std::string>{"Task|Failed to update task 'Design review'"}));
  EXPECT_EQ(durationAfterRefusal, 24 * Hour) << "the refused change was not kept";
  EXPECT_TRUE(pendingAfterRefusal) << "Save was not enabled after the refusal";
  EXPECT_TRUE(pushShown) << "the other's change never showed";
  EXPECT_EQ(durationAfterPush, 24 * Hour) << "the push overwrote the planner's change";
  EXPECT_EQ(windowsAfterSecondSave, 0u) << "the save after the push was refused";
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->get_Description().ToUtf8(), "Design review with Bob");
  EXPECT_EQ(stored->get_Duration()->get_Ticks(), 24 * Hour);
}

TEST_F(TwoClients, BothChangeTheProjectsPropertiesAndThePushKeepsThePlannersChange) {
  Program.Dialogs = [](QDialog& dialog) {
    auto* properties = dynamic_cast<TfrmProjectProps*>(&dialog);
    if (!properties) {
      ADD_FAILURE() << "unexpected dialog " << dialog.objectName().toStdString();
      return int{QDialog::Rejected};
    }
    properties->edDaysPerMonth->setText(QStringLiteral("22"));
    QTest::mouseClick(properties->btnOK, Qt::LeftButton);
    return properties->result();
  };
  bool pending = false, pushShown = false, pendingAfterPush = false;
  int32_t daysAfterPush = 0;
  size_t windowsAfterSave = 0;
  Ref<contract::Project> stored;
  ASSERT_NO_FATAL_FAILURE(RunBesideTheOther(
      [&](OtherClient& other) {
        TfrmDockableGantt* window = OpenLineDesign();
        ASSERT_TRUE(window);
        ASSERT_TRUE(planner::Press(window->ToolBar1, window->acProjectProperties));
        window->UpdateActions();
        pending = window->acSaveChanges->isEnabled();
        ASSERT_TRUE(pending) << "the properties dialog left nothing to save";

        ASSERT_TRUE(other.Save(other.Project(NewLineDesign), contract::UpdateState_Modified,
                               [](contract::Project& p) { p.set_Description(CString(u"New line design B")); }));
        Ref<IProject> project = window->get_GanttData()->Project();
        pushShown = planner::WaitUntil([&] { return project->get_Description() == CString(u"New line design B"); });
        daysAfterPush = Query<IExtendedProjectDataModel>(project)->get_DaysPerMonth();
        window->UpdateActions();
        pendingAfterPush = window->acSaveChanges->isEnabled();
        ASSERT_TRUE(planner::Press(window->ToolBar1, window->acSaveChanges));
        windowsAfterSave = static_cast<size_t>(UpdateErrorWindows().size());
      },
      [&](OtherClient& other) {
        stored = other.Project(NewLineDesign);
        planner::CloseProjectWindow(NewLineDesign);
      }));
  EXPECT_TRUE(pushShown) << "the other's name never showed";
  EXPECT_EQ(daysAfterPush, 22) << "the push overwrote the planner's change";
  EXPECT_TRUE(pendingAfterPush) << "the planner's change was no longer pending";
  EXPECT_EQ(windowsAfterSave, 0u) << "the save after the push was refused";
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->get_Description().ToUtf8(), "New line design B");
  EXPECT_EQ(stored->get_DaysPerMonth(), 22);
}

// Both rename one task: the other saves first, and its version comes in through the push while
// the planner's rename is unsaved. The planner's name stays on top and the planner is told
// that saving replaces the other's value; the planner's save, the later one, stores it.
TEST_F(TwoClients, BothRenameOneTaskTheLaterSaveWinsAndItsPlannerIsTold) {
  std::string nameAfterPush;
  std::vector<std::string> told;
  size_t windowsAfterSave = 0;
  Ref<contract::Task> stored;
  ASSERT_NO_FATAL_FAILURE(RunBesideTheOther(
      [&](OtherClient& other) {
        TfrmDockableGantt* window = OpenLineDesign();
        ASSERT_TRUE(window);
        ASSERT_TRUE(planner::ClickCell(window->TreeControl, planner::RowOfTask(window->TreeControl, DesignReview),
                                       u"Description"));
        planner::Keys(QStringLiteral("Name from C2"));
        planner::Key(Qt::Key_Return);
        Ref<ITask> task = planner::TaskOf(window, DesignReview);
        const int64_t version = Query<IVersionedObject>(task)->GetVersion();

        ASSERT_TRUE(other.Rename(NewLineDesign, DesignReview, u"Name from C1"));
        ASSERT_TRUE(planner::WaitUntil([&] { return Query<IVersionedObject>(task)->GetVersion() > version; }))
            << "the other's save never came in";
        planner::WaitUntil([&] { return !Program.Boxes.empty(); });
        for (const MessageBoxRequest& box : Program.Boxes) told.push_back(BoxText(box));
        Program.Boxes.clear();
        nameAfterPush = task->get_Description().ToUtf8();
        ASSERT_TRUE(planner::Press(window->ToolBar1, window->acSaveChanges));
        windowsAfterSave = static_cast<size_t>(UpdateErrorWindows().size());
      },
      [&](OtherClient& other) {
        stored = other.Task(NewLineDesign, DesignReview);
        planner::CloseProjectWindow(NewLineDesign);
      }));
  EXPECT_EQ(nameAfterPush, "Name from C2") << "the push overwrote the planner's name";
  EXPECT_EQ(told, (std::vector<std::string>{
                      "Changed by another user Another user saved other values where you have unsaved changes. "
                      "Yours are kept and replace them when you save:\n"
                      "Task 'Name from C2': Name"}));
  EXPECT_EQ(windowsAfterSave, 0u) << "the later save was refused";
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->get_Description().ToUtf8(), "Name from C2");
}

// The other deletes the project while the planner has an unsaved change of it open in its
// window: the window closes without asking to save (there is nothing left to save onto), the
// planner is told, and nothing keeps failing.
TEST_F(TwoClients, TheOthersDeletionOfTheProjectClosesThePlannersWindowAndSaysSo) {
  Program.BoxAnswer = DialogResult::Yes;
  bool closed = false, listed = true;
  std::vector<std::string> told;
  size_t errorWindows = 0;
  ASSERT_NO_FATAL_FAILURE(RunBesideTheOther(
      [&](OtherClient& other) {
        TfrmDockableGantt* window = OpenLineDesign();
        ASSERT_TRUE(window);
        ASSERT_TRUE(planner::Type(window, DesignReview, u"Description", QStringLiteral("QA review"), LayoutDrawings));
        ASSERT_TRUE(other.Save(other.Project(NewLineDesign), contract::UpdateState_Deleted, [](contract::Project&) {}));
        closed = planner::WaitUntil([] { return planner::ProjectWindow(NewLineDesign) == nullptr; });
        planner::WaitUntil([&] { return !Program.Boxes.empty(); });
        planner::Settle();
        listed = planner::ListedProject(u"New line design") != 0;
        errorWindows = static_cast<size_t>(UpdateErrorWindows().size());
        for (const MessageBoxRequest& box : Program.Boxes) told.push_back(BoxText(box));
        Program.Boxes.clear();
      },
      [&](OtherClient&) {
        if (planner::ProjectWindow(NewLineDesign)) {
          Program.BoxAnswer = DialogResult::No;
          planner::CloseProjectWindow(NewLineDesign);
        }
      }));
  EXPECT_TRUE(closed) << "the window of the deleted project stayed open";
  EXPECT_FALSE(listed);
  EXPECT_EQ(told, (std::vector<std::string>{"Project deleted Another user deleted the project 'New line design'. "
                                            "Your unsaved changes of it are discarded."}));
  EXPECT_EQ(errorWindows, 0u);
}

// The other deletes a task the planner renamed and has not saved: the row goes, the planner is
// told that the rename went with it, and nothing is left to save.
TEST_F(TwoClients, TheOthersDeletionOfATaskThePlannerRenamedSaysSo) {
  constexpr int64_t WorkshopExtension = 100, CutSteel = 101, PaintFrame = 103;
  bool gone = false, pending = true;
  std::vector<std::string> told, stored;
  ASSERT_NO_FATAL_FAILURE(RunBesideTheOther(
      [&](OtherClient& other) {
        TfrmDockableGantt* window = planner::OpenFromList(WorkshopExtension);
        ASSERT_TRUE(window);
        ASSERT_TRUE(planner::Type(window, PaintFrame, u"Description", QStringLiteral("Paint frame A"), CutSteel));
        ASSERT_TRUE(other.Save(WorkshopExtension, PaintFrame, contract::UpdateState_Deleted, [](contract::Task&) {}));
        planner::WaitUntil([&] { return !Program.Boxes.empty(); });
        for (const MessageBoxRequest& box : Program.Boxes) told.push_back(BoxText(box));
        Program.Boxes.clear();
        gone = !planner::TaskOf(window, PaintFrame);
        window->UpdateActions();
        pending = window->acSaveChanges->isEnabled();
      },
      [&](OtherClient& other) {
        stored = other.TaskDescriptions(WorkshopExtension);
        planner::CloseProjectWindow(WorkshopExtension);
      }));
  EXPECT_TRUE(gone);
  EXPECT_EQ(told, (std::vector<std::string>{"Deleted by another user Another user deleted what you changed and have "
                                            "not saved. Your changes of it are discarded:\nTask 'Paint frame A'"}));
  EXPECT_FALSE(pending) << "Save offers what went with the task";
  EXPECT_EQ(stored, (std::vector<std::string>{"Cut steel", "Weld frame"}));
}

// The planner types into a task's cell and stays in its row (the cell's editor still open, or
// closed with Return) when the other's save of another field of the task comes in through the
// push: the planner's typed value stays on top of the other's version and the next save
// stores both.
struct EditLeftOpen {
  const char* name;
  bool returnPressed;
};

class TwoClientsEditLeftOpen : public TwoClients, public ::testing::WithParamInterface<EditLeftOpen> {};

TEST_P(TwoClientsEditLeftOpen, ThePushKeepsThePlannersTypedValue) {
  std::string nameAfterPush, shownAfterPush;
  bool pendingAfterPush = false;
  size_t windowsAfterSave = 0;
  Ref<contract::Task> stored;
  ASSERT_NO_FATAL_FAILURE(RunBesideTheOther(
      [&](OtherClient& other) {
        TfrmDockableGantt* window = OpenLineDesign();
        ASSERT_TRUE(window);
        const int32_t row = planner::RowOfTask(window->TreeControl, LayoutDrawings);
        ASSERT_TRUE(planner::ClickCell(window->TreeControl, row, u"Description"));
        planner::Keys(QStringLiteral("LD from C2"));
        if (GetParam().returnPressed) planner::Key(Qt::Key_Return);

        ASSERT_TRUE(other.Save(NewLineDesign, LayoutDrawings, contract::UpdateState_Modified,
                               [](contract::Task& task) { task.set_Duration(Span(24 * Hour)); }));
        ASSERT_TRUE(planner::WaitUntil(
            [&] { return planner::TaskOf(window, LayoutDrawings)->get_Duration().Ticks() == 24 * Hour; }))
            << "the other's save never showed";
        planner::Settle();
        nameAfterPush = planner::TaskOf(window, LayoutDrawings)->get_Description().ToUtf8();
        shownAfterPush = planner::CellText(window->TreeControl, planner::RowOfTask(window->TreeControl, LayoutDrawings),
                                           u"Description");
        window->UpdateActions();
        pendingAfterPush = window->acSaveChanges->isEnabled();
        ASSERT_TRUE(planner::Press(window->ToolBar1, window->acSaveChanges));
        windowsAfterSave = static_cast<size_t>(UpdateErrorWindows().size());
      },
      [&](OtherClient& other) {
        stored = other.Task(NewLineDesign, LayoutDrawings);
        planner::CloseProjectWindow(NewLineDesign);
      }));
  EXPECT_EQ(nameAfterPush, "LD from C2") << "the push dropped the planner's typed name";
  EXPECT_EQ(shownAfterPush, "LD from C2");
  EXPECT_TRUE(pendingAfterPush) << "the planner's change was no longer pending";
  EXPECT_EQ(windowsAfterSave, 0u) << "the save after the push was refused";
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->get_Description().ToUtf8(), "LD from C2");
  EXPECT_EQ(stored->get_Duration()->get_Ticks(), 24 * Hour);
}

const EditLeftOpen EditsLeftOpen[] = {
    {"EditorOpen", false},
    {"ReturnPressedRowNotLeft", true},
};
INSTANTIATE_TEST_SUITE_P(Edits, TwoClientsEditLeftOpen, ::testing::ValuesIn(EditsLeftOpen),
                         [](const ::testing::TestParamInfo<EditLeftOpen>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zelqo
