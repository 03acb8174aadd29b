// The framework's start-up and shut-down, in one explicit order; nothing depends on the
// order in which the compiler builds or destroys static objects.
//
//   int main() {
//     FrameworkScope framework;   // FrameworkStartup() … FrameworkShutdown()
//     ...
//   }
//
// Start-up: the process-wide lock first, then the base unit's shared objects, then the
// globalization layer. Every unit that uses the framework starts after FrameworkStartup and
// stops before FrameworkShutdown (it may still take the lock to unregister itself).
// Shut-down runs in the reverse order and deletes the lock last.
//
// Calls are counted: only the first start-up and the matching last shut-down act, so a
// library and its host may both start the framework. Both run on the main thread, with no
// other framework thread alive.
#pragma once

namespace zelqo {

void FrameworkStartup();
void FrameworkShutdown();

// Starts the framework for its lifetime.
class FrameworkScope {
 public:
  FrameworkScope() { FrameworkStartup(); }
  ~FrameworkScope() { FrameworkShutdown(); }
  FrameworkScope(const FrameworkScope&) = delete;
  FrameworkScope& operator=(const FrameworkScope&) = delete;
};

}  // namespace zelqo
