// The cells of the resource-load window: one cell per load profile of the last profiler run,
// each a statistics header (the name label and eight figures) over one of three views (a load
// graph, a resource Gantt chart or a task list), and the task texts that the cells and the
// graph-detail dialog share (GetTaskDescription).
//
//   TResourceLoadCells cells(window, window);         // the window is the host
//   for (int32_t i = 0; i < statistics->Count(); ++i)
//     cells.AddProfileCell(Query<IProfileStatistics>(statistics->get_Item(i)), i);
//
// The cells are code of their own that the window owns; they read what they need of the
// window through IResourceLoadCellHost, at build time and whenever they paint, give a tool tip
// or handle a click (so a new project of the window shows at the next paint).
//
// Lifetime: TResourceLoadCells lives as long as the window (it owns the hidden template Gantt
// control, the arrow pictures and the Gantt pop-up as Qt children of the form parent); each
// cell is a Qt child of the host's cell box and owns its view, data model and lists, so
// deleting the cell box's children frees them. Thread rules: GUI thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include <QPixmap>

#include "app/windows/project/ProjectToolWindows.h"
#include "framework/collections/IList.h"
#include "framework/system/CString.h"
#include "framework/collections/generic/GenericInterfaces.h"
#include "projectmodel/CCRInterfaces.h"
#include "projectmodel/TimeInterval.h"

class QMenu;
class QWidget;

namespace zelqo {

class ICSSStyleParser;
class TGanttControl;
class TLabelHints;
class TTimebar;

// What a task text shows, as a set of flags.
struct TaskShow {
  // Add the scheduled start and stop.
  static constexpr int32_t ScheduledDates = 1;
  // Describe the task as if it were Released (earliest dates from the scheduler).
  static constexpr int32_t AsReleased = 2;
  // Add the task's comments.
  static constexpr int32_t Comments = 4;

  int32_t Value = 0;
  constexpr TaskShow(int32_t value = 0) noexcept : Value(value) {}
  friend constexpr TaskShow operator&(TaskShow a, TaskShow b) noexcept { return TaskShow(a.Value & b.Value); }
  friend constexpr bool operator==(TaskShow a, TaskShow b) noexcept { return a.Value == b.Value; }
  friend constexpr bool operator!=(TaskShow a, TaskShow b) noexcept { return a.Value != b.Value; }
  constexpr bool Has(int32_t flag) const noexcept { return (Value & flag) != 0; }
};

// The window's view tabs, in their order.
enum class ResourceLoadView : int32_t { ResourceLoad = 0, GanttChart = 1, Text = 2 };

// What the cells read of the window. The window implements it.
class IResourceLoadCellHost {
 public:
  // The window's time scale (Timebar2), which every load graph and Gantt view follows.
  virtual TTimebar* CellTimebar() = 0;
  // _cachedStatistics: the IProfileStatistics items of the last run shown (may be null).
  virtual Ref<IList> CachedStatistics() = 0;
  // _Project: may be null.
  virtual Ref<IProject> CellProject() = 0;
  // _OperationMode.
  virtual OperationMode CellOperationMode() = 0;
  // The profiler's scheduler, whose task information gives the make spans (may be null).
  virtual Ref<IScheduler> ProfilerScheduler() = 0;
  // The horizon; the load graphs shade what lies outside it.
  virtual TimeInterval CellHorizon() = 0;
  // The view tab chosen.
  virtual ResourceLoadView CellView() = 0;
  // The widget inside the scroll box (sbResources) that the cells go into. It must have a
  // QBoxLayout (top to bottom); each new cell is inserted first, so the newest stands at the top.
  virtual QWidget* CellBox() = 0;
  // The main window's style sheet.
  virtual Ref<ICSSStyleParser> MainStyleSheet() = 0;

 protected:
  ~IResourceLoadCellHost() = default;
};

// The dialog that the count figures and the graph's double click open (the graph-detail
// dialog of the window): the scheduler and the tasks, sorted by start, then stop.
using ShowTasksHandler = std::function<void(const Ref<IScheduler>& scheduler, const Ref<IList>& tasks)>;

class TResourceLoadCells {
 public:
  // A cell's height, and the height of its statistics header, which the views keep free.
  static constexpr int CellHeight = 120;
  static constexpr int HeaderHeight = 17;

