#include "app/windows/AppResources.h"

#include <atomic>

#include "framework/threading/Lock.h"

namespace zelqo {

namespace {

// Never freed: the managers serve until the process ends.
std::atomic<ResourceManager*> ApplicationResources_{nullptr};
std::atomic<ResourceManager*> CustomResources_{nullptr};

ResourceManager* SharedManager(std::atomic<ResourceManager*>& shared, const char16_t* baseName) {
  ResourceManager* manager = shared.load(std::memory_order_acquire);
  if (manager) return manager;
  Ref<IInterface> guard = Lock();
  manager = shared.load(std::memory_order_relaxed);
  if (!manager) {
    manager = new ResourceManager(CString(baseName), nullptr);
    shared.store(manager, std::memory_order_release);
  }
  return manager;
}

}  // namespace

ResourceManager* get_ApplicationResources() { return SharedManager(ApplicationResources_, u"ApplicationResources"); }

ResourceManager* get_CustomResources() { return SharedManager(CustomResources_, u"CustomResources"); }

}  // namespace zelqo
