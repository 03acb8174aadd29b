// TfrmDockableGantt: a project's working window, docked in a TfrmDockHost: the task tree/grid
// on the left and, right of a splitter, the time scale above the Gantt chart; above both two
// tool bars (save, resource load, reschedule with its engine menu, properties; the outline
// commands) and the date picker that follows the time scale. It is bound to the project's
// data module (GanttData) and turns the user's commands and chart edits into operations of
// the module.
//
//   auto* gantt = new TfrmDockableGantt(host);
//   host->DockForm(gantt);
//   gantt->set_GanttData(module);            // module loaded
//
// Closing asks to save unsaved changes and unloads the module. Save and Reschedule let the
// windows' events through (paints and timers, no user input) every EventInterval while the
// records go and the answer is merged, or the engine runs and its dates are written; a close
// asked for meanwhile closes the window once the command is done. GUI thread only.
#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include <QPointer>

#include "app/modules/TGanttDataModule.h"
#include "app/windows/TAppForm.h"
#include "app/windows/WindowFocus.h"
#include "app/windows/main/WindowEvents.h"
#include "app/windows/project/TfrmScheduleMessages.h"
#include "forms/ControlEventArgs.h"
#include "gantt/GanttEventArgs.h"
#include "grid/TreeEventArgs.h"
#include "timebar/TimebarEvents.h"

class QAction;
class QMenu;
class QSplitter;
class QToolBar;
class QToolButton;

namespace zelqo {

class TDateEdit;
class ITaskPropertiesWindow;
class IResourceLoadWindow;
class ITreeControl;
class ITreeRow;
class TGanttControl;
class TRowHeightSynchronizer;
class TTimebar;
class TTimebarConfiguration;
class TTreeControl;
class TfrmDockHost;

class TfrmDockableGantt : public TAppForm, public IProjectWindow, public IFirstControl {
 public:
  explicit TfrmDockableGantt(QWidget* owner = nullptr);
  ~TfrmDockableGantt() override;

  // Binds a loaded module (tree, chart, time scale, the host's caption) or, with null, lets go.
  const Ref<TGanttDataModule>& get_GanttData() const noexcept { return GanttData_; }
  void set_GanttData(const Ref<TGanttDataModule>& value);

  // Makes every row of the tree and of the chart (placed, without their cells and bars) and
  // the chart's dependency lines, letting the windows' events through in between (the open's
  // long step): a jump to the last rows (Ctrl+End, the scroll bar) then finds the rows above
  // them made, where making 50,000 of them in both controls held the window.
  void MakeRows();

  // The tool windows, made once when their slot is filled, shown and docked in the host.
  void OpenTaskPropertyWindow();
  void OpenResourceLoadWindow();

  // The close question: false keeps the window open. Unloads the module when it may close.
  bool FormCloseQuery();
  // The enabling rules of both action lists, run on idle and after every command.
  void UpdateActions();
  // The window became the active one: the main window tells every form (the active-window
  // broadcast, with the host as the window).
  void FormActivate();

  // The keys start in the grid, at its current cell.
  QWidget* FirstControl() override;
  // IProjectWindow: the bound project's ID; null without a module.
  CObject ProjectID() const override;
  // The module's unsaved changes, or an edit still open in the tree.
  bool HasUnsavedChanges() override;
  // The tree's open cell editor and row edit end as when the row is left, and the task
  // properties post what is typed into them.
  void PostOpenEdits() override;
  void ProjectDeleted() override { ProjectDeleted_ = true; }
  bool IsSaving() override;

  // The host the window is docked in; null when it has none.
  TfrmDockHost* Host() const;
  // The window whose controls take the keys: the host, or this window without one.
  QWidget* KeysWindow();
  // When no task shows in the visible time, scrolls to the first task's start.
  void BringTasksIntoView();

  // --- commands ---
  void acSaveChangesExecute();
  void acRescheduleExecute();
  void acAnalyseExecute();
  void acProjectPropertiesExecute();
  void acShowPredecessorLinesExecute();
  void acExpandTaskExecute();
  void acCollapseTaskExecute();
  void acInsertTaskExecute();
  void acDeleteTaskExecute();
  void acMoveUpExecute();
  void acMoveDownExecute();
  void acOutdentTaskExecute();
  void acIndentTaskExecute();
  // Sets the project's engine and reschedules.
  void SelectEngine(int32_t engine);
  // The last run's messages in the messages window, when there are any.
  void ShowScheduleMessages();

  // --- chart and time-scale events ---
  void GanttChartBarSized(TObject* sender, BarSizingEventArgs* e);
  void GanttChartDragDrop(TObject* sender, GanttDragEventArgs* e);
  void GanttChartMouseUp(int32_t x, int32_t y);
  void GanttChartTooltipNeeded(TObject* sender, ToolTipNeededEventArgs* e);
  void TimebarDateChanged(TObject* sender, DateChangedEventArgs* e);