  // host: the window, not owned; formParent: the Qt parent of the hidden template controls
  // and the pop-up (the window).
  TResourceLoadCells(IResourceLoadCellHost& host, QWidget* formParent);
  ~TResourceLoadCells();
  TResourceLoadCells(const TResourceLoadCells&) = delete;
  TResourceLoadCells& operator=(const TResourceLoadCells&) = delete;

  // Builds one cell for the statistics in the host's cell box (inserted at the top) in the
  // view the host has chosen; index is the statistics' index in CachedStatistics (the count
  // figures' Tag). Returns the cell (a Qt child of the cell box).
  // Object names inside a cell: "lblName" (the name label), "cap<Figure>" and "val<Figure>"
  // for the figures Avg, Tasks, Late, TTS, TIP, TTC, Peak, Work; the view is "Graph",
  // "GanttChart" or "TaskList" (with the arrows "imgLeft" and "imgRight").
  QWidget* AddProfileCell(const Ref<IProfileStatistics>& statistics, int32_t index);

  // Repaints the load graphs of the cell box after the window's project changed (SetProject):
  // the hatch follows the project.
  void ProjectChanged();

  // The multi-line text of a task (its project, scheduled and earliest or actual dates and
  // status, optionally its comments). scheduler may be null: no make spans then.
  static CString GetTaskDescription(const Ref<ITask>& task, const Ref<IScheduler>& scheduler, TaskShow show);

  // The three views of a cell, each a new widget under parent (AddProfileCell's content).
  QWidget* CreateLoadGraph(const Ref<ICCRProfile>& profile, QWidget* parent);
  QWidget* CreateGanttView(const Ref<ICCRProfile>& profile, const Ref<List<Ref<ITask>>>& tasks, QWidget* parent);
  // tasks: in the order to show (AddProfileCell sorts them by start, then stop).
  QWidget* CreateTaskListView(const Ref<List<Ref<ITask>>>& tasks, QWidget* parent);

  // Opens the graph-detail dialog; without a handler (until that dialog exists) the count
  // figures and the graph's double click open nothing.
  void set_ShowTasks(ShowTasksHandler handler) { ShowTasks_ = std::move(handler); }
  bool CanShowTasks() const noexcept { return static_cast<bool>(ShowTasks_); }
  // The dialog with the profiler's scheduler and tasks; nothing without a handler.
  void ShowTasks(const Ref<IList>& tasks);
  // ShowStatisticTasks: the list of the statistics at index of CachedStatistics that a count
  // figure shows ("Tasks", "Late", "TTS", "TIP", "TTC"), sorted in place by start, then stop,
  // in the dialog.
  void ShowStatisticTasks(int32_t index, const QString& figure);

  IResourceLoadCellHost& Host() const noexcept { return Host_; }

  // The hidden template Gantt control whose first bar template and first marker every Gantt
  // view copies.
  TGanttControl* templateGanttControl() const noexcept { return templateGanttControl_; }
  // The pictures of the task lists' arrows.
  const QPixmap& imgLeft() const noexcept { return imgLeft_; }
  const QPixmap& imgRight() const noexcept { return imgRight_; }
  // The Gantt views' pop-up: "Status" with "Scheduling", "Released" and "Started".
  QMenu* GanttPopup() const noexcept { return GanttPopup_; }

 private:
  IResourceLoadCellHost& Host_;
  TGanttControl* templateGanttControl_ = nullptr;
  QPixmap imgLeft_;
  QPixmap imgRight_;
  QMenu* GanttPopup_ = nullptr;
  ShowTasksHandler ShowTasks_;
  // The header labels' size hints by font and text, shared with the labels (which may outlive
  // this object while the window's children go).
  std::shared_ptr<TLabelHints> LabelHints_;
};

}  // namespace zelqo
