// The headless shell: texts and questions go to the user prompt, every dialog is refused.
#include "app/modules/AppShell.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/modules/TGanttDataModule.h"
#include "framework/collections/CArrayList.h"
#include "framework/system/CException.h"
#include "remote/testing/RecordingPrompt.h"

namespace zelqo {
namespace {

// Gives each test a recording prompt and the shell that AppShell() answers while none is
// installed. This relies on every test that installs a shell removing it again, since the
// installed shell outlives the fixture.
class HeadlessShell : public ::testing::Test {
 protected:
  // The message of what call raises, "" when it raises no InvalidOperationException.
  template <class Call>
  static std::string Refusal(Call call) {
    // Only InvalidOperationException is caught; any other exception leaves the helper and fails
    // the test.
    try {
      call();
    } catch (const InvalidOperationException& e) {
      return e.what();
    }
    return "";
  }

  testing::RecordingPromptScope Prompt;
  Ref<IAppShell> Shell = AppShell();
};

TEST_F(HeadlessShell, MessagesAndQuestionsGoToTheInstalledPrompt) {
  // The preset answer shows that MessageBox hands back the prompt's result instead of one of its
  // own.
  Prompt.Prompt->Answer = PromptResult::Yes;
  Shell->ShowMessage(CString(u"Saved"));
  EXPECT_EQ(Shell->MessageBox(CString(u"Delete it?"), CString(u"Delete"), PromptButtons::YesNoCancel), PromptResult::Yes);
  ASSERT_EQ(Prompt.Prompt->Boxes.size(), 2u);
  EXPECT_EQ(Prompt.Prompt->Boxes[0].Text, "Saved");
  // ShowMessage uses the prompt's text-only call, which is recorded as a plain message and not as
  // a question.
  EXPECT_FALSE(Prompt.Prompt->Boxes[0].Question);
  EXPECT_EQ(Prompt.Prompt->Boxes[1].Text, "Delete it?");
  EXPECT_EQ(Prompt.Prompt->Boxes[1].Caption, "Delete");
  EXPECT_EQ(Prompt.Prompt->Boxes[1].Buttons, PromptButtons::YesNoCancel);
}

TEST_F(HeadlessShell, UpdateErrorsAreShownOneBoxEach) {
  Ref<IList> errors = MakeRef<CArrayList>();
  errors->Add(CObject(CString(u"Calendar 20: changed by someone else")));
  errors->Add(CObject(CString(u"Task 7: deleted")));
  Shell->ShowUpdateErrors(errors);
  // Two list entries must make two boxes, and index 1 holding the second text shows that list
  // order is kept.
  ASSERT_EQ(Prompt.Prompt->Boxes.size(), 2u);
  EXPECT_EQ(Prompt.Prompt->Boxes[1].Text, "Task 7: deleted");
}

// Closing a window and refreshing the resource load have empty bodies in the headless shell, so an
// ID that belongs to no project is harmless and the prompt stays unused.
TEST_F(HeadlessShell, WindowsThatDoNotExistAreLeftAlone) {
  EXPECT_NO_THROW(Shell->CloseProjectWindow(CObject(int64_t{100})));
  EXPECT_NO_THROW(Shell->RefreshResourceLoad());
  EXPECT_FALSE(Shell->IsStandardApplication());
  EXPECT_TRUE(Prompt.Prompt->Boxes.empty());
}

TEST_F(HeadlessShell, EveryDialogIsRefusedByName) {
  Ref<TGanttDataModule> module = MakeRef<TGanttDataModule>(nullptr);
  CriticalChainBuffers buffers;
  // Each lambda discards its call's result, so methods returning nothing, a number or a reference
  // fit one table. The captures are by reference, which holds because the calls run while module
  // and buffers are still in scope.
  const struct {
    std::function<void()> call;
    const char* dialog;
  } cases[] = {
      {[&] { Shell->RunReleaseWizard(*module); }, "release wizard"},
      {[&] { Shell->RunProjectProperties(*module); }, "project properties dialog"},
      {[&] { Shell->RunCriticalChainDialog(*module, buffers); }, "critical chain dialog"},
      {[&] { Shell->CreateMasterDataEditor(MasterDataKind::Calendars); }, "calendar editor"},
      {[&] { Shell->CreateMasterDataEditor(MasterDataKind::Resources); }, "resource editor"},
      {[&] { Shell->CreateMasterDataEditor(MasterDataKind::ResourceClasses); }, "resource class editor"},
  };
  // A call that is not refused yields an empty text, in which the dialog's name is not found, so a
  // missing refusal fails here and prints that name.
  for (const auto& c : cases) EXPECT_NE(Refusal(c.call).find(c.dialog), std::string::npos) << c.dialog;
}

// A shell installed by the program replaces the headless one until it is removed.
class CountingShell : public Implements<TBaseInterfacedObject, IAppShell> {
 public:
  // Counts instead of prompting, which lets a test tell this shell's handling from the headless
  // one's.
  void ShowMessage(const CString&) override { ++Messages; }
  int32_t MessageBox(const CString&, const CString&, int32_t) override { return PromptResult::OK; }
  void Announce(const CString&, const CString&) override {}
  void CloseProjectWindow(const CObject&) override {}
  bool CloseDeletedProjectWindow(const CObject&) override { return false; }
  void PostOpenEdits(const CObject&) override {}
  void PostOpenMasterDataEdits() override {}
  // Answers the opposite of the headless shell, so this one call reveals which of the two is
  // installed.
  bool IsStandardApplication() override { return true; }
  void ShowUpdateErrors(const Ref<IList>&) override {}
  void RefreshResourceLoad() override {}
  void RunReleaseWizard(TGanttDataModule&) override {}
  void RunProjectProperties(TGanttDataModule&) override {}
  int32_t RunCriticalChainDialog(TGanttDataModule&, CriticalChainBuffers&) override { return PromptResult::OK; }
  Ref<IInterface> CreateMasterDataEditor(MasterDataKind) override { return nullptr; }
  int Messages = 0;
};

// The calls go through AppShell() and not the fixture's Shell, because that reference was taken
// before the installation and still points to the headless shell.
TEST_F(HeadlessShell, AnInstalledShellAnswersUntilItIsRemoved) {
  // This reference keeps the object alive after its removal, so its count can still be read at the
  // end.
  Ref<CountingShell> installed = MakeRef<CountingShell>();
  SetAppShell(installed);
  AppShell()->ShowMessage(CString(u"x"));
  EXPECT_TRUE(AppShell()->IsStandardApplication());
  // Null brings the headless answer back, and also keeps the installed shell from reaching the
  // fixtures of later tests.
  SetAppShell(nullptr);
  EXPECT_FALSE(AppShell()->IsStandardApplication());
  EXPECT_EQ(installed->Messages, 1);
  // The one message was counted by the installed shell, so none may have reached the prompt as
  // well.
  EXPECT_TRUE(Prompt.Prompt->Boxes.empty());
}

}  // namespace
}  // namespace zelqo
