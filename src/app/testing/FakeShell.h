// A shell for the data modules' tests: answers the critical-chain dialog from a script
// (result and the selection to leave), records what each showing was given, lets a test act
// in the project properties dialog, records the messages, the refused-update lists and the
// closed project windows, and hands out the editor a test gives it. Installed for the life
// of a FakeShellScope.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/modules/AppShell.h"
#include "app/modules/TServerUpdateFailed.h"
#include "app/modules/TGanttDataModule.h"

namespace zelqo::testing {

class FakeShell : public Implements<TBaseInterfacedObject, IAppShell> {
 public:
  struct Answer {
    int32_t Result;
    CriticalChainBuffers Selection;
  };

  void ShowMessage(const CString& text) override { Messages.push_back(text.ToUtf8()); }
  int32_t MessageBox(const CString& text, const CString&, int32_t) override {
    Messages.push_back(text.ToUtf8());
    return BoxAnswer;
  }
  void CloseProjectWindow(const CObject& id) override {
    ClosedWindows.push_back(id.ToInt64());
    if (OnCloseProjectWindow) OnCloseProjectWindow(id);
  }
  // "caption|text".
  void Announce(const CString& text, const CString& caption) override {
    Announcements.push_back(caption.ToUtf8() + "|" + text.ToUtf8());
  }
  void PostOpenEdits(const CObject& id) override {
    PostedEdits.push_back(id.ToInt64());
    if (OnPostOpenEdits) OnPostOpenEdits(id);
  }
  void PostOpenMasterDataEdits() override {
    if (OnPostOpenMasterDataEdits) OnPostOpenMasterDataEdits();
  }
  // Recorded as any close; answers WindowOpen.
  bool CloseDeletedProjectWindow(const CObject& id) override {
    CloseProjectWindow(id);
    return WindowOpen;
  }
  bool IsStandardApplication() override { return StandardApplication; }
  // Each list as "TypeName|Message" lines.
  void ShowUpdateErrors(const Ref<IList>& errors) override {
    std::vector<std::string>& shown = UpdateErrors.emplace_back();
    for (int32_t i = 0; i < errors->Count(); ++i) {
      auto* failed = dynamic_cast<TServerUpdateFailed*>(errors->get_Item(i).ToInterface().get());
      shown.push_back(failed ? failed->get_TypeName().ToUtf8() + "|" + failed->get_Message().ToUtf8() : "?");
    }
  }
  void RefreshResourceLoad() override { ++ResourceLoadRefreshes; }
  void RunReleaseWizard(TGanttDataModule&) override {}
  void RunProjectProperties(TGanttDataModule& module) override {
    if (EditProperties) EditProperties(module);
  }
  int32_t RunCriticalChainDialog(TGanttDataModule& module, CriticalChainBuffers& buffers) override {
    Shown.push_back(buffers);
    if (OnDialog) OnDialog(module);
    if (Answers.empty()) return PromptResult::Cancel;
    Answer answer = Answers.front();
    Answers.pop_front();
    buffers = answer.Selection;
    return answer.Result;
  }
  Ref<IInterface> CreateMasterDataEditor(MasterDataKind) override { return Editor; }

  bool StandardApplication = false;
  std::deque<Answer> Answers;
  // The selection each showing of the dialog started with.
  std::vector<CriticalChainBuffers> Shown;
  std::function<void(TGanttDataModule&)> OnDialog;
  std::function<void(TGanttDataModule&)> EditProperties;
  std::vector<std::string> Messages;
  // What every MessageBox answers.
  int32_t BoxAnswer = PromptResult::OK;
  std::vector<std::vector<std::string>> UpdateErrors;
  std::vector<int64_t> ClosedWindows;
  std::function<void(const CObject&)> OnCloseProjectWindow;
  bool WindowOpen = false;
  std::vector<int64_t> PostedEdits;
  std::vector<std::string> Announcements;
  std::function<void(const CObject&)> OnPostOpenEdits;
  std::function<void()> OnPostOpenMasterDataEdits;
  int ResourceLoadRefreshes = 0;
  // What CreateMasterDataEditor hands out.
  Ref<IInterface> Editor;
};

// Installs a FakeShell and puts the headless one back at the end.
class FakeShellScope {
 public:
  FakeShellScope() : Shell(MakeRef<FakeShell>()) { SetAppShell(Shell); }
  ~FakeShellScope() { SetAppShell(nullptr); }
  FakeShellScope(const FakeShellScope&) = delete;
  FakeShellScope& operator=(const FakeShellScope&) = delete;
  Ref<FakeShell> Shell;
};

inline CriticalChainBuffers Buffers(int32_t mask) {
  return CriticalChainBuffers{(mask & 1) != 0, (mask & 2) != 0, (mask & 4) != 0};
}

}  // namespace zelqo::testing
