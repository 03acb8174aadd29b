// The tool windows a project window opens beside its Gantt window, through slots that the
// windows' own code fills: the task properties window (docked at the bottom) and the
// resource-load window (docked on the right). Until a slot is filled its window does not open.
//
//   SetTaskPropertiesWindowFactory([](QWidget* owner) { return new TfrmTaskProperties(owner); });
//
// A factory makes a window owned by owner (a Qt child that its owner frees). The desktop makes
// the one resource-load window of the space through the same slot and keeps it in the
// process-wide reference ResourceLoadGraphs(), which the other windows test for presence.
// GUI thread only.
#pragma once

#include <cstdint>
#include <functional>

#include "framework/system/Ref.h"

class QWidget;

namespace zelqo {

class IProject;
class IProjectStatistics;
class TGanttDataModule;

class ITaskPropertiesWindow {
 public:
  virtual ~ITaskPropertiesWindow() = default;
  // The module whose current task the window edits; null lets go of it.
  virtual void SetDataModule(const Ref<TGanttDataModule>& module) = 0;
  virtual void UpdateUserInterface() = 0;
  // Commits the pending edits of the window's controls.
  virtual void ApplyChanges() = 0;
  // The widget to dock.
  virtual QWidget* Widget() = 0;
};

// Which projects a resource-load window profiles: 0 the space's released projects, 1 the
// project set, 2 the project set among the released ones.
struct OperationMode {
  int32_t Value = 0;
  constexpr OperationMode(int32_t value = 0) noexcept : Value(value) {}
  constexpr operator int32_t() const noexcept { return Value; }
  friend constexpr bool operator==(OperationMode a, OperationMode b) noexcept { return a.Value == b.Value; }
  friend constexpr bool operator!=(OperationMode a, OperationMode b) noexcept { return a.Value != b.Value; }
};

class IResourceLoadWindow {
 public:
  virtual ~IResourceLoadWindow() = default;
  virtual void SetProject(const Ref<IProject>& project) = 0;
  virtual void SetOperationMode(OperationMode mode) = 0;
  // The display refresh.
  virtual void Refresh(bool reschedule, bool resetDate) = 0;
  // Immediate: a refresh with reschedule now; else a deferred run of the profiler thread.
  virtual void Refresh(bool immediate) = 0;
  // Lets go of the master data module's projects and the profiler (before a space switch);
  // Reload makes the profiler anew over the current master data module.
  virtual void Unload() = 0;
  virtual void Reload() = 0;
  // Starts the background profiler thread unless it runs.
  virtual void RunThread() = 0;
  // False while a run of the profiler is pending.
  virtual bool ProfileDataValid() = 0;
  // The last run's statistics of the project; none while the data is not valid.
  virtual Ref<IProjectStatistics> ProjectStatistics(const Ref<IProject>& project) = 0;
  // The widget to dock.
  virtual QWidget* Widget() = 0;
};

using TaskPropertiesWindowFactory = std::function<ITaskPropertiesWindow*(QWidget* owner)>;
using ResourceLoadWindowFactory = std::function<IResourceLoadWindow*(QWidget* owner)>;

// Empty factories leave the slots unfilled.
void SetTaskPropertiesWindowFactory(TaskPropertiesWindowFactory factory);
void SetResourceLoadWindowFactory(ResourceLoadWindowFactory factory);
const TaskPropertiesWindowFactory& TaskPropertiesWindowFactoryOf();
const ResourceLoadWindowFactory& ResourceLoadWindowFactoryOf();

// The desktop's resource-load window; none until the desktop makes it, and after it is freed.
IResourceLoadWindow* ResourceLoadGraphs();
void SetResourceLoadGraphs(IResourceLoadWindow* window);

}  // namespace zelqo
