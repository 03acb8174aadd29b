/*
 * Keeps the process's handler for exceptions caught at Qt's entry points and runs it, falling back
 * to standard error when none is installed or the handler throws.
 */
#include "forms/UnhandledException.h"

#include <cstdio>
#include <mutex>

namespace zelqo {

namespace {

std::mutex HandlerLock;
UnhandledExceptionHandler Installed;

void WriteToStandardError(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "Unhandled exception: %s\n", e.what());
  } catch (...) {
    std::fprintf(stderr, "Unhandled exception of an unknown type\n");
  }
}

}  // namespace

UnhandledExceptionHandler SetUnhandledExceptionHandler(UnhandledExceptionHandler handler) {
  std::lock_guard guard(HandlerLock);
  return std::exchange(Installed, std::move(handler));
}

void HandleUnhandledException(std::exception_ptr error) noexcept {
  UnhandledExceptionHandler handler;
  {
    // The handler is copied under the lock but runs outside it, so it may itself install another
    // handler without deadlocking.
    std::lock_guard guard(HandlerLock);
    handler = Installed;
  }
  try {
    if (handler)
      handler(error);
    else
      WriteToStandardError(error);
  } catch (...) {
    WriteToStandardError(std::current_exception());
  }
}

}  // namespace zelqo
