// The Gantt window's commands, their captions, hints and shortcuts, and their enabling.
#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QPixmap>
#include <QScopedValueRollback>
#include <QTransform>

#include <algorithm>
#include <initializer_list>
#include <sstream>
#include <string>
#include <unordered_set>
#include <utility>

#include "app/modules/AppShell.h"
#include "app/windows/ProcessEventsWithoutInput.h"
#include "app/windows/WaitCursor.h"
#include "app/windows/WindowPlacement.h"
#include "app/windows/main/TImageList.h"
#include "app/windows/main/TMainForm.h"
#include "app/windows/project/ProjectToolWindows.h"
#include "app/windows/project/TfrmDockHost.h"
#include "app/windows/project/TfrmDockableGantt.h"
#include "app/windows/project/TfrmScheduleMessages.h"
#include "framework/collections/CArrayList.h"
#include "framework/threading/EventPump.h"
#include "gantt/TGanttControl.h"
#include "projectmodel/SchedulerInterfaces.h"
#include "projectmodel/TaskInterfaces.h"
#include "grid/TTreeControl.h"
#include "scheduler/core/ScheduleExceptions.h"

namespace zelqo {

namespace {

QAction* NewAction(QObject* owner, const char* name, const char* caption, const char* hint,
                   const QList<QKeySequence>& shortcuts = {}) {
  auto* action = new QAction(QString::fromUtf8(caption), owner);
  action->setObjectName(QString::fromUtf8(name));
  if (hint) {
    action->setToolTip(QString::fromUtf8(hint));
    action->setStatusTip(QString::fromUtf8(hint));
  }
  action->setShortcuts(shortcuts);
  action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  return action;
}

// An image of the list turned by a quarter (clockwise for a positive turn).
QIcon Turned(const TImageList& images, int index, int quarters) {
  return QIcon(QPixmap::fromImage(images.Image(index).transformed(QTransform().rotate(90.0 * quarters))));
}

// The command pictures: the 24-pixel list for the first tool bar, the 16-pixel list and the
// tree's own expand and collapse images for the second.
void SetPictures(const std::initializer_list<std::pair<QAction*, QIcon>>& pictures) {
  for (const auto& [action, icon] : pictures) action->setIcon(icon);
}

// The progress callback of the main window; none without one.
ScheduleProgressEventHandler MainProgress() {
  TMainForm* main = MainForm();
  return main ? ScheduleProgressEventHandler::Of<&TMainForm::ProgressEventHandler>(main) : ScheduleProgressEventHandler();
}

void HideMainProgress() {
  if (TMainForm* main = MainForm()) main->SetProgress(-1);
}

// Collects a run's messages about the project into a list, each once: the engine also
// reports on the other projects it loads, and on a task at every pass that meets it.
class MessageCollector : public TObject {
 public:
  MessageCollector(const Ref<IList>& list, const Ref<IProject>& project) : List_(list), Project_(project) {}
  void Add(TObject*, ScheduleMessageEventArgs* e) {
    const Ref<IScheduleMessage>& message = e->Message();
    if (!message) return;
    Ref<ITask> task = message->get_Task();
    if (task && !Project_->Equals(CObject(task->get_Project()))) return;
    if (!Seen_.insert(KeyOf(message)).second) return;
    List_->Add(CObject(message));
  }

 private:
  static std::string KeyOf(const Ref<IScheduleMessage>& message) {
    std::ostringstream key;
    key << static_cast<const void*>(message->get_Task().get()) << '|'
        << static_cast<const void*>(message->get_Resource().get()) << '|' << static_cast<int>(message->get_Severity())
        << '|' << message->get_ID().ToString().ToUtf8() << '|' << message->get_MessageText().ToUtf8();
    return key.str();
  }