  // --- tree events ---
  void TreeControlCellFormatting(ITreeControl* sender, CellFormattingEventArgs* e);
  void TreeControlCellParsing(ITreeControl* sender, CellParsingEventArgs* e);
  // A value typed into the grid shows in the task properties at once, while the row is still
  // in edit (the model tells of the row's change only when its edit ends).
  void TreeControlCellValueChanged(TObject* sender, EventArgs* e);
  void TreeControlEditStart(ITreeControl* sender, StartEditEventArgs* e);
  void TreeControlUserDeletingRow(ITreeControl* sender, RowCancelEventArgs* e);

  // How often Save and Reschedule let events through (a third of the 100 ms in which a window
  // should repaint; zero: at every chance).
  std::chrono::steady_clock::duration EventInterval = std::chrono::milliseconds(30);

  // The state: set after each reschedule; the last run's messages.
  bool ProjectHasBeenScheduled = false;
  const Ref<IList>& ScheduleMessages() const noexcept { return ScheduleMessages_; }
  TfrmScheduleMessages* MessageWindow() const noexcept { return MessageWindow_; }
  ITaskPropertiesWindow* PropertyWindow() const noexcept { return PropertyWindow_; }
  IResourceLoadWindow* ResourceLoadWindow() const noexcept { return ResourceLoadWindow_; }

  QSplitter* Splitter1 = nullptr;
  TTreeControl* TreeControl = nullptr;
  QWidget* pnlGanttChart = nullptr;
  TTimebar* Timebar = nullptr;
  TGanttControl* GanttChart = nullptr;
  QWidget* CoolBar1 = nullptr;
  QToolBar* ToolBar1 = nullptr;
  QToolBar* ToolBar2 = nullptr;
  QToolButton* btnReschedule = nullptr;
  QWidget* Panel2 = nullptr;
  TDateEdit* TimebarDateTime = nullptr;
  QMenu* PopupMenu1 = nullptr;

  QAction* acSaveChanges = nullptr;
  QAction* acReschedule = nullptr;
  QAction* acAnalyse = nullptr;
  QAction* acProjectProperties = nullptr;
  QAction* acIndentTask = nullptr;
  QAction* acOutdentTask = nullptr;
  QAction* acMoveUp = nullptr;
  QAction* acMoveDown = nullptr;
  QAction* acInsertTask = nullptr;
  QAction* acDeleteTask = nullptr;
  QAction* acExpandTask = nullptr;
  QAction* acCollapseTask = nullptr;
  QAction* acShowPredecessorLines = nullptr;
  QAction* acStandardEngine_ASAP = nullptr;
  QAction* acStandardEngine_JIT = nullptr;
  QAction* acISA95 = nullptr;
  QAction* acCriticalChain = nullptr;

 protected:
  bool event(QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void showEvent(QShowEvent* e) override;
  // Before the tree paints, the chart measures its shown rows.
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void GanttChartMouseUpEvent(TObject* sender, MouseEventArgs* e);
  void CreateActions();
  void CreateToolBars();
  void CreateTree();
  void CreateChart();
  // The chart's background dates := the project window.
  void ShowProjectDates();
  // The current tree row; null without one.
  Ref<ITreeRow> CurrentRow();
  Ref<IDataRow> CurrentDataRow();
  // The project's task table, through which edits are recorded.
  IDataModel* TaskTable() const;
  // An editor or a row edit is open in the tree.
  bool EditInProgress();
  // The task of the current row when it is a blank row the planner has typed nothing into
  // (Down on the last row appends one; left untouched, it goes again); null otherwise.
  Ref<ITask> BlankNewTask();
  // Something to save: the module's changes or an edit in progress, a blank row aside.
  bool HasChangesToSave();
  // Posts the edit in progress (the open editor's text and the row edit) into the task.
  void CommitEdit();
  // Runs Save's or Reschedule's work with the events let through, then makes the rows the
  // grid and the chart show; closes the window when a close was asked for meanwhile.
  void RunLongCommand(const std::function<void()>& work);
  void MakeRowsInShares();
  // Moves the current row and keeps it current.
  void MoveCurrentRow(const Ref<IDataRow>& location, InsertPosition position);
  // The time scale's date that shows date one band step from the left.
  CDateTime OneStepBefore(const CDateTime& date);

  std::unique_ptr<TTimebarConfiguration> TimebarConfiguration_;
  std::unique_ptr<TRowHeightSynchronizer> RowHeightSynchronizer1;
  Ref<TGanttDataModule> GanttData_;
  Ref<IList> ScheduleMessages_;
  QPointer<TfrmScheduleMessages> MessageWindow_;
  ITaskPropertiesWindow* PropertyWindow_ = nullptr;
  IResourceLoadWindow* ResourceLoadWindow_ = nullptr;
  bool SynchronizingDate_ = false;
  // Save or Reschedule runs, letting events through (RunLongCommand).
  bool Busy_ = false;
  // A close came while Save or Reschedule ran: the command closes the window after it.
  bool CloseAskedWhileBusy_ = false;
  // Another user deleted the project: closing drops the unsaved changes without asking.
  bool ProjectDeleted_ = false;
  // The tool bar's place of the reschedule button, shown while the command is.
  QAction* btnRescheduleHolder_ = nullptr;
};

}  // namespace zelqo
