#include "drawing/DrawingInit.h"

#include <vector>

#include "drawing/SystemColors.h"
#include "framework/FrameworkInit.h"

namespace zelqo {

namespace {

int StartCount_ = 0;

std::vector<void (*)()>& ShutdownHooks() {
  static std::vector<void (*)()> hooks;
  return hooks;
}

}  // namespace

void AddDrawingShutdownHook(void (*hook)()) { ShutdownHooks().push_back(hook); }

void DrawingStartup() {
  if (StartCount_++ > 0) return;
  FrameworkStartup();
  SystemColors::Load();
}

void DrawingShutdown() {
  if (StartCount_ == 0 || --StartCount_ > 0) return;
  auto& hooks = ShutdownHooks();
  while (!hooks.empty()) {
    auto hook = hooks.back();
    hooks.pop_back();
    hook();
  }
  FrameworkShutdown();
}

}  // namespace zelqo
