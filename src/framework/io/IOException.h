// The exceptions of the stream and reader classes, and IOErrors, which raises their
// standard errors with one call.
#pragma once

#include "framework/system/CException.h"

namespace zelqo {

// An input/output failure, such as a negative string length in a binary stream.
class IOException : public CException {
 public:
  explicit IOException(const CString& message);
};

// Data ended before a value was complete.
class EndOfStreamException : public CException {
 public:
  explicit EndOfStreamException(const CString& message);
};

class IOErrors {
 public:
  IOErrors() = delete;

  // ObjectDisposedException "ObjectDisposed_FileClosed" (no object name).
  [[noreturn]] static void FileNotOpen();
  // EndOfStreamException "IO.EOF_ReadBeyondEOF".
  [[noreturn]] static void EndOfFile();
  // ObjectDisposedException "ObjectDisposed_ReaderClosed" (no object name).
  [[noreturn]] static void ReaderClosed();
};

}  // namespace zelqo
