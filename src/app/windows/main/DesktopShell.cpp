#include "app/windows/main/DesktopShell.h"

#include <QPointer>
#include <QTextDocument>

#include "app/modules/AppShell.h"
#include "app/windows/CCSchedulerDialog.h"
#include "app/windows/main/TMainForm.h"
#include "drawing/internal/QtText.h"
#include "forms/services/MessageBox.h"
#include "framework/system/CException.h"

namespace zelqo {

namespace {

using internal::FromQString;
using internal::ToQString;

// The box guesses rich text from what it is given: text that looks like markup is handed
// over as markup that shows it literally.
CString PlainText(const CString& text) {
  const QString value = ToQString(text);
  if (!Qt::mightBeRichText(value)) return text;
  return FromQString(QStringLiteral("<p>") + value.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")) +
                     QStringLiteral("</p>"));
}

class DesktopPrompt : public Implements<TBaseInterfacedObject, IUserPrompt> {
 public:
  explicit DesktopPrompt(TMainForm& window) : Window_(&window) {}
  void Show(const CString& text) override { MessageBox::Show(PlainText(text)); }
  int32_t Show(const CString& text, const CString& caption, int32_t buttons) override {
    return static_cast<int32_t>(
        MessageBox::Show(PlainText(text), PlainText(caption), static_cast<MessageBoxButtons>(buttons)));
  }
  void OpenSetup() override {
    if (Window_) Window_->Setup();
  }

 private:
  QPointer<TMainForm> Window_;
};

class DesktopAppShell : public Implements<TBaseInterfacedObject, IAppShell> {
 public:
  explicit DesktopAppShell(TMainForm& window) : Window_(&window) {}
  void ShowMessage(const CString& text) override { UserPrompt()->Show(text); }
  int32_t MessageBox(const CString& text, const CString& caption, int32_t buttons) override {
    return UserPrompt()->Show(text, caption, buttons);
  }
  void CloseProjectWindow(const CObject& id) override {
    if (Window_) Window_->CloseProjectWindow(id);
  }
  bool IsStandardApplication() override { return Window_ && Window_->IsStandardApplication; }
  void ShowUpdateErrors(const Ref<IList>& errors) override {
    // One box per refused update until the update-errors window exists.
    if (!errors) return;
    for (int32_t i = 0; i < errors->Count(); ++i) UserPrompt()->Show(errors->get_Item(i).ToString());
  }
  void RefreshResourceLoad() override {}
  void RunReleaseWizard(TGanttDataModule&) override { Refuse(u"release wizard"); }
  void RunProjectProperties(TGanttDataModule&) override { Refuse(u"project properties dialog"); }
  int32_t RunCriticalChainDialog(TGanttDataModule&, CriticalChainBuffers& buffers) override {
    TfrmRunCCScheduler dialog(Window_);
    return dialog.Run(buffers);
  }
  Ref<IInterface> CreateMasterDataEditor(MasterDataKind) override { Refuse(u"master data editor"); }

 private:
  [[noreturn]] static void Refuse(const char16_t* dialog) {
    throw InvalidOperationException(CString(u"The ") + CString(dialog) + CString(u" is not available yet."));
  }

  QPointer<TMainForm> Window_;
};

}  // namespace

void InstallDesktopShell(TMainForm& mainWindow) {
  SetUserPrompt(MakeRef<DesktopPrompt>(mainWindow));
  SetAppShell(MakeRef<DesktopAppShell>(mainWindow));
}

void RemoveDesktopShell() {
  SetAppShell(nullptr);
  SetUserPrompt(nullptr);
}

}  // namespace zelqo
