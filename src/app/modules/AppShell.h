// IAppShell: what the data modules ask of the windows. The modules include no Qt header and
// reach windows only through this seam, so the unattended run needs no display and the
// modules' tests no QApplication. The program's entry installs the desktop's shell; until
// then (and in the unattended run) the headless shell answers.
//
//   AppShell()->MessageBox(text, u"Delete", PromptButtons::YesNoCancel) == PromptResult::Yes
//
// Messages and questions go to the service client's user prompt (remote/UserPrompt.h), so
// the modules and the client share one prompt: the desktop's message boxes, or the log-only
// prompt that writes splash lines and answers No. The headless shell refuses every dialog
// with InvalidOperationException naming it.
//
// A process-wide reference; set and read from any thread, used on the GUI thread.
#pragma once

#include <cstdint>

#include "framework/collections/IList.h"
#include "framework/system/BaseInterface.h"
#include "framework/system/CObject.h"
#include "framework/system/CString.h"
#include "remote/UserPrompt.h"

namespace zelqo {

class TGanttDataModule;

// The master lists that have an editor working on a copy of the list.
enum class MasterDataKind { Calendars, Resources, ResourceClasses };

// The choices of the critical-chain dialog: which buffers to insert; each starts checked.
struct CriticalChainBuffers {
  bool ResourceBuffers = true;
  bool FeedingBuffers = true;
  bool ProjectBuffers = true;
};

class IAppShell : public virtual IInterface {
 public:
  static constexpr GUID IID = Guid("{C84E2B17-6A3D-4F59-B0E2-7D15A9C3E648}");

  // An information box with an OK button. Texts come from the service too: shown as plain
  // text, never interpreted as rich text.
  virtual void ShowMessage(const CString& text) = 0;
  // A box with a caption and one of PromptButtons; answers a PromptResult.
  virtual int32_t MessageBox(const CString& text, const CString& caption, int32_t buttons) = 0;
  // An information box with a caption and an OK button, shown once the event in hand is done:
  // what a push tells the planner does not hold the push up.
  virtual void Announce(const CString& text, const CString& caption) = 0;
  // Closes every window of the project with that ID.
  virtual void CloseProjectWindow(const CObject& id) = 0;
  // Closes every window of the project with that ID, which another user deleted, without
  // asking to save: nothing is left to save onto. True when one was open.
  virtual bool CloseDeletedProjectWindow(const CObject& id) = 0;
  // Ends the edits open in the windows of the project with that ID (a cell's editor, a row in
  // edit), so that what the planner typed is a recorded change before another client's
  // version of the project comes in.
  virtual void PostOpenEdits(const CObject& id) = 0;
  // Ends the edit open in the editor that works on a master list itself (the unit-of-measure
  // editor's row), for the same reason before another client's master data come in.
  virtual void PostOpenMasterDataEdits() = 0;
  virtual bool IsStandardApplication() = 0;
  // The updates the service refused in one batch (TServerUpdateFailed, TypeName and
  // Message shown as plain text): each batch its own window, not modal.
  virtual void ShowUpdateErrors(const Ref<IList>& errors) = 0;
  // Recomputes the resource-load window; nothing while there is none.
  virtual void RefreshResourceLoad() = 0;
  // The release wizard for the project of module, modal.
  virtual void RunReleaseWizard(TGanttDataModule& module) = 0;
  // The project properties dialog for the project of module, modal.
  virtual void RunProjectProperties(TGanttDataModule& module) = 0;
  // The critical-chain dialog of module, modal; answers its PromptResult (OK runs, Yes
  // clears buffers, Cancel closes) and leaves the choices in buffers.
  virtual int32_t RunCriticalChainDialog(TGanttDataModule& module, CriticalChainBuffers& buffers) = 0;
  // A new editor of that master list, answering IMasterDataEditor (MasterDataEditor.h).
  virtual Ref<IInterface> CreateMasterDataEditor(MasterDataKind kind) = 0;

 protected:
  ~IAppShell() = default;
};

// The installed shell, or the headless one.
Ref<IAppShell> AppShell();
// Counted; null puts the headless shell back.
void SetAppShell(const Ref<IAppShell>& shell);

}  // namespace zelqo
