// The crash reporter: the program's one handler of exceptions nobody expected (installed as
// the control layer's process-wide handler, see forms/UnhandledException.h), and of the
// signals and terminations that end the process (CrashSignals.h).
//
//   CrashReporterScope reporter(TSettings::FindFile(SettingsLocation::ForProcess()).Path.parent_path());
//   SetCrashReportSource([&] { return CrashReportSettings{url, {password, proxyPassword}}; });
//   SetCrashReportBox(hooks);   // the desktop's box; without one, reports only go to the file
//
// What an exception gets:
// - EAbort: nothing (the silent abort);
// - a check message (ECheckMessage, EConvertError of text the user gave, ImportException of
//   a file the user chose): the plain error box, nothing reported;
// - anything else: a report (CrashReport.h). The desktop shows it in the report box; "Send
//   report" posts it with a screenshot to the report address, and a report that was not sent
//   (closed, failed, or no box in the unattended run) is appended to "bugreport.txt" in the
//   folder of the settings file in use.
// The program goes on after the box.
//
// Thread rules: installed on the main thread at start-up; reports arrive on the failing
// thread (the box only on the GUI thread, which is where the control layer hands them).
#pragma once

#include <exception>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace zelqo {

struct CrashReportSettings {
  // Where reports are sent; empty: they are only kept.
  std::string ReportUrl;
  // Texts that must never appear in a report (the login, the stored digests).
  std::vector<std::string> Secrets;
};

class TSettings;
// What the settings give the reporter: the report address and, as secrets, the login e-mail
// and the stored password and proxy password.
CrashReportSettings CrashReportSettingsOf(const TSettings& settings);

enum class CrashBoxAnswer { Close, Send };

struct CrashReportBox {
  // Shows the report box (modal) with the message and the report; canSend shows "Send report".
  std::function<CrashBoxAnswer(const std::string& message, const std::string& report, bool canSend)> Show;
  // The program's top-level windows as PNG bytes.
  std::function<std::string()> Screenshot;
  // The plain error box of a check message.
  std::function<void(const std::string& message)> ShowCheckMessage;
  // The running Qt library's version, for the report.
  std::string QtVersion;
};

// Installs the handlers with the bug report file in folder; puts the previous state back at
// scope end.
class CrashReporterScope {
 public:
  explicit CrashReporterScope(const std::filesystem::path& folder);
  ~CrashReporterScope();
  CrashReporterScope(const CrashReporterScope&) = delete;
  CrashReporterScope& operator=(const CrashReporterScope&) = delete;
};

// The folder of the settings file in use, once it is known.
void SetCrashReportFolder(const std::filesystem::path& folder);
std::filesystem::path CrashReportFile();
// Read at each report; empty function: no address and no secrets.
void SetCrashReportSource(std::function<CrashReportSettings()> source);
// The desktop's box; an empty one (the unattended run) only writes the file.
void SetCrashReportBox(CrashReportBox box);

// What the installed handler does with error (also the program's last resort).
void ReportCrash(std::exception_ptr error) noexcept;

}  // namespace zelqo
