/*
 * Builds the input/output exceptions, each with its class name and numeric result code, and the
 * helpers that throw the standard errors. Stream and reader code calls the helpers, so the message
 * keys stay the same wherever an error is raised.
 */
#include "framework/io/IOException.h"

namespace zelqo {

namespace {
// Result codes of .NET: COR_E_IO and COR_E_ENDOFSTREAM.
constexpr int32_t kIOResult = static_cast<int32_t>(0x80131620u);
constexpr int32_t kEndOfStreamResult = static_cast<int32_t>(0x80070026u);
}  // namespace

IOException::IOException(const CString& message) : CException(ClassNameOf{u"IOException"}, message) {
  // Set after the base constructor has run, so this code is the one that stays.
  SetHResult(kIOResult);
}

EndOfStreamException::EndOfStreamException(const CString& message)
    : CException(ClassNameOf{u"EndOfStreamException"}, message) {
  SetHResult(kEndOfStreamResult);
}

void IOErrors::FileNotOpen() { throw ObjectDisposedException(CString(), u"ObjectDisposed_FileClosed"); }
void IOErrors::EndOfFile() { throw EndOfStreamException(u"IO.EOF_ReadBeyondEOF"); }
void IOErrors::ReaderClosed() { throw ObjectDisposedException(CString(), u"ObjectDisposed_ReaderClosed"); }

}  // namespace zelqo
