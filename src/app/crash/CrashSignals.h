// The last words of a dying process: handlers for SIGSEGV, SIGBUS, SIGILL, SIGFPE and SIGABRT
// (on an alternate stack, so a blown stack still reports) and a terminate handler (an
// exception that left a thread) append a short record to the bug report file and let the
// process die as it would have. Only async-signal-safe calls run in the signal handler; when
// its record would take the file past BugReportLimit, the file is emptied first.
//
//   InstallCrashSignalHandlers(folder / BugReportFileName);
//
// Thread rules: install once, on the main thread, before other threads start; installing
// again only changes the file.
#pragma once

#include <filesystem>

namespace zelqo {

void InstallCrashSignalHandlers(const std::filesystem::path& file);

}  // namespace zelqo
