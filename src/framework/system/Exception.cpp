/*
 * Builds exception messages and keeps each in two forms, set together by SetMessage; the assertion
 * helpers format file and line into the text and throw.
 */
#include "framework/system/Exception.h"


#include <string>

#include <typeinfo>

#include "framework/system/TypeInfo.h"

namespace zelqo {

Exception::Exception(const CString& message) { SetMessage(message); }

void Exception::SetMessage(const CString& message) {
  Message_ = message;
  // Copies of the exception share this one immutable string; a null message becomes empty text
  // here.
  What_ = std::make_shared<const std::string>(message.IsNull() ? std::string() : message.ToUtf8());
}

const char* Exception::what() const noexcept { return What_ ? What_->c_str() : ""; }

// typeid of *this reads the dynamic type, so a derived exception reports its own name even through
// an Exception reference.
CString Exception::ClassName() const { return CString(DemangledClassName(typeid(*this))); }

EAssertionFailed::EAssertionFailed(const char* file, int line)
    : Exception(CString("Assertion failure (" + std::string(file) + ", line " + std::to_string(line) + ")")) {}

EAssertionFailed::EAssertionFailed(const char* file, int line, const char* message)
    : Exception(CString(std::string(message) + " (" + file + ", line " + std::to_string(line) + ")")) {}

namespace internal {
void AssertionFailed(const char* file, int line) { throw EAssertionFailed(file, line); }
void AssertionFailed(const char* file, int line, const char* message) { throw EAssertionFailed(file, line, message); }
}  // namespace internal

}  // namespace zelqo
