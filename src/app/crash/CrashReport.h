// The text of a crash report: when (UTC, ISO 8601), which program version, what was raised
// (class and message), on which thread, where (a backtrace), and on which system and Qt
// version. It names no setting's value and no secret: nothing of the settings is read, and
// texts the caller names as secret are blotted out of the message.
//
//   CrashFacts facts = FactsOf(std::current_exception());
//   std::string report = ComposeCrashReport(facts, {password, proxyPassword});
//
// Thread rules: any thread.
#pragma once

#include <exception>
#include <string>
#include <vector>

namespace zelqo {

struct CrashFacts {
  std::string ExceptionClass;  // demangled, "zelqo::ArgumentException"
  std::string Message;
  std::string Thread;
  std::string Backtrace;  // one frame a line
  std::string QtVersion;  // empty where the program runs without Qt
};

// The class and message of error, the calling thread and its backtrace.
CrashFacts FactsOf(std::exception_ptr error);
// The frames of the calling thread, one a line.
std::string CurrentBacktrace();
// "main (pid)" for the process's first thread, else "thread <tid>".
std::string CurrentThreadName();

// The report, first line starting with ReportMarker, the time from the framework's clock.
std::string ComposeCrashReport(const CrashFacts& facts, const std::vector<std::string>& secrets);

// text with every occurrence of each non-empty secret replaced by "(hidden)".
std::string WithoutSecrets(std::string text, const std::vector<std::string>& secrets);

}  // namespace zelqo
