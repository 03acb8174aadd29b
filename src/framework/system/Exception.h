// The root of every exception the system raises, and the platform's own errors.
//
// Exception carries its message twice: as a CString (GetMessage, what the error box shows)
// and as UTF-8 for std::exception::what(). Copying is cheap and never throws. The
// framework's message-key exceptions derive from CException (CException.h); the platform's
// own failures, whose texts callers compare, have a class each here.
//
//   ZELQO_ASSERT(count >= 0);   // raises EAssertionFailed "Assertion failure (file, line n)"
#pragma once

#include <exception>
#include <memory>
#include <string>

#include "framework/system/CString.h"

namespace zelqo {

class Exception : public std::exception {
 public:
  explicit Exception(const CString& message);
  const CString& GetMessage() const noexcept { return Message_; }
  const char* what() const noexcept override;
  // The unqualified class name ("ArgumentException").
  CString ClassName() const;

 protected:
  void SetMessage(const CString& message);

 private:
  CString Message_;
  std::shared_ptr<const std::string> What_;
};

// A failed internal consistency check: "Assertion failure (<file>, line <n>)", raised in
// every build type.
class EAssertionFailed : public Exception {
 public:
  EAssertionFailed(const char* file, int line);
  // "<message> (<file>, line <n>)", the form of a check that names what failed.
  EAssertionFailed(const char* file, int line, const char* message);
};

// "Invalid pointer assignment": a pointer other than nil given where only nil means something.
class EInvalidPointer : public Exception {
 public:
  EInvalidPointer() : Exception(CString(u"Invalid pointer assignment")) {}
};

// Text that is not a number (or not a date) where one is required.
class EConvertError : public Exception {
 public:
  using Exception::Exception;
};

// Integer division by zero.
class EZeroDivide : public Exception {
 public:
  using Exception::Exception;
};

// Floating-point division of a non-zero number by zero ("Floating point division by zero").
class EFloatZeroDivide : public Exception {
 public:
  using Exception::Exception;
};

// An invalid floating-point operation such as 0 / 0 ("Invalid floating point operation").
class EInvalidOp : public Exception {
 public:
  using Exception::Exception;
};

// An operation a class declares but does not provide ("Abstract Error").
class EAbstractError : public Exception {
 public:
  EAbstractError() : Exception(CString(u"Abstract Error")) {}
};

// A variant that cannot be converted ("Variant type not supported").
class EVariantError : public Exception {
 public:
  using Exception::Exception;
};

namespace internal {
[[noreturn]] void AssertionFailed(const char* file, int line);
[[noreturn]] void AssertionFailed(const char* file, int line, const char* message);
}  // namespace internal

}  // namespace zelqo

#define ZELQO_ASSERT(condition)                                      \
  do {                                                               \
    if (!(condition)) ::zelqo::internal::AssertionFailed(__FILE__, __LINE__); \
  } while (false)
