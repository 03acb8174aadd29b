// A shell for the modules' tests: records the messages, the refused-update lists and the
// closed project windows, and hands out the editor a test gives it. Installed for the life
// of a RecordingAppShellScope.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/modules/AppShell.h"
#include "app/modules/TServerUpdateFailed.h"
#include "framework/system/CException.h"

namespace zelqo::testing {

// Turns the calls a module makes on its shell into public vectors and a counter that a test reads
// afterwards. Questions get fixed answers, and calls that would need a project module throw, so a
// test that strays into them stops there. The scope below installs the shell, and through its
// Shell member the test sets the editor and the close hook before acting.
class RecordingAppShell : public Implements<TBaseInterfacedObject, IAppShell> {
 public:
  void ShowMessage(const CString& text) override { Messages.push_back(text.ToUtf8()); }
  int32_t MessageBox(const CString& text, const CString&, int32_t) override {
    Messages.push_back(text.ToUtf8());
    // The answer is No whatever buttons were asked for.
    return PromptResult::No;
  }
  void CloseProjectWindow(const CObject& id) override {
    ClosedWindows.push_back(id.ToInt64());
    // Runs after the ID is recorded, so the hook already finds it in ClosedWindows.
    if (OnCloseProjectWindow) OnCloseProjectWindow(id);
  }
  bool IsStandardApplication() override { return false; }
  // Each list as "TypeName|Message" lines.
  void ShowUpdateErrors(const Ref<IList>& errors) override {
    // Added before the loop, so an empty list still leaves an entry and the size counts the calls.
    std::vector<std::string>& shown = UpdateErrors.emplace_back();
    for (int32_t i = 0; i < errors->Count(); ++i) {
      auto* failed = dynamic_cast<TServerUpdateFailed*>(errors->get_Item(i).ToInterface().get());
      // The "?" keeps positions aligned: entry 2 is always error 2.
      shown.push_back(failed ? failed->get_TypeName().ToUtf8() + "|" + failed->get_Message().ToUtf8() : "?");
    }
  }
  void RefreshResourceLoad() override { ++ResourceLoadRefreshes; }
  void RunReleaseWizard(TGanttDataModule&) override { Refuse(); }
  void RunProjectProperties(TGanttDataModule&) override { Refuse(); }
  // Needs no return value because Refuse is noreturn.
  int32_t RunCriticalChainDialog(TGanttDataModule&, CriticalChainBuffers&) override { Refuse(); }
  Ref<IInterface> CreateMasterDataEditor(MasterDataKind kind) override {
    EditorKinds.push_back(kind);
    return Editor;
  }

  std::vector<std::string> Messages;
  std::vector<std::vector<std::string>> UpdateErrors;
  std::vector<int64_t> ClosedWindows;
  std::function<void(const CObject&)> OnCloseProjectWindow;
  int ResourceLoadRefreshes = 0;
  std::vector<MasterDataKind> EditorKinds;
  Ref<IInterface> Editor;

 private:
  [[noreturn]] static void Refuse() { throw InvalidOperationException(CString(u"Not in these tests.")); }
};

class RecordingAppShellScope {
 public:
  RecordingAppShellScope() : Shell(MakeRef<RecordingAppShell>()) { SetAppShell(Shell); }
  // Sets null, not the shell installed before, so an inner scope's end also uninstalls an outer
  // one's.
  ~RecordingAppShellScope() { SetAppShell(nullptr); }
  RecordingAppShellScope(const RecordingAppShellScope&) = delete;
  RecordingAppShellScope& operator=(const RecordingAppShellScope&) = delete;

  Ref<RecordingAppShell> Shell;
};

}  // namespace zelqo::testing
