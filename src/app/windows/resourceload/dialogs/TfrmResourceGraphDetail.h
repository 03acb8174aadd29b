// TfrmResourceGraphDetail: "Task dependencies", a modal browser over a list of tasks (the
// tasks of a resource-load figure or graph point) in three panes: the predecessors of the
// current task, the tasks with their resources, and its successors. "<<" (or a double click
// in the predecessors) makes the predecessors the list, ">>" (or a double click in the
// successors) the successors, keeping the row that was current in that pane.
//
//   TfrmResourceGraphDetail detail(window);
//   detail.Execute(profiler->Scheduler(), tasks);   // ITask or ICCRTask items; modal
//
// The scheduler gives the texts their scheduled dates; it may be null. GUI thread only.
#pragma once

#include "app/windows/TAppForm.h"
#include "framework/collections/IList.h"
#include "framework/system/CString.h"
#include "projectmodel/Forward.h"

class QAction;
class QLabel;
class QPushButton;
class QSplitter;

namespace zelqo {

class CellChangedEventArgs;
class CellFormattingEventArgs;
class ITreeControl;
class ITreeColumn;
class MouseEventArgs;
class TObject;
class TTreeControl;

class TfrmResourceGraphDetail : public TAppForm {
 public:
  explicit TfrmResourceGraphDetail(QWidget* owner = nullptr);

  // Keeps the scheduler and the tasks, shows the tasks and runs the form modally.
  int Execute(const Ref<IScheduler>& scheduler, const Ref<IList>& tasks);

  // The task of a list item: the item itself, or a CCR task's task; null for anything else.
  static Ref<ITask> TaskOf(const CObject& item);
  // The task at one end of a dependency: the one the scheduler bound, else the task its key
  // names (the task itself, or its ID in project).
  static Ref<ITask> EndTask(const Ref<ITaskDependency>& dependency, bool predecessor, const Ref<IProject>& project);
  // The "Resources" text: one "{0} ({1})" line per requirement (the resource, else the class;
  // the duration as working hours), joined by "\r\n".
  static CString ResourcesText(const Ref<ITask>& task);

  // "<<": the tasks of the predecessors shown, with the predecessors' current row current.
  void acLeftExecute();
  // ">>": the same with the successors.
  void acRightExecute();

  QSplitter* Splitter = nullptr;
  TTreeControl* Predecessors = nullptr;
  TTreeControl* TasksView = nullptr;
  TTreeControl* Successors = nullptr;
  QLabel* lblTaskDescription = nullptr;
  QAction* acLeft = nullptr;
  QAction* acRight = nullptr;
  QPushButton* btnClose = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowTasks(const Ref<IList>& tasks, int32_t current);
  // Builds the list of the tasks at one end of the dependencies a pane shows.
  void Navigate(TTreeControl* pane, bool predecessors);
  void UpdateActions();
  // The grids scroll only up and down: when a text is wider than its pane, each pane gets the
  // width of its columns and the dialog grows by what is missing, as far as the screen allows,
  // moving left when it would pass the screen's right edge.
  void FitPanes();
  void TasksViewCellChanged(TObject* sender, CellChangedEventArgs* e);
  void TasksViewCellFormatting(ITreeControl* sender, CellFormattingEventArgs* e);
  void PredecessorsCellFormatting(ITreeControl* sender, CellFormattingEventArgs* e);
  void SuccessorsCellFormatting(ITreeControl* sender, CellFormattingEventArgs* e);
  void PredecessorsDoubleClick(TObject* sender, MouseEventArgs* e);
  void SuccessorsDoubleClick(TObject* sender, MouseEventArgs* e);

  Ref<IList> Tasks_;
  Ref<IScheduler> Scheduler_;
  // The project of the current task, whose tasks the side panes' keys name.
  Ref<IProject> PaneProject_;
  ITreeColumn* ResourcesColumn_ = nullptr;
  bool FitPending_ = false;
};

}  // namespace zelqo
