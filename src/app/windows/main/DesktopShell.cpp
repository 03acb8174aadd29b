#include "app/windows/main/DesktopShell.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>
#include <utility>

#include "app/modules/AppShell.h"
#include "app/windows/CCSchedulerDialog.h"
#include "app/windows/TfrmUpdateErrors.h"
#include "app/windows/calendar/CalendarMasterDataEditor.h"
#include "app/windows/main/ServiceWaitIndicator.h"
#include "app/windows/main/TMainForm.h"
#include "app/windows/project/ProjectToolWindows.h"
#include "app/windows/project/TfrmProjectProps.h"
#include "app/windows/release/TfrmReleaseProject.h"
#include "app/windows/resource/ResourceMasterDataEditor.h"
#include "app/windows/resourceclass/TfrmResourceClassEditor.h"
#include "app/windows/resourceclass/TfrmUnitOfMeasureEditor.h"
#include "forms/services/MessageBox.h"

namespace zelqo {

namespace {

class DesktopPrompt : public Implements<TBaseInterfacedObject, IUserPrompt> {
 public:
  explicit DesktopPrompt(TMainForm& window) : Window_(&window) {}
  void Show(const CString& text) override { MessageBox::Show(MessageBox::PlainText(text)); }
  int32_t Show(const CString& text, const CString& caption, int32_t buttons) override {
    return static_cast<int32_t>(
        MessageBox::Show(MessageBox::PlainText(text), MessageBox::PlainText(caption), static_cast<MessageBoxButtons>(buttons)));
  }
  void OpenSetup() override {
    if (Window_) Window_->Setup();
  }
  void WaitingForService(bool waiting) override {
    if (!Window_) return;
    if (waiting)
      Window_->ServiceWait->Begin();
    else
      Window_->ServiceWait->End();
  }

 private:
  QPointer<TMainForm> Window_;
};

// The windows that exist; what has no window yet goes to the shell installed before (the
// headless one), which shows texts through the prompt and refuses dialogs.
class DesktopAppShell : public Implements<TBaseInterfacedObject, IAppShell> {
 public:
  DesktopAppShell(TMainForm& window, Ref<IAppShell> fallback) : Window_(&window), Fallback_(std::move(fallback)) {}
  void ShowMessage(const CString& text) override { Fallback_->ShowMessage(text); }
  int32_t MessageBox(const CString& text, const CString& caption, int32_t buttons) override {
    return Fallback_->MessageBox(text, caption, buttons);
  }
  void Announce(const CString& text, const CString& caption) override {
    if (!Window_) return Fallback_->Announce(text, caption);
    QTimer::singleShot(0, Window_.data(), [text, caption] {
      MessageBox::Show(MessageBox::PlainText(text), MessageBox::PlainText(caption), MessageBoxButtons::OK);
    });
  }
  void CloseProjectWindow(const CObject& id) override {
    if (Window_) Window_->CloseProjectWindow(id);
  }
  bool CloseDeletedProjectWindow(const CObject& id) override { return Window_ && Window_->CloseDeletedProjectWindow(id); }
  void PostOpenEdits(const CObject& id) override {
    if (Window_) Window_->PostOpenEdits(id);
  }
  void PostOpenMasterDataEdits() override {
    for (QWidget* window : QApplication::topLevelWidgets())
      if (auto* units = dynamic_cast<TfrmUnitOfMeasureEditor*>(window); units && units->isVisible()) units->PostOpenEdits();
  }
  bool IsStandardApplication() override { return Window_ && Window_->IsStandardApplication; }
  // Each batch with refusals gets its own window, not modal, which goes with the project
  // window whose save was refused.
  void ShowUpdateErrors(const Ref<IList>& errors) override {
    QWidget* saving = Window_ ? Window_->SavingProjectWindow() : nullptr;
    ShowUpdateErrorsWindow(errors, saving ? saving : Window_.data());
  }
  // A deferred run of the desktop's load window, when there is one.
  void RefreshResourceLoad() override {
    if (IResourceLoadWindow* window = ResourceLoadGraphs()) window->Refresh(false);
  }
  void RunReleaseWizard(TGanttDataModule& module) override { RunReleaseWizardDialog(module, Window_); }
  void RunProjectProperties(TGanttDataModule& module) override { RunProjectPropertiesDialog(module, Window_); }
  int32_t RunCriticalChainDialog(TGanttDataModule&, CriticalChainBuffers& buffers) override {
    TfrmRunCCScheduler dialog(Window_);
    return dialog.Run(buffers);
  }
  Ref<IInterface> CreateMasterDataEditor(MasterDataKind kind) override {
    if (kind == MasterDataKind::ResourceClasses) return NewResourceClassEditor(Window_);
    if (kind == MasterDataKind::Resources) return CreateResourceMasterDataEditor(Window_);
    if (kind == MasterDataKind::Calendars) return CreateCalendarMasterDataEditor(Window_);
    return Fallback_->CreateMasterDataEditor(kind);
  }

 private:
  QPointer<TMainForm> Window_;
  Ref<IAppShell> Fallback_;
};

}  // namespace

void InstallDesktopShell(TMainForm& mainWindow) {
  SetUserPrompt(MakeRef<DesktopPrompt>(mainWindow));
  SetAppShell(MakeRef<DesktopAppShell>(mainWindow, AppShell()));
}

void RemoveDesktopShell() {
  SetAppShell(nullptr);
  SetUserPrompt(nullptr);
}

}  // namespace zelqo
