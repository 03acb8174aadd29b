/*
 * Holds the process-wide shell and supplies a headless one whenever none is installed. Callers
 * fetch the shell through AppShell() and get the same interface either way: messages pass to the
 * user prompt, window requests do nothing, and dialogs throw.
 */
#include "app/modules/AppShell.h"

#include "framework/system/CException.h"
#include "framework/threading/ProcessWideReference.h"

namespace zelqo {

namespace {

// No windows: texts go to the user prompt, dialogs are refused.
class HeadlessAppShell : public Implements<TBaseInterfacedObject, IAppShell> {
 public:
  void ShowMessage(const CString& text) override { UserPrompt()->Show(text); }
  int32_t MessageBox(const CString& text, const CString& caption, int32_t buttons) override {
    return UserPrompt()->Show(text, caption, buttons);
  }
  void Announce(const CString& text, const CString& caption) override {
    UserPrompt()->Show(text, caption, PromptButtons::OK);
  }
  void CloseProjectWindow(const CObject&) override {}
  bool CloseDeletedProjectWindow(const CObject&) override { return false; }
  void PostOpenEdits(const CObject&) override {}
  void PostOpenMasterDataEdits() override {}
  bool IsStandardApplication() override { return false; }
  void ShowUpdateErrors(const Ref<IList>& errors) override {
    // A null list counts as no errors.
    if (!errors) return;
    for (int32_t i = 0; i < errors->Count(); ++i) UserPrompt()->Show(errors->get_Item(i).ToString());
  }
  void RefreshResourceLoad() override {}
  void RunReleaseWizard(TGanttDataModule&) override { Refuse(u"release wizard"); }
  void RunProjectProperties(TGanttDataModule&) override { Refuse(u"project properties dialog"); }
  int32_t RunCriticalChainDialog(TGanttDataModule&, CriticalChainBuffers&) override {
    Refuse(u"critical chain dialog");
  }
  Ref<IInterface> CreateMasterDataEditor(MasterDataKind kind) override {
    // Refuse does not return, so the first two cases cannot fall through. ResourceClasses breaks
    // out to the last refusal, which also leaves the function no path without a return value.
    switch (kind) {
      case MasterDataKind::Calendars:
        Refuse(u"calendar editor");
      case MasterDataKind::Resources:
        Refuse(u"resource editor");
      case MasterDataKind::ResourceClasses:
        break;
    }
    Refuse(u"resource class editor");
  }

 private:
  // Builds the message from the dialog's name: "calendar editor" gives "The calendar editor needs
  // the desktop."
  [[noreturn]] static void Refuse(const char16_t* dialog) {
    throw InvalidOperationException(CString(u"The ") + CString(dialog) + CString(u" needs the desktop."));
  }
};

ProcessWideReference<IAppShell> Shell_;

}  // namespace

Ref<IAppShell> AppShell() {
  // The local reference is tested and returned itself, so a concurrent SetAppShell cannot change
  // the answer between check and return. The fallback has no state, so a new one per call behaves
  // alike.
  if (Ref<IAppShell> shell = Shell_.Get()) return shell;
  return MakeRef<HeadlessAppShell>();
}

void SetAppShell(const Ref<IAppShell>& shell) { Shell_.Set(shell); }

}  // namespace zelqo
