/*
 * Turns numbered parameter names and message keys into exceptions. Each number indexes a constant
 * table; a message key is then passed through Environment::GetResourceString to get the message,
 * while a parameter name is used as it stands. Throwing functions that take a number go through
 * these lookups, and the two wrong-type functions use fixed strings instead.
 */
#include "framework/system/ThrowHelper.h"

#include <array>

#include "framework/system/CException.h"
#include "framework/system/Environment.h"

namespace zelqo {

namespace {

// The position is the number in ExceptionArgument, so both lists must change together: index is 13
// in each. An entry left out would shift the later names and leave a null pointer at the end,
// which the fixed array size does not report.
constexpr std::array<const char16_t*, 20> ArgumentNames = {
    u"obj",   u"dictionary", u"dictionaryCreationThreshold", u"array", u"info",
    u"key",   u"collection", u"list",  u"match", u"converter",
    u"queue", u"stack",      u"capacity", u"index", u"startIndex",
    u"value", u"count",      u"arrayIndex", u"name", u"mode"};

// Same rule as above, against ExceptionResource: ArgumentOutOfRange_Index is entry 22 in both
// lists. New keys belong at the end, as callers may cast numbers.
constexpr std::array<const char16_t*, 44> ResourceNames = {
    u"Argument_ImplementIComparable", u"Argument_InvalidType", u"Argument_InvalidArgumentForComparison",
    u"Argument_InvalidRegistryKeyPermissionCheck", u"ArgumentOutOfRange_NeedNonNegNum",
    u"Arg_ArrayPlusOffTooSmall", u"Arg_NonZeroLowerBound", u"Arg_RankMultiDimNotSupported",
    u"Arg_RegKeyDelHive", u"Arg_RegKeyStrLenBug", u"Arg_RegSetStrArrNull", u"Arg_RegSetMismatchedKind",
    u"Arg_RegSubKeyAbsent", u"Arg_RegSubKeyValueAbsent", u"Argument_AddingDuplicate",
    u"Serialization_InvalidOnDeser", u"Serialization_MissingKeyValuePairs", u"Serialization_NullKey",
    u"Argument_InvalidArrayType", u"NotSupported_KeyCollectionSet", u"NotSupported_ValueCollectionSet",
    u"ArgumentOutOfRange_SmallCapacity", u"ArgumentOutOfRange_Index", u"Argument_InvalidOffLen",
    u"Argument_ItemNotExist", u"ArgumentOutOfRange_Count", u"ArgumentOutOfRange_InvalidThreshold",
    u"ArgumentOutOfRange_ListInsert", u"NotSupported_ReadOnlyCollection",
    u"InvalidOperation_CannotRemoveFromStackOrQueue", u"InvalidOperation_EmptyQueue",
    u"InvalidOperation_EnumOpCantHappen", u"InvalidOperation_EnumFailedVersion",
    u"InvalidOperation_EmptyStack", u"ArgumentOutOfRange_BiggerThanCollection",
    u"InvalidOperation_EnumNotStarted", u"InvalidOperation_EnumEnded",
    u"NotSupported_SortedListNestedWrite", u"InvalidOperation_NoValue",
    u"InvalidOperation_RegRemoveSubKey", u"Security_RegistryPermission",
    u"UnauthorizedAccess_RegistryNoWrite", u"ObjectDisposed_RegKeyClosed",
    u"NotSupported_InComparableType"};

// A number outside the table asks for the resource of an empty key; it does not raise an error of
// its own.
CString Key(ExceptionResource resource) {
  return Environment::GetResourceString(ThrowHelper::GetResourceName(resource));
}

}  // namespace

CString ThrowHelper::GetArgumentName(ExceptionArgument argument) {
  auto n = static_cast<int32_t>(argument);
  // The comparison is signed, so a negative number cast to the enumeration is caught too. With 20
  // entries, 19 gives "mode" and 20 gives the empty string.
  if (n < 0 || n >= static_cast<int32_t>(ArgumentNames.size())) return CString::Empty();
  return CString(ArgumentNames[static_cast<size_t>(n)]);
}

CString ThrowHelper::GetResourceName(ExceptionResource resource) {
  auto n = static_cast<int32_t>(resource);
  if (n < 0 || n >= static_cast<int32_t>(ResourceNames.size())) return CString::Empty();
  return CString(ResourceNames[static_cast<size_t>(n)]);
}

void ThrowHelper::ThrowArgumentException(ExceptionResource resource) { throw ArgumentException(Key(resource)); }

void ThrowHelper::ThrowArgumentNullException(ExceptionArgument argument) {
  // The exception is built as a local first because its result code has to be replaced before it
  // is thrown.
  ArgumentNullException e(GetArgumentName(argument));
  e.SetHResult(hresult::E_INVALIDARG);
  throw e;
}

void ThrowHelper::ThrowArgumentOutOfRangeException(ExceptionArgument argument) {
  throw ArgumentOutOfRangeException(GetArgumentName(argument));
}

void ThrowHelper::ThrowArgumentOutOfRangeException(ExceptionArgument argument, ExceptionResource resource) {
  // This exception takes the parameter name first and the message second, the reverse of
  // ArgumentException below. Both are strings, so a swap would still compile.
  throw ArgumentOutOfRangeException(GetArgumentName(argument), Key(resource));
}

void ThrowHelper::ThrowInvalidOperationException(ExceptionResource resource) {
  throw InvalidOperationException(Key(resource));
}

// No key or name is passed: the exception's default constructor decides the message.
void ThrowHelper::ThrowKeyNotFoundException() { throw KeyNotFoundException(); }

void ThrowHelper::ThrowNotSupportedException(ExceptionResource resource) {
  throw NotSupportedException(Key(resource));
}

// The object and the type do not reach the message; they only tell callers what to pass. The same
// holds for the value form below.
void ThrowHelper::ThrowWrongKeyTypeArgumentException(const CObject&, const Type&) {
  throw ArgumentException(Environment::GetResourceString(CString(u"Arg_WrongType")), CString(u"key"));
}

void ThrowHelper::ThrowWrongValueTypeArgumentException(const CObject&, const Type&) {
  throw ArgumentException(Environment::GetResourceString(CString(u"Arg_WrongType")), CString(u"value"));
}

}  // namespace zelqo
