/*
 * Turns an exception into the text of a crash report in two steps. FactsOf gathers class, message,
 * thread and backtrace on the calling thread; the caller may then add the Qt version, and
 * ComposeCrashReport puts the time, program version and system around these facts. Secrets are
 * replaced last, over the finished text. No state is shared between calls.
 */
#include "app/crash/CrashReport.h"

#include <cxxabi.h>
#include <execinfo.h>
#include <sys/syscall.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "app/BuildInfo.h"
#include "app/crash/BugReportFile.h"
#include "framework/system/CDateTime.h"
#include "remote/ProductName.h"

namespace zelqo {

namespace {

// Frames kept of a backtrace; deeper ones say nothing a reader needs.
constexpr int MaxFrames = 64;

std::string Demangled(const char* name) {
  int status = 0;
  // __cxa_demangle allocates its result with malloc, hence free as the deleter. If it fails, the
  // raw name is used.
  std::unique_ptr<char, decltype(&std::free)> plain(abi::__cxa_demangle(name, nullptr, nullptr, &status), &std::free);
  return status == 0 && plain ? std::string(plain.get()) : std::string(name);
}

std::string SystemName() {
  utsname name{};
  if (::uname(&name) != 0) return "unknown";
  return std::string(name.sysname) + " " + name.release + " " + name.machine;
}

std::string IsoUtcNow() {
  const CDateTime now = CDateTime::UtcNow();
  char text[32];
  // Gives for example "2040-01-02T08:05:00Z".
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", now.Year(), now.Month(), now.Day(), now.Hour(),
                now.Minute(), now.Second());
  return text;
}

}  // namespace

// Rethrows error to learn its type, so error must not be null. typeid on the caught reference
// gives the class actually thrown, not std::exception.
CrashFacts FactsOf(std::exception_ptr error) {
  CrashFacts facts;
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    facts.ExceptionClass = Demangled(typeid(e).name());
    facts.Message = e.what();
  } catch (...) {
    // Something thrown that is no std::exception, such as an int, has no what(); the runtime still
    // knows its type, but only while the handler is active.
    const std::type_info* type = abi::__cxa_current_exception_type();
    facts.ExceptionClass = type != nullptr ? Demangled(type->name()) : "unknown";
    facts.Message = "(an exception that carries no message)";
  }
  facts.Thread = CurrentThreadName();
  facts.Backtrace = CurrentBacktrace();
  return facts;
}

std::string CurrentBacktrace() {
  void* frames[MaxFrames];
  const int count = ::backtrace(frames, MaxFrames);
  // The array and its strings are one malloc block, so a single free releases both. It is null
  // when memory ran out, and each frame then shows as "?".
  std::unique_ptr<char*, decltype(&std::free)> symbols(::backtrace_symbols(frames, count), &std::free);
  std::string text;
  for (int i = 0; i < count; ++i) {
    text += "  ";
    text += symbols ? symbols.get()[i] : "?";
    text += '\n';
  }
  return text;
}

std::string CurrentThreadName() {
  const long thread = ::syscall(SYS_gettid);
  // On Linux the first thread's id equals the process id.
  if (thread == ::getpid()) return "main (" + std::to_string(thread) + ")";
  return "thread " + std::to_string(thread);
}

std::string WithoutSecrets(std::string text, const std::vector<std::string>& secrets) {
  for (const std::string& secret : secrets) {
    // An empty text is found at every position, so searching for it would never end.
    if (secret.empty()) continue;
    for (size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at))
      text.replace(at, secret.size(), "(hidden)");
  }
  return text;
}

std::string ComposeCrashReport(const CrashFacts& facts, const std::vector<std::string>& secrets) {
  std::string report = std::string(ReportMarker) + ProductName().ToUtf8() + " crash report\n";
  report += "Time: " + IsoUtcNow() + "\n";
  report += "Version: " ZELQO_VERSION "\n";
  report += "Exception: " + facts.ExceptionClass + "\n";
  report += "Message: " + facts.Message + "\n";
  report += "Thread: " + facts.Thread + "\n";
  report += "System: " + SystemName() + "\n";
  if (!facts.QtVersion.empty()) report += "Qt: " + facts.QtVersion + "\n";
  report += "Backtrace:\n" + facts.Backtrace;
  // Done on the whole report, so a secret is also replaced outside the message, for example in a
  // backtrace line.
  return WithoutSecrets(std::move(report), secrets);
}

}  // namespace zelqo
