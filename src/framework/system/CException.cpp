/*
 * Builds each exception in two steps: the base constructor settles the message, then the body sets
 * the result code. A tag argument picks the message rule, either the class name standing in for an
 * empty message or the text kept as it is. Constructors that delegate to a sibling get the code
 * set there; where no body in the chain sets one, the code stays 0.
 */
#include "framework/system/CException.h"

namespace zelqo {

namespace {
// Null and empty are treated alike, so a message that went through here is empty only if the class
// name is.
CString OrClassName(const CString& message, const char16_t* className) {
  return CString::IsNullOrEmpty(message) ? CString(className) : message;
}
}  // namespace

CException::CException(const CString& message) : CException(ClassNameOf{u"CException"}, message) {}
CException::CException(const CString& message, const CException&) : CException(message) {}
// The name is passed in by the subclass because, while a base is being constructed, the object
// does not yet have its final dynamic type.
CException::CException(ClassNameOf className, const CString& message)
    : Exception(OrClassName(message, className.Name)) {}
// Null becomes empty text, so the base Exception is not handed a null message from here.
CException::CException(Verbatim, const CString& message) : Exception(message.IsNull() ? CString::Empty() : message) {}

// The substitution comes before the join: an empty message with parameter "index" gives
// "ArgumentException - index". The parameter name is added even when it is empty, which leaves the
// separator at the end.
CString CException::WithParameter(ClassNameOf className, const CString& message, const CString& paramName) {
  return CString::Concat(OrClassName(message, className.Name), CString(u" - "), paramName);
}

ArgumentException::ArgumentException() : ArgumentException(CString(u"Arg_ArgumentException")) {}
ArgumentException::ArgumentException(const CString& message)
    : CException(ClassNameOf{u"ArgumentException"}, message) {
  SetHResult(hresult::E_INVALIDARG);
}
// The text is already complete, so it goes on verbatim; the class-name rule has been applied
// inside WithParameter.
ArgumentException::ArgumentException(const CString& message, const CString& paramName)
    : CException(Verbatim{}, WithParameter(ClassNameOf{u"ArgumentException"}, message, paramName)) {
  SetHResult(hresult::E_INVALIDARG);
}

ArgumentOutOfRangeException::ArgumentOutOfRangeException()
    : CException(ClassNameOf{u"ArgumentOutOfRangeException"}, CString(u"Arg_ArgumentOutOfRangeException")) {
  SetHResult(hresult::COR_E_ARGUMENTOUTOFRANGE);
}
ArgumentOutOfRangeException::ArgumentOutOfRangeException(const CString& message)
    : CException(ClassNameOf{u"ArgumentOutOfRangeException"}, message) {}
// The parameter name comes first here but second in ArgumentException. Both are CString, so the
// compiler does not notice swapped arguments; the helper call puts them back in message order.
ArgumentOutOfRangeException::ArgumentOutOfRangeException(const CString& paramName, const CString& message)
    : CException(Verbatim{}, WithParameter(ClassNameOf{u"ArgumentOutOfRangeException"}, message, paramName)) {
  SetHResult(hresult::COR_E_ARGUMENTOUTOFRANGE);
}

// Goes through the protected base constructor, which sets no result code, so this body is the only
// place that does.
ArgumentNullException::ArgumentNullException()
    : ArgumentException(ClassNameOf{u"ArgumentNullException"}, CString(u"ArgumentNull_Generic")) {
  SetHResult(hresult::E_POINTER);
}
// Delegation supplies both the fixed message and the E_POINTER code.
ArgumentNullException::ArgumentNullException(const CString&, const CString&) : ArgumentNullException() {}
// The protected base constructor is used, not the public one taking a message, which would set
// E_INVALIDARG and name the wrong class for an empty message.
ArgumentNullException::ArgumentNullException(const CString& message)
    : ArgumentException(ClassNameOf{u"ArgumentNullException"}, message) {}

// Callers cannot pass details through this exception: both arguments are dropped, and handlers
// have only the type and the result code to go by.
BadImageFormatException::BadImageFormatException(const CString&, const CException&)
    : ArgumentException(Verbatim{}, CString::Empty()) {
  SetHResult(hresult::COR_E_BADIMAGEFORMAT);
}

ExternalException::ExternalException(const CString& message)
    : CException(ClassNameOf{u"ExternalException"}, message) {
  SetHResult(hresult::E_FAIL);
}

FileNotFoundException::FileNotFoundException(const CString& message)
    : CException(ClassNameOf{u"FileNotFoundException"}, message) {
  SetHResult(hresult::COR_E_FILENOTFOUND);
}

// This class and the two after it set no result code, so handlers must tell them apart by type or
// message.
FormatException::FormatException(const CString& message) : CException(ClassNameOf{u"FormatException"}, message) {}
InvalidCastException::InvalidCastException(const CString& message)
    : CException(ClassNameOf{u"InvalidCastException"}, message) {}
OverflowException::OverflowException(const CString& message)
    : CException(ClassNameOf{u"OverflowException"}, message) {}

IndexOutOfRangeException::IndexOutOfRangeException()
    : CException(ClassNameOf{u"IndexOutOfRangeException"}, CString(u"Arg_IndexOutOfRangeException")) {
  SetHResult(hresult::COR_E_INDEXOUTOFRANGE);
}

InvalidOperationException::InvalidOperationException(const CString& message)
    : CException(ClassNameOf{u"InvalidOperationException"}, message) {
  SetHResult(hresult::COR_E_INVALIDOPERATION);
}
// The inner exception is dropped, but delegating keeps the result code the same as without one.
InvalidOperationException::InvalidOperationException(const CString& message, const CException&)
    : InvalidOperationException(message) {}

// The verbatim tag is what keeps the message empty; the class-name rule would turn it into
// "KeyNotFoundException".
KeyNotFoundException::KeyNotFoundException() : CException(Verbatim{}, CString::Empty()) {
  SetHResult(hresult::COR_E_KEYNOTFOUND);
}

NotSupportedException::NotSupportedException(const CString& message)
    : CException(ClassNameOf{u"NotSupportedException"}, message) {
  SetHResult(hresult::COR_E_NOTSUPPORTED);
}

NotImplementedException::NotImplementedException() : CException(Verbatim{}, CString::Empty()) {
  SetHResult(hresult::E_NOTIMPL);
}

// Shares E_POINTER with ArgumentNullException, so the code alone does not tell the two apart.
NullReferenceException::NullReferenceException()
    : CException(ClassNameOf{u"NullReferenceException"}, CString(u"Arg_NullReferenceException")) {
  SetHResult(hresult::E_POINTER);
}

ObjectDisposedException::ObjectDisposedException(const CString& objectName)
    : CException(Verbatim{}, CString::Empty()), ObjectName_(objectName) {}
// The object name is stored for GetObjectName and is not joined to the message, unlike the
// parameter name of argument exceptions.
ObjectDisposedException::ObjectDisposedException(const CString& objectName, const CString& message)
    : CException(ClassNameOf{u"ObjectDisposedException"}, message), ObjectName_(objectName) {
  SetHResult(hresult::COR_E_OBJECTDISPOSED);
}

// Delegates, so E_OUTOFMEMORY is set for both forms.
OutOfMemoryException::OutOfMemoryException() : OutOfMemoryException(CString(u"OutOfMemory")) {}
OutOfMemoryException::OutOfMemoryException(const CString& message)
    : CException(ClassNameOf{u"OutOfMemoryException"}, message) {
  SetHResult(hresult::E_OUTOFMEMORY);
}

}  // namespace zelqo
