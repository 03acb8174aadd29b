// AutoRun: the unattended reschedule run ("/reschedule"). It logs in with the stored
// account, loads the projects whose status is exactly Released, reschedules them together
// with the load-factor profiler, writes the new schedules into every project data module and
// saves what changed. Its progress lines, the master-data load's and those of the log-only
// user prompt (the service client's questions, answered No) make the log, written once at
// the end to LogFile.
//
//   AutoRunSettings settings;
//   settings.Arguments = {"zelqo", "/reschedule", "/service-url", url};
//   settings.LogFile = LogFileBesideExecutable();
//   return AutoRun::Reschedule(settings);       // an AutoRunResult
//
// No window, no question, no QApplication: the run needs no display. Thread rules: the main
// thread; pushed events wait in the dispatcher, which the run never processes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/modules/TSplashLines.h"
#include "remote/channel/MainThreadDispatcher.h"
#include "remote/settings/SettingsLocation.h"

namespace zelqo {

// The process's exit code after the run.
enum class AutoRunResult : int {
  Done = 0,
  LoginFailed = 1,
  // The log ends with "Exception: …".
  Failed = 2,
  LogNotWritten = 3,
};

struct AutoRunSettings {
  // The command line from the program path on; the service client reads "/service-url".
  std::vector<std::string> Arguments;
  std::filesystem::path LogFile;
  // The splash window's list of lines, which the run fills as its log.
  Ref<TSplashLines> Lines = MakeRef<TSplashLines>();
  SettingsLocation Settings = SettingsLocation::ForProcess();
  Ref<IMainThreadDispatcher> Dispatcher = MakeRef<TManualDispatcher>();
  // The pause before the run frees its objects.
  std::function<void(int32_t milliseconds)> Sleep;
  // Where a log that cannot be written is reported.
  std::ostream* Errors = nullptr;
};

class AutoRun {
 public:
  AutoRun() = delete;
  static AutoRunResult Reschedule(const AutoRunSettings& settings);
};

// The executable's path with its extension replaced by ".txt" ("zelqo" gives "zelqo.txt").
std::filesystem::path LogFileBesideExecutable();

}  // namespace zelqo
