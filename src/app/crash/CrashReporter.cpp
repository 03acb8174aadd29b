/*
 * Decides what happens to an exception that nobody caught: ignore it, show a plain message, or
 * report it. The setters store folder, settings source and box in one state behind a mutex;
 * ReportCrash copies them, sorts the exception by type and, for an unexpected one, composes the
 * report, offers it in the box and uploads it or keeps it in the file. CrashReporterScope connects
 * ReportCrash to the control layer for as long as it lives.
 */
#include "app/crash/CrashReporter.h"

#include <cstdio>
#include <mutex>

#include "app/crash/BugReportFile.h"
#include "app/crash/CheckMessage.h"
#include "app/crash/CrashReport.h"
#include "app/crash/CrashSignals.h"
#include "app/crash/ReportUpload.h"
#include "data/dataset/TDataSet.h"
#include "forms/UnhandledException.h"
#include "projectmodel/mspdi/ImportException.h"
#include "remote/UserPrompt.h"
#include "remote/contract/remoting/EROException.h"
#include "remote/settings/TSettings.h"

namespace zelqo {

namespace {

// Lock guards all other fields. It is not recursive, so it must not be held while a callback runs.
struct ReporterState {
  std::mutex Lock;
  std::filesystem::path Folder;
  std::function<CrashReportSettings()> Source;
  CrashReportBox Box;
  // A report box is open: a second failure meanwhile goes to the file only.
  bool BoxOpen = false;
};

ReporterState& State() {
  // Created at the first call, which the language makes thread-safe, so the setters work at any
  // point of start-up.
  static ReporterState state;
  return state;
}

enum class Kind { Silent, CheckMessage, ServiceFailure, Unexpected };

// Rethrows error, which must not be null, and lets the handlers sort it. The first match wins, so
// a derived class has to stand before its base and the catch-all last.
Kind KindOf(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const EAbort&) {
    return Kind::Silent;
  } catch (const ECheckMessage&) {
    return Kind::CheckMessage;
  } catch (const EConvertError&) {
    return Kind::CheckMessage;
  } catch (const ImportException&) {
    return Kind::CheckMessage;
  } catch (const EROException&) {
    // The service out of reach, hung or refusing: no fault of the program.
    return Kind::ServiceFailure;
  } catch (...) {
    return Kind::Unexpected;
  }
}

// Empty for an exception that is not a std::exception.
std::string MessageOf(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return {};
  }
}

void Keep(const std::filesystem::path& file, const std::string& report) {
  try {
    AppendBugReport(file, report);
  } catch (const std::exception& e) {
    // A file that cannot be written must not raise a second failure while the first is being
    // handled; standard error is the last place left.
    std::fprintf(stderr, "The crash report could not be kept: %s\n", e.what());
  }
}

}  // namespace

CrashReporterScope::CrashReporterScope(const std::filesystem::path& folder) {
  // The folder comes first, so that the handler already has its file when it is installed.
  SetCrashReportFolder(folder);
  SetUnhandledExceptionHandler(&ReportCrash);
}

CrashReporterScope::~CrashReporterScope() {
  // The handler goes first, then the callables it would use, which may refer to objects about to
  // end.
  SetUnhandledExceptionHandler(nullptr);
  SetCrashReportSource(nullptr);
  SetCrashReportBox({});
}

void SetCrashReportFolder(const std::filesystem::path& folder) {
  {
    // The lock covers only the assignment and is released before the signal handlers are
    // installed.
    std::lock_guard guard(State().Lock);
    State().Folder = folder;
  }
  InstallCrashSignalHandlers(folder / BugReportFileName);
}

std::filesystem::path CrashReportFile() {
  std::lock_guard guard(State().Lock);
  return State().Folder / BugReportFileName;
}

void SetCrashReportSource(std::function<CrashReportSettings()> source) {
  std::lock_guard guard(State().Lock);
  State().Source = std::move(source);
}

void SetCrashReportBox(CrashReportBox box) {
  std::lock_guard guard(State().Lock);
  State().Box = std::move(box);
}

CrashReportSettings CrashReportSettingsOf(const TSettings& settings) {
  // Unset texts may stay in the list, as WithoutSecrets skips empty ones.
  return {settings.CrashReportUrl().ToUtf8(),
          {settings.Username().ToUtf8(), settings.Password().ToUtf8(), settings.ProxyLogin().ToUtf8(),
           settings.ProxyPassword().ToUtf8()}};
}

// Copies the state under the lock and works on the copies, so a callback may itself call a setter
// or run into another failure without a deadlock. As the function is noexcept, anything thrown
// inside must end in the catch below, or the program would terminate.
void ReportCrash(std::exception_ptr error) noexcept {
  ReporterState& state = State();
  std::unique_lock guard(state.Lock);
  const CrashReportBox box = state.Box;
  const std::function<CrashReportSettings()> source = state.Source;
  const std::filesystem::path file = state.Folder / BugReportFileName;
  const bool boxFree = box.Show && !state.BoxOpen;
  guard.unlock();
  try {
    const Kind kind = KindOf(error);
    switch (kind) {
      case Kind::Silent:
        return;
      case Kind::CheckMessage:
      case Kind::ServiceFailure: {
        // Every operation the service does not see through says it as the save does.
        const std::string message =
            kind == Kind::ServiceFailure ? ServerErrorText(CString(MessageOf(error))).ToUtf8() : MessageOf(error);
        // Plain messages depend neither on Show nor on BoxOpen; without a hook they go to standard
        // error.
        if (box.ShowCheckMessage)
          box.ShowCheckMessage(message);
        else
          std::fprintf(stderr, "%s\n", message.c_str());
        return;
      }
      case Kind::Unexpected:
        break;
    }
    // Without a source there is no address, so the box cannot offer to send.
    const CrashReportSettings settings = source ? source() : CrashReportSettings{};
    CrashFacts facts = FactsOf(error);
    facts.QtVersion = box.QtVersion;
    const std::string report = ComposeCrashReport(facts, settings.Secrets);
    if (boxFree) {
      guard.lock();
      state.BoxOpen = true;
      guard.unlock();
      const CrashBoxAnswer answer =
          box.Show(WithoutSecrets(facts.Message, settings.Secrets), report, !settings.ReportUrl.empty());
      guard.lock();
      state.BoxOpen = false;
      guard.unlock();
      // The screenshot is taken only after the user chose to send, when Show has returned. A
      // failed upload does not return here but goes on to Keep.
      if (answer == CrashBoxAnswer::Send &&
          UploadCrashReport(settings.ReportUrl, report, box.Screenshot ? box.Screenshot() : std::string()))
        return;
    }
    // Reached without a free box, after Close, and after a failed upload.
    Keep(file, report);
  } catch (...) {
    std::fprintf(stderr, "The crash reporter failed: %s\n", MessageOf(std::current_exception()).c_str());
  }
}

}  // namespace zelqo
