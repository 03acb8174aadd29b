// While it lives, what reaches the process-wide handler of exceptions that would cross Qt's event
// loop (the program's crash report) goes to the test instead, and the previous handler is back
// when it goes, however the test ends. FailTheTest also fails the running test at each report:
// for tests where nothing a planner does may reach the crash report.
#pragma once

#include <gtest/gtest.h>

#include <exception>
#include <string>
#include <vector>

#include "forms/UnhandledException.h"

namespace zelqo::testing {

class ReportedErrors {
 public:
  enum Mode { Record, FailTheTest };

  explicit ReportedErrors(Mode mode = Record)
      : Previous_(SetUnhandledExceptionHandler([this, mode](std::exception_ptr error) {
          Messages.push_back(MessageOf(error));
          if (mode == FailTheTest) ADD_FAILURE() << "crash report: " << Messages.back();
        })) {}
  ~ReportedErrors() { SetUnhandledExceptionHandler(Previous_); }
  ReportedErrors(const ReportedErrors&) = delete;
  ReportedErrors& operator=(const ReportedErrors&) = delete;

  size_t Count() const { return Messages.size(); }

  // Each report's message, in order.
  std::vector<std::string> Messages;

 private:
  static std::string MessageOf(std::exception_ptr error) {
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      return e.what();
    } catch (...) {
      return "unknown exception";
    }
  }

  UnhandledExceptionHandler Previous_;
};

}  // namespace zelqo::testing
