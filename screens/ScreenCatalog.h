// The windows and dialogs zelqo_screens shows: each entry makes one, filled from the demo
// data, ready to be shown and grabbed. Every issue that builds a window or dialog adds a file
// of entries that registers itself with one static ScreenRegistration, so files of screens
// never touch a shared list.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zelqo::screens {

struct ScreenEntry {
  std::string Name;  // the PNG's file name without ".png"
  std::function<std::unique_ptr<QWidget>()> Make;
  // A file of the shared test data the screen shows; without it the screen is left out.
  std::string NeedsFile = {};
};

// Every registered entry, ordered by name.
std::vector<ScreenEntry> AllScreens();

// Registers a file's adder at start-up (one static object per file of screens).
class ScreenRegistration {
 public:
  explicit ScreenRegistration(void (*add)(std::vector<ScreenEntry>& screens));
};

}  // namespace zelqo::screens
