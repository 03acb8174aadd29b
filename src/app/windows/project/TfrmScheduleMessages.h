// TfrmScheduleMessages: the messages of a scheduling run (IScheduleMessage items) in a
// read-only grid with the columns Task, Severity, Resource and Message. A stay-on-top tool
// window; its first user creates it as its owner and shows or hides it, and each run's
// messages replace the list.
//
//   auto* window = new TfrmScheduleMessages(ganttWindow);
//   window->set_Messages(run.Messages());   // the grid shows them; Clear() binds none
//   window->FitToMessages();                // wide enough to read them, before it is shown
//
// GUI thread only.
#pragma once

#include "app/windows/TAppForm.h"
#include "framework/collections/IList.h"

class QLabel;

namespace zelqo {

class ITreeControl;
class CellFormattingEventArgs;
class KeyEventArgs;
class TObject;
class TTreeControl;

class TfrmScheduleMessages : public TAppForm {
 public:
  explicit TfrmScheduleMessages(QWidget* owner = nullptr);

  Ref<IList> get_Messages();
  void set_Messages(const Ref<IList>& value);
  void Clear();
  // Widens the window (or the floating dock that holds it) until every column of the
  // messages shows whole, up to the width of its screen's work area; never narrows it. The
  // grid scrolls only up and down, so a message cut at the window's edge could not be read.
  void FitToMessages();

  QLabel* HeaderImage1 = nullptr;
  TTreeControl* ScheduleMessages = nullptr;

 protected:
  // A message's tool tip is its whole text, which the Message column may cut.
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  // The current message's line (task, severity, resource, text, tab-separated) to the
  // clipboard.
  void CopyCurrentMessage();
  // Escape closes the window, also where it floats or docks in a project window; Ctrl+C
  // copies the current message.
  void ScheduleMessagesKeyDown(TObject* sender, KeyEventArgs* e);
  // The Task column shows the task's ID, the Severity column the name without "Severity_".
  void ScheduleMessagesCellFormatting(ITreeControl* sender, CellFormattingEventArgs* e);
};

}  // namespace zelqo
