// The one process-wide handler for exceptions that would otherwise cross Qt's event loop:
// every Qt entry into the control layer (events, timer ticks, drag callbacks) runs inside
// GuardQtEntry. By default the handler writes the message to standard error; the
// application installs its crash reporter.
//
//   GuardQtEntry([&] { OnClick(args); });
//
// Thread rules: install the handler at start-up, before events flow; it runs on the thread
// of the failing entry.
#pragma once

#include <exception>
#include <functional>
#include <utility>

namespace zelqo {

using UnhandledExceptionHandler = std::function<void(std::exception_ptr)>;

// Installs handler (an empty one restores the default) and answers the previous one.
UnhandledExceptionHandler SetUnhandledExceptionHandler(UnhandledExceptionHandler handler);
// Hands error to the installed handler; a handler that raises itself is reported by the
// default one and goes no further.
void HandleUnhandledException(std::exception_ptr error) noexcept;

template <class F>
void GuardQtEntry(F&& entry) noexcept {
  try {
    std::forward<F>(entry)();
  } catch (...) {
    HandleUnhandledException(std::current_exception());
  }
}

}  // namespace zelqo
