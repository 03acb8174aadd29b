// The framework's exceptions: .NET names, parents and result codes, and messages that are
// message keys ("ArgumentOutOfRange_Index - startIndex"), not sentences.
//
//   throw ArgumentOutOfRangeException(u"startIndex", u"ArgumentOutOfRange_Index");
//
// Message rule: a null or empty message is replaced by the class name; argument exceptions
// add " - " and the parameter name. A few classes keep an empty message on purpose
// (KeyNotFoundException, NotImplementedException, ObjectDisposedException(name),
// BadImageFormatException). Most code raises them through ThrowHelper.
#pragma once

#include <cstdint>

#include "framework/system/Exception.h"

namespace zelqo {

class CException : public Exception {
 public:
  // A null or empty message gives the class name.
  explicit CException(const CString& message);
  // The inner exception is not kept.
  CException(const CString& message, const CException& innerException);

  int32_t GetHResult() const noexcept { return HResult_; }
  void SetHResult(int32_t value) noexcept { HResult_ = value; }

 protected:
  // Subclasses name themselves: a constructor cannot ask for the dynamic class name.
  struct ClassNameOf {
    const char16_t* Name;
  };
  struct Verbatim {};
  // The message under the class-name rule for the subclass.
  CException(ClassNameOf className, const CString& message);
  // The message exactly as given, also when empty.
  CException(Verbatim, const CString& message);
  // message (or the class name when empty), " - ", paramName.
  static CString WithParameter(ClassNameOf className, const CString& message, const CString& paramName);

 private:
  int32_t HResult_ = 0;
};

namespace hresult {
inline constexpr int32_t E_INVALIDARG = static_cast<int32_t>(0x80070057u);
inline constexpr int32_t COR_E_ARGUMENTOUTOFRANGE = static_cast<int32_t>(0x80131502u);
inline constexpr int32_t E_POINTER = static_cast<int32_t>(0x80004003u);
inline constexpr int32_t COR_E_BADIMAGEFORMAT = static_cast<int32_t>(0x8007000Bu);
inline constexpr int32_t COR_E_INDEXOUTOFRANGE = static_cast<int32_t>(0x80131508u);
inline constexpr int32_t COR_E_INVALIDOPERATION = static_cast<int32_t>(0x80131509u);
inline constexpr int32_t COR_E_KEYNOTFOUND = static_cast<int32_t>(0x80131577u);
inline constexpr int32_t COR_E_NOTSUPPORTED = static_cast<int32_t>(0x80131515u);
inline constexpr int32_t E_NOTIMPL = static_cast<int32_t>(0x80004001u);
inline constexpr int32_t COR_E_OBJECTDISPOSED = static_cast<int32_t>(0x80131622u);
inline constexpr int32_t E_OUTOFMEMORY = static_cast<int32_t>(0x8007000Eu);
inline constexpr int32_t E_FAIL = static_cast<int32_t>(0x80004005u);
inline constexpr int32_t COR_E_FILENOTFOUND = static_cast<int32_t>(0x80070002u);
}  // namespace hresult

class ArgumentException : public CException {
 public:
  // "Arg_ArgumentException".
  ArgumentException();
  explicit ArgumentException(const CString& message);
  // message, " - ", paramName; the class name stands in for an empty message.
  ArgumentException(const CString& message, const CString& paramName);

 protected:
  ArgumentException(ClassNameOf className, const CString& message) : CException(className, message) {}
  ArgumentException(Verbatim v, const CString& message) : CException(v, message) {}
};

class ArgumentOutOfRangeException : public CException {
 public:
  // "Arg_ArgumentOutOfRangeException".
  ArgumentOutOfRangeException();
  // The message under the base rule, result code 0 (how ThrowHelper raises a bare name).
  explicit ArgumentOutOfRangeException(const CString& message);
  // Parameter name first: message, " - ", paramName.
  ArgumentOutOfRangeException(const CString& paramName, const CString& message);
};

class ArgumentNullException : public ArgumentException {
 public:
  // "ArgumentNull_Generic".
  ArgumentNullException();
  // Also "ArgumentNull_Generic": neither argument is used.
  ArgumentNullException(const CString& paramName, const CString& message);
  // The bare message (usually a parameter name such as "values"), result code 0.
  explicit ArgumentNullException(const CString& message);
};

class BadImageFormatException : public ArgumentException {
 public:
  // Empty message; only the result code is set.
  BadImageFormatException(const CString& message, const CException& innerException);
};

// A failure reported by a library outside the framework (the drawing layer's generic errors).
class ExternalException : public CException {
 public:
  explicit ExternalException(const CString& message);
};

class FileNotFoundException : public CException {
 public:
  explicit FileNotFoundException(const CString& message);
};

class FormatException : public CException {
 public:
  explicit FormatException(const CString& message);
};

class InvalidCastException : public CException {
 public:
  explicit InvalidCastException(const CString& message);
};

class IndexOutOfRangeException : public CException {
 public:
  // "Arg_IndexOutOfRangeException".
  IndexOutOfRangeException();
};

class InvalidOperationException : public CException {
 public:
  explicit InvalidOperationException(const CString& message);
  InvalidOperationException(const CString& message, const CException& innerException);
};

class KeyNotFoundException : public CException {
 public:
  // Empty message.
  KeyNotFoundException();
};

class NotSupportedException : public CException {
 public:
  explicit NotSupportedException(const CString& message);
};

class NotImplementedException : public CException {
 public:
  // Empty message.
  NotImplementedException();
};

class NullReferenceException : public CException {
 public:
  // "Arg_NullReferenceException".
  NullReferenceException();
};

class ObjectDisposedException : public CException {
 public:
  // Keeps the name only: empty message, result code 0.
  explicit ObjectDisposedException(const CString& objectName);
  ObjectDisposedException(const CString& objectName, const CString& message);
  const CString& GetObjectName() const noexcept { return ObjectName_; }

 private:
  CString ObjectName_;
};

class OutOfMemoryException : public CException {
 public:
  // "OutOfMemory".
  OutOfMemoryException();
  explicit OutOfMemoryException(const CString& message);
};

class OverflowException : public CException {
 public:
  explicit OverflowException(const CString& message);
};

}  // namespace zelqo
