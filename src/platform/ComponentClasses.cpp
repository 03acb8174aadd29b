/*
 * Keeps one process-wide map from class name to factory, with registration, removal and lookup
 * taking the same mutex. Names come from TPersistent, both for a live component and for a type.
 */
#include "platform/ComponentClasses.h"

#include <map>
#include <mutex>
#include <typeinfo>

#include "platform/TComponent.h"
#include "platform/TPersistent.h"

namespace zelqo::platform {

namespace {

struct Registry {
  std::mutex Mutex;
  // The transparent std::less<> lets find take a string view without building a string.
  std::map<std::u16string, TComponentFactory, std::less<>> Factories;
};

Registry& Classes() {
  static Registry registry;
  return registry;
}

}  // namespace

void RegisterComponentClass(std::u16string_view className, TComponentFactory factory) {
  Registry& r = Classes();
  std::lock_guard lock(r.Mutex);
  r.Factories.insert_or_assign(std::u16string(className), factory);
}

void UnregisterComponentClass(std::u16string_view className) {
  Registry& r = Classes();
  std::lock_guard lock(r.Mutex);
  if (auto it = r.Factories.find(className); it != r.Factories.end()) r.Factories.erase(it);
}

// The pointer is copied out under the lock, so a factory runs after the lock is released.
TComponentFactory FindComponentClass(std::u16string_view className) {
  Registry& r = Classes();
  std::lock_guard lock(r.Mutex);
  auto it = r.Factories.find(className);
  return it == r.Factories.end() ? nullptr : it->second;
}

// typeid on a reference gives the dynamic class, so a derived component yields its own name.
std::u16string ComponentClassName(const TComponent& component) { return ComponentClassName(typeid(component)); }

std::u16string ComponentClassName(const std::type_info& type) { return TPersistent::ClassNameOf(type); }

}  // namespace zelqo::platform
