/*
 * Brings the drawing layer up and down around a start count, with file-level state for the count
 * and the hook list. Start-up starts the framework before anything else, and shut-down stops it
 * last, after the hooks, the shared objects and the alias table. Hooks go first so they can still
 * use what the later steps release.
 */
#include "drawing/DrawingInit.h"

#include <vector>

#include "css/CssClassRegistration.h"
#include "drawing/DrawingCache.h"
#include "drawing/FontFamily.h"
#include "drawing/SystemColors.h"
#include "drawing/SystemFonts.h"
#include "drawing/internal/PreparedTexts.h"
#include "framework/FrameworkInit.h"

namespace zelqo {

namespace {

int StartCount_ = 0;

// Windows family names that the program's styles and forms name, onto installed families
// (fonts-dejavu-core); a family installed under the name itself wins over its alias.
constexpr struct {
  const char* Name;
  const char* Family;
} kFontAliases[] = {
    {"Tahoma", "DejaVu Sans"},
    {"Arial", "DejaVu Sans"},
    {"Verdana", "DejaVu Sans"},
    {"Segoe UI", "DejaVu Sans"},
    {"Microsoft Sans Serif", "DejaVu Sans"},
    {"Courier New", "DejaVu Sans Mono"},
    {"Times New Roman", "DejaVu Serif"},
};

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
  for (const auto& alias : kFontAliases)
    CFontFamily::RegisterAlias(QString::fromLatin1(alias.Name), QString::fromLatin1(alias.Family));
  RegisterCssClasses();
}

void DrawingShutdown() {
  // A surplus call leaves the count at zero. After two start-ups the first shut-down takes 2 to 1
  // and returns; the second reaches 0 and acts.
  if (StartCount_ == 0 || --StartCount_ > 0) return;
  auto& hooks = ShutdownHooks();
  while (!hooks.empty()) {
    auto hook = hooks.back();
    // Removed before it runs, so a hook that adds another cannot disturb the loop, and the new one
    // runs too.
    hooks.pop_back();
    hook();
  }
  UnregisterCssClasses();
  DrawingCache::Release();
  internal::ClearPreparedTexts();
  Brushes::ReleaseKeys();
  SystemFonts::Release();
  CFontFamily::ClearAliases();
  FrameworkShutdown();
}

}  // namespace zelqo
