/*
 * Keeps the factories for two tool windows, and a pointer to the current resource load window, in
 * function-local statics that free functions set and read.
 */
#include "app/windows/project/ProjectToolWindows.h"

#include <utility>

namespace zelqo {

namespace {

// Made on first use, so a factory may be set during static initialisation; until then it is
// default-constructed.
TaskPropertiesWindowFactory& TaskPropertiesSlot() {
  static TaskPropertiesWindowFactory factory;
  return factory;
}

ResourceLoadWindowFactory& ResourceLoadSlot() {
  static ResourceLoadWindowFactory factory;
  return factory;
}

// Returns the pointer by reference so the setter can replace it. Nothing here frees the window.
IResourceLoadWindow*& ResourceLoadGraphsSlot() {
  static IResourceLoadWindow* window = nullptr;
  return window;
}

}  // namespace

void SetTaskPropertiesWindowFactory(TaskPropertiesWindowFactory factory) { TaskPropertiesSlot() = std::move(factory); }
void SetResourceLoadWindowFactory(ResourceLoadWindowFactory factory) { ResourceLoadSlot() = std::move(factory); }
const TaskPropertiesWindowFactory& TaskPropertiesWindowFactoryOf() { return TaskPropertiesSlot(); }
const ResourceLoadWindowFactory& ResourceLoadWindowFactoryOf() { return ResourceLoadSlot(); }
IResourceLoadWindow* ResourceLoadGraphs() { return ResourceLoadGraphsSlot(); }
void SetResourceLoadGraphs(IResourceLoadWindow* window) { ResourceLoadGraphsSlot() = window; }

}  // namespace zelqo