  Ref<IList> List_;
  Ref<IProject> Project_;
  std::unordered_set<std::string> Seen_;
};

}  // namespace

void TfrmDockableGantt::CreateActions() {
  // ActionList1.
  acSaveChanges = NewAction(this, "acSaveChanges", "Save", "Save changes", {QKeySequence(Qt::CTRL | Qt::Key_S)});
  acReschedule = NewAction(this, "acReschedule", "Reschedule", "Reschedule current project", {QKeySequence(Qt::Key_F9)});
  acAnalyse = NewAction(this, "acAnalyse", "Resource load", "Analyse resource load");
  acProjectProperties = NewAction(this, "acProjectProperties", "Properties", "Edit project properties");
  // ActionList2.
  acIndentTask = NewAction(this, "acIndentTask", "acIndentTask", "Indent selected task",
                           {QKeySequence(Qt::SHIFT | Qt::ALT | Qt::Key_Right)});
  acOutdentTask = NewAction(this, "acOutdentTask", "acOutdentTask", "Outdent selected task",
                            {QKeySequence(Qt::SHIFT | Qt::ALT | Qt::Key_Left)});
  acMoveUp = NewAction(this, "acMoveUp", "acMoveUp", "Move task up", {QKeySequence(Qt::SHIFT | Qt::ALT | Qt::Key_Up)});
  acMoveDown =
      NewAction(this, "acMoveDown", "acMoveDown", "Move task down", {QKeySequence(Qt::SHIFT | Qt::ALT | Qt::Key_Down)});
  acInsertTask = NewAction(this, "acInsertTask", "Insert", "Insert task", {QKeySequence(Qt::Key_Insert)});
  acDeleteTask =
      NewAction(this, "acDeleteTask", "Delete", "Delete selected task", {QKeySequence(Qt::CTRL | Qt::Key_Delete)});
  acExpandTask = NewAction(this, "acExpandTask", "acExpand", "Expand", {QKeySequence(QStringLiteral("Shift+Alt++"))});
  acCollapseTask =
      NewAction(this, "acCollapseTask", "acCollapse", "Collapse", {QKeySequence(QStringLiteral("Shift+Alt+-"))});
  acShowPredecessorLines = NewAction(this, "acShowPredecessorLines", "acShowPredecessorLines", nullptr);
  acShowPredecessorLines->setCheckable(true);
  acShowPredecessorLines->setChecked(true);
  // The engine menu, one choice at a time.
  auto* engines = new QActionGroup(this);
  acStandardEngine_ASAP = NewAction(engines, "acStandardEngine_ASAP", "Standard schedule engine (ASAP)", nullptr);
  acStandardEngine_JIT = NewAction(engines, "acStandardEngine_JIT", "Standard schedule engine (JIT)", nullptr);
  acISA95 = NewAction(engines, "acISA95", "Extended scheduler with resource class support", nullptr);
  acCriticalChain = NewAction(engines, "acCriticalChain", "Critical Chain Scheduler (CCPM)", nullptr);
  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  for (QAction* action : {acStandardEngine_ASAP, acStandardEngine_JIT, acISA95, acCriticalChain}) {
    action->setCheckable(true);
    PopupMenu1->addAction(action);
  }
  const TImageList large(u"Images_24x24", QSize(24, 24));
  const TImageList small(u"Buttons_16x16", QSize(16, 16));
  SetPictures({{acSaveChanges, large.Icon(2)},
               {acAnalyse, large.Icon(10)},
               {acReschedule, large.Icon(5)},
               {acProjectProperties, large.Icon(6)},
               {acExpandTask, TImageList(u"expand", QSize(9, 9)).Icon(0)},
               {acCollapseTask, TImageList(u"collapse", QSize(9, 9)).Icon(0)},
               {acOutdentTask, small.Icon(6)},
               {acIndentTask, small.Icon(7)},
               {acMoveDown, Turned(small, 7, 1)},
               {acMoveUp, Turned(small, 7, -1)},
               {acInsertTask, small.Icon(1)},
               {acDeleteTask, small.Icon(2)},
               {acShowPredecessorLines, TImageList(u"predecessorarrow", QSize(7, 9)).Icon(0)}});
  for (QAction* action : {acSaveChanges, acReschedule, acAnalyse, acProjectProperties, acIndentTask, acOutdentTask,
                          acMoveUp, acMoveDown, acInsertTask, acDeleteTask, acExpandTask, acCollapseTask,
                          acShowPredecessorLines})
    addAction(action);

  const auto run = [this](QAction* action, void (TfrmDockableGantt::*command)()) {
    connect(action, &QAction::triggered, this, [this, command] {
      // A command that closed the cell editor (Delete) or ran a dialog leaves the keys where
      // they were: Ctrl+S and Ctrl+F4 went nowhere after it.
      const FocusReturn back(KeysWindow());
      (this->*command)();
      UpdateActions();
    });
  };
  run(acSaveChanges, &TfrmDockableGantt::acSaveChangesExecute);
  run(acReschedule, &TfrmDockableGantt::acRescheduleExecute);
  run(acAnalyse, &TfrmDockableGantt::acAnalyseExecute);
  run(acProjectProperties, &TfrmDockableGantt::acProjectPropertiesExecute);
  run(acShowPredecessorLines, &TfrmDockableGantt::acShowPredecessorLinesExecute);
  run(acExpandTask, &TfrmDockableGantt::acExpandTaskExecute);
  run(acCollapseTask, &TfrmDockableGantt::acCollapseTaskExecute);
  run(acInsertTask, &TfrmDockableGantt::acInsertTaskExecute);
  run(acDeleteTask, &TfrmDockableGantt::acDeleteTaskExecute);
  run(acMoveUp, &TfrmDockableGantt::acMoveUpExecute);
  run(acMoveDown, &TfrmDockableGantt::acMoveDownExecute);
  run(acOutdentTask, &TfrmDockableGantt::acOutdentTaskExecute);
  run(acIndentTask, &TfrmDockableGantt::acIndentTaskExecute);
  // The standard engine forwards and backwards, without buffers.
  const auto engine = [this](QAction* action, int32_t engine) {
    connect(action, &QAction::triggered, this, [this, engine] {
      const FocusReturn back(KeysWindow());
      SelectEngine(engine);
    });
  };
  engine(acStandardEngine_ASAP, 0);
  // The extended scheduler is the ISA-95 engine forwards: the command reschedules with it
  // (left to do nothing, it showed the old dates as if the run had kept them).
  engine(acISA95, 2);
  engine(acStandardEngine_JIT, 1);
  engine(acCriticalChain, 6);
}

// --- enabling ---

void TfrmDockableGantt::UpdateActions() {
  // The command's end asks again; meanwhile the grid's rows may be still unmade.
  if (Busy_) return;
  const bool bound = static_cast<bool>(GanttData_);
  // Typing not yet posted is a change too: Save posts it first.
  acSaveChanges->setEnabled(HasChangesToSave());
  const bool scheduling = bound && GanttData_->Project()->get_Status() == StatusCode(StatusCode::Scheduling);
  acReschedule->setVisible(scheduling);
  btnRescheduleHolder_->setVisible(scheduling);
  acAnalyse->setVisible(scheduling);
  acAnalyse->setEnabled(static_cast<bool>(ResourceLoadWindowFactoryOf()) || ResourceLoadWindow_);
  acProjectProperties->setEnabled(bound);
  acShowPredecessorLines->setChecked(GanttChart->get_PredecessorLineOptions()->get_Visible());

  Ref<ITreeRow> row = CurrentRow();
  Ref<IDataRow> dataRow = CurrentDataRow();
  IDataModel* table = dataRow ? dataRow->get_Table() : nullptr;
  const int32_t current = row ? TreeControl->get_Current() : -1;
  const int32_t count = row ? TreeControl->get_View()->Count() : 0;
  acExpandTask->setEnabled(row && row->HasChildren() && !row->get_IsExpanded());
  acCollapseTask->setEnabled(row && row->HasChildren() && row->get_IsExpanded());
  acDeleteTask->setEnabled(static_cast<bool>(row));
  acOutdentTask->setEnabled(row && row->Level() > 0);
  acIndentTask->setEnabled(row && current > 0 &&
                           TreeControl->get_View()->get_Row(current - 1)->Level() >= row->Level());
  acMoveUp->setEnabled(row && current > 0 && table && table->PrevSibling(dataRow.get()));
  acMoveDown->setEnabled(row && current < count - 1 && table && table->NextSibling(dataRow.get()));
  acInsertTask->setEnabled(bound);
}

// --- commands ---

void TfrmDockableGantt::acSaveChangesExecute() {
  if (!GanttData_ || GanttData_->Saving() || Busy_) return;
  CommitEdit();
  RunLongCommand([this] {
    GanttData_->set_OnProgress(MainProgress());
    // The pushes wait meanwhile (SaveData holds them).
    GanttData_->SaveData();
  });
}

void TfrmDockableGantt::acRescheduleExecute() {
  if (!GanttData_ || Busy_) return;
  CommitEdit();
  RunLongCommand([this] {
    struct ProgressHidden {
      ~ProgressHidden() { HideMainProgress(); }
    } hideProgress;
    if (PropertyWindow_) PropertyWindow_->ApplyChanges();
    if (MessageWindow_) MessageWindow_->Clear();
    ScheduleMessages_ = MakeRef<CArrayList>();
    MessageCollector collector(ScheduleMessages_, GanttData_->Project());
    const ScheduleProgressEventHandler progress = MainProgress();
    GanttData_->set_OnProgress(progress);
    GanttData_->Project()->set_ProgressUpdateInterval(CTimeSpan(CTimeSpan::TicksPerHour));
    try {
      GanttData_->Reschedule(ScheduleMessageEventHandler::Of<&MessageCollector::Add>(&collector), progress);
    } catch (const EScheduleException& fatal) {
      // A fatal schedule message (a cycle of links) ended the run and nothing was written: the
      // planner's data, shown with the run's messages, not a fault of the program.
      if (ScheduleMessages_->Count() == 0) AppShell()->ShowMessage(fatal.GetMessage());
      ShowScheduleMessages();
      return;
    }
    ShowProjectDates();
    BringTasksIntoView();
    ProjectHasBeenScheduled = true;
    ShowScheduleMessages();
  });
}

void TfrmDockableGantt::RunLongCommand(const std::function<void()>& work) {
  CloseAskedWhileBusy_ = false;
  {
    const QScopedValueRollback<bool> busy(Busy_, true);
    WaitCursor wait;
    // A paint let through meanwhile shows the last picture: after the model's reset it would
    // make every row down to the one shown at once.
    TreeControl->set_PaintsHeld(true);
    GanttChart->set_PaintsHeld(true);
    struct PaintAgain {
      TfrmDockableGantt& Window;
      ~PaintAgain() {
        Window.TreeControl->set_PaintsHeld(false);
        Window.GanttChart->set_PaintsHeld(false);
      }
    } paintAgain{*this};
    EventPumpScope pumping(ProcessEventsWithoutInput, EventInterval);
    work();
    MakeRowsInShares();
  }
  if (!CloseAskedWhileBusy_) return;
  // As the user closes it: the host asks this window.
  if (TfrmDockHost* host = Host())
    host->CloseFrame();
  else
    close();
}

void TfrmDockableGantt::ShowScheduleMessages() {
  if (ScheduleMessages_->Count() == 0) return;
  if (!MessageWindow_) MessageWindow_ = new TfrmScheduleMessages(this);
  MessageWindow_->set_Messages(ScheduleMessages_);
  MessageWindow_->FitToMessages();
  // A tool window the user may dock in the host, opened beside it: over its tool bars it hid
  // Save and Reschedule.
  if (TfrmDockHost* host = Host())
    host->AddFloating(MessageWindow_, CoolBar1);
  else if (!MessageWindow_->isVisible())
    MoveBeside(*MessageWindow_, *this, CoolBar1);
  // In front with the keys: Escape closes it at once.
  ShowToolWindow(*MessageWindow_, *MessageWindow_->ScheduleMessages);
}

void TfrmDockableGantt::acAnalyseExecute() { OpenResourceLoadWindow(); }

void TfrmDockableGantt::acProjectPropertiesExecute() {
  if (GanttData_ && GanttData_->EditProjectProperties()) ShowProjectDates();
}

void TfrmDockableGantt::acShowPredecessorLinesExecute() {
  TPredecessorLineOptions* lines = GanttChart->get_PredecessorLineOptions();
  lines->set_Visible(!lines->get_Visible());
}

void TfrmDockableGantt::SelectEngine(int32_t engine) {
  if (!GanttData_) return;
  GanttData_->Project()->set_ScheduleEngine(ScheduleEngine(engine));
  if (PropertyWindow_) PropertyWindow_->UpdateUserInterface();
  acRescheduleExecute();
}

}  // namespace zelqo
