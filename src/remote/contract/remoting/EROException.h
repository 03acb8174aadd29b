// The remoting layer's errors. Every failure of the service contract and of the binary
// message is an EROException, so a caller that handles the service's errors catches one
// family. Messages are plain text (not message keys).
#pragma once

#include <string>

#include "framework/system/Exception.h"

namespace zelqo {

class EROException : public Exception {
 public:
  using Exception::Exception;
};

// A message that breaks the binary format: says what was wrong and at which offset.
class EROFormatError : public EROException {
 public:
  using EROException::EROException;
};

// An exception answer whose class the process has not registered; keeps the class name
// the service gave and carries the service's message.
class EROUnregisteredServerException : public EROException {
 public:
  EROUnregisteredServerException(std::string serverClassName, const CString& message)
      : EROException(message), ServerClassName_(std::move(serverClassName)) {}
  const std::string& ServerClassName() const noexcept { return ServerClassName_; }

 private:
  std::string ServerClassName_;
};

}  // namespace zelqo
