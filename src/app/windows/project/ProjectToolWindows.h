// The tool windows a project window opens beside its Gantt window, through slots that the
// windows' own code fills: the task properties window (docked at the bottom) and the
// resource-load window (docked on the right). Until a slot is filled its window does not open.
//
//   SetTaskPropertiesWindowFactory([](QWidget* owner) { return new TfrmTaskProperties(owner); });
//
// A factory makes a window owned by owner (a Qt child that its owner frees). GUI thread only.
#pragma once

#include <cstdint>
#include <functional>

#include "framework/system/Ref.h"

class QWidget;

namespace zelqo {

class IProject;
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

class IResourceLoadWindow {
 public:
  virtual ~IResourceLoadWindow() = default;
  virtual void SetProject(const Ref<IProject>& project) = 0;
  virtual void SetOperationMode(int32_t mode) = 0;
  virtual void Refresh(bool reschedule, bool resetDate) = 0;
  virtual QWidget* Widget() = 0;
};

using TaskPropertiesWindowFactory = std::function<ITaskPropertiesWindow*(QWidget* owner)>;
using ResourceLoadWindowFactory = std::function<IResourceLoadWindow*(QWidget* owner)>;

// Empty factories leave the slots unfilled.
void SetTaskPropertiesWindowFactory(TaskPropertiesWindowFactory factory);
void SetResourceLoadWindowFactory(ResourceLoadWindowFactory factory);
const TaskPropertiesWindowFactory& TaskPropertiesWindowFactoryOf();
const ResourceLoadWindowFactory& ResourceLoadWindowFactoryOf();

}  // namespace zelqo
