#include "ScreenCatalog.h"

#include <algorithm>

namespace zelqo::screens {

namespace {

// Function-local, so registrations from other files' static objects find it made.
std::vector<void (*)(std::vector<ScreenEntry>&)>& Adders() {
  static std::vector<void (*)(std::vector<ScreenEntry>&)> adders;
  return adders;
}

}  // namespace

ScreenRegistration::ScreenRegistration(void (*add)(std::vector<ScreenEntry>& screens)) {
  Adders().push_back(add);
}

std::vector<ScreenEntry> AllScreens() {
  std::vector<ScreenEntry> screens;
  for (auto add : Adders()) add(screens);
  // The files register in link order; the name gives a fixed order whatever that is.
  std::stable_sort(screens.begin(), screens.end(),
                   [](const ScreenEntry& a, const ScreenEntry& b) { return a.Name < b.Name; });
  return screens;
}

}  // namespace zelqo::screens
