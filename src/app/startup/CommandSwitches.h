// The program's two switches, read from the whole command line: every argument, the program
// path included, lower-cased and compared whole with "/reschedule" and "/clickonce"; a
// switch once seen stays set. "/service-url" is the service client's to read.
//
//   CommandSwitches switches = ScanCommandSwitches({"zelqo", "/ReSchedule"});
//   switches.Reschedule;   // true: the unattended run
//
// The entry stores the result once (SetProcessSwitches); the installer reads ClickOnce.
#pragma once

#include <string>
#include <vector>

namespace zelqo {

struct CommandSwitches {
  // The unattended reschedule run instead of the desktop program.
  bool Reschedule = false;
  // Started by the click-once installer: no self-update check, no install offer.
  bool ClickOnce = false;
};

CommandSwitches ScanCommandSwitches(const std::vector<std::string>& arguments);

// The switches the entry scanned; both cleared before that.
CommandSwitches ProcessSwitches();
// Set once by the entry, before a second thread exists.
void SetProcessSwitches(const CommandSwitches& switches);

}  // namespace zelqo
