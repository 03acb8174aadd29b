#include "app/crash/CrashSignals.h"

#include <execinfo.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <exception>
#include <string>

#include "app/BuildInfo.h"
#include "app/crash/BugReportFile.h"
#include "app/crash/CrashReport.h"

namespace zelqo {

namespace {

// What the handlers need, fixed before any signal: no allocation happens in them.
char RecordFile[4096];
constexpr int Signals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
// Room kept in the file for the frames a record lists (their size is known only while
// writing them).
constexpr off_t FrameAllowance = 8192;
constexpr int MaxFrames = 32;
// The alternate stack the handlers run on.
constexpr size_t AlternateStackSize = 64 * 1024;
alignas(16) char AlternateStack[AlternateStackSize];

size_t Length(const char* text) { return std::strlen(text); }

// Decimal text of value into buffer (at least 24 bytes); async-signal-safe.
const char* DecimalOf(long value, char* buffer) {
  char digits[24];
  int count = 0;
  const bool negative = value < 0;
  unsigned long rest = negative ? 0UL - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
  do {
    digits[count++] = static_cast<char>('0' + rest % 10);
    rest /= 10;
  } while (rest != 0);
  int at = 0;
  if (negative) buffer[at++] = '-';
  while (count > 0) buffer[at++] = digits[--count];
  buffer[at] = '\0';
  return buffer;
}

// Appends the texts (null-terminated list) and the calling thread's frames to the record
// file; async-signal-safe.
void WriteRecord(const char* const* texts) {
  if (RecordFile[0] == '\0') return;
  const int fd = ::open(RecordFile, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) return;
  off_t length = FrameAllowance;
  for (const char* const* text = texts; *text != nullptr; ++text) length += static_cast<off_t>(Length(*text));
  struct stat info {};
  if (::fstat(fd, &info) == 0 && info.st_size + length > static_cast<off_t>(BugReportLimit)) {
    if (::ftruncate(fd, 0) != 0) {
      // A file that cannot be emptied still takes the record.
    }
  }
  for (const char* const* text = texts; *text != nullptr; ++text)
    if (::write(fd, *text, Length(*text)) < 0) break;
  void* frames[MaxFrames];
  const int count = ::backtrace(frames, MaxFrames);
  ::backtrace_symbols_fd(frames, count, fd);
  ::close(fd);
}

void OnSignal(int signal) {
  char number[24];
  char thread[24];
  const char* texts[] = {ReportMarker.data(), "signal record\nSignal: ", DecimalOf(signal, number), " (",
                          sigabbrev_np(signal) != nullptr ? sigabbrev_np(signal) : "?", ")\nVersion: " ZELQO_VERSION
                          "\nThread: ", DecimalOf(::syscall(SYS_gettid), thread), "\nBacktrace:\n", nullptr};
  WriteRecord(texts);
  // Die of the same signal, as without the handler.
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

// An exception that nobody caught, typically one leaving a thread's function.
[[noreturn]] void OnTerminate() {
  std::string message = "(no exception)";
  std::string type = "none";
  if (std::exception_ptr error = std::current_exception()) {
    const CrashFacts facts = FactsOf(error);
    message = facts.Message;
    type = facts.ExceptionClass;
  }
  const std::string thread = CurrentThreadName();
  const char* texts[] = {ReportMarker.data(), "terminate record\nException: ", type.c_str(), "\nMessage: ",
                          message.c_str(),     "\nVersion: " ZELQO_VERSION "\nThread: ", thread.c_str(),
                          "\nBacktrace:\n",    nullptr};
  WriteRecord(texts);
  // The abort that follows has been reported here already.
  ::signal(SIGABRT, SIG_DFL);
  std::abort();
}

}  // namespace

void InstallCrashSignalHandlers(const std::filesystem::path& file) {
  const std::string path = file.string();
  const size_t length = std::min(path.size(), sizeof RecordFile - 1);
  std::memcpy(RecordFile, path.data(), length);
  RecordFile[length] = '\0';
  // backtrace loads its unwinder at its first call, which may allocate: not in a handler.
  void* warmUp[1];
  ::backtrace(warmUp, 1);
  stack_t stack{};
  stack.ss_sp = AlternateStack;
  stack.ss_size = AlternateStackSize;
  ::sigaltstack(&stack, nullptr);
  struct sigaction action {};
  action.sa_handler = &OnSignal;
  action.sa_flags = SA_ONSTACK | SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  for (const int signal : Signals) ::sigaction(signal, &action, nullptr);
  std::set_terminate(&OnTerminate);
}

}  // namespace zelqo
