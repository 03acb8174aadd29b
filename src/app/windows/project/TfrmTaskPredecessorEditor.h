// TfrmTaskPredecessorEditor: the stay-on-top tool window that adds and removes predecessor
// relations of the current task of the active project window and edits their relation and
// lag. It follows the active project window through the main window's broadcast (while
// shown) and changes the project model directly; the project's module records the changes
// for its next save. One editor serves the whole process.
//
//   TfrmTaskPredecessorEditor* editor = TaskPredecessorEditor();
//   editor->set_DataModule(gantt->get_GanttData());
//   editor->show();
//
// GUI thread only.
#pragma once

#include <QPoint>
#include <QRect>

#include "app/modules/TGanttDataModule.h"
#include "app/windows/TAppForm.h"
#include "data/DataModelEventArgs.h"
#include "grid/TreeEventArgs.h"

class QAction;
class QLabel;
class QPushButton;
class QSplitter;
class QToolButton;

namespace zelqo {

class ITreeControl;
class TTreeControl;

class TfrmTaskPredecessorEditor : public TAppForm {
 public:
  explicit TfrmTaskPredecessorEditor(QWidget* owner = nullptr);
  ~TfrmTaskPredecessorEditor() override;

  // Where the editor goes beside the main window: its right edge, 20 pixels lower, moved
  // left so that it ends at the screen's right edge when it would pass it.
  static QPoint PlaceBeside(const QRect& mainWindow, int editorWidth, int screenWidth);

  const Ref<TGanttDataModule>& get_DataModule() const noexcept { return DataModule_; }
  // Binds the relation grid to the module's task view, or unbinds it with null.
  void set_DataModule(const Ref<TGanttDataModule>& value);
  // The task of the current row of the project's view; null without one.
  Ref<ITask> get_Task();
  // The tasks that may become predecessors of the current task.
  void RefreshAvailableTasks();

  void acAddPredecessorExecute();
  void acDeletePredecessorExecute();
  void UpdateActions();

  void PredecessorSelectionListCellFormatting(ITreeControl* sender, CellFormattingEventArgs* e);
  // A current row of either list, also the one a list takes when it first shows, enables its
  // button.
  void ListCellChanged(TObject* sender, CellChangedEventArgs* e);
  void TaskPredecessorsCellFormatting(ITreeControl* sender, CellFormattingEventArgs* e);
  void TaskPredecessorsCellParsing(ITreeControl* sender, CellParsingEventArgs* e);
  void TaskPredecessorsEditStart(ITreeControl* sender, StartEditEventArgs* e);

  bool IsHiding() const noexcept { return IsHiding_; }

  QWidget* pnlAvailableTasks = nullptr;
  TTreeControl* PredecessorSelectionList = nullptr;
  QToolButton* btnAdd = nullptr;
  QToolButton* btnDelete = nullptr;
  QSplitter* Splitter1 = nullptr;
  TTreeControl* TaskPredecessors = nullptr;
  QPushButton* btnClose = nullptr;
  QAction* acAddPredecessor = nullptr;
  QAction* acDeletePredecessor = nullptr;

 protected:
  bool event(QEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;
  void hideEvent(QHideEvent* e) override;

 private:
  // The active-window broadcast: a project window's module, or none for any other window.
  void ActiveWindowChanged(QWidget* window);
  // The task list follows the current row of the module's task view.
  void FollowCurrentTask(bool follow);
  void CurrentTaskChanged(TObject* sender, RowChangedEventArgs* e);

  Ref<TGanttDataModule> DataModule_;
  Ref<IList> AvailableTasks_;
  bool IsHiding_ = false;
};

// The editor of the process: made on first use (a window of its own) and freed when the
// application ends, or made anew when it was freed before.
TfrmTaskPredecessorEditor* TaskPredecessorEditor();

}  // namespace zelqo
