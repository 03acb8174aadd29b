/*
 * Turns the command line into two flags and keeps one process-wide copy of them, which is handed
 * out by value and has no lock.
 */
#include "app/startup/CommandSwitches.h"

#include <algorithm>

namespace zelqo {

namespace {

CommandSwitches Switches_;

// Changes A to Z only, whatever the locale, so the bytes of a UTF-8 path stay as they are.
std::string AsciiLower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  return text;
}

}  // namespace

CommandSwitches ScanCommandSwitches(const std::vector<std::string>& arguments) {
  CommandSwitches switches;
  for (const std::string& argument : arguments) {
    const std::string lowered = AsciiLower(argument);
    if (lowered == "/reschedule") switches.Reschedule = true;
    if (lowered == "/clickonce") switches.ClickOnce = true;
  }
  return switches;
}

CommandSwitches ProcessSwitches() { return Switches_; }

void SetProcessSwitches(const CommandSwitches& switches) { Switches_ = switches; }

}  // namespace zelqo
