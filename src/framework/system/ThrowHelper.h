// Raising the framework's exceptions from numbered parameter names and message keys, so
// that collections and strings raise with one call and one message rule.
//
//   ThrowHelper::ThrowArgumentOutOfRangeException(ExceptionArgument::index,
//                                                 ExceptionResource::ArgumentOutOfRange_Index);
//   // "ArgumentOutOfRange_Index - index"
#pragma once

#include <cstdint>

#include "framework/Forward.h"
#include "framework/system/CString.h"

namespace zelqo {

// Parameter names by number (the numbers are part of the contract: callers may cast).
enum class ExceptionArgument : int32_t {
  obj = 0, dictionary, dictionaryCreationThreshold, array, info, key, collection, list,
  match, converter, queue, stack, capacity, index, startIndex, value, count, arrayIndex,
  name, mode
};

// Message keys by number.
enum class ExceptionResource : int32_t {
  Argument_ImplementIComparable = 0, Argument_InvalidType, Argument_InvalidArgumentForComparison,
  Argument_InvalidRegistryKeyPermissionCheck, ArgumentOutOfRange_NeedNonNegNum,
  Arg_ArrayPlusOffTooSmall, Arg_NonZeroLowerBound, Arg_RankMultiDimNotSupported, Arg_RegKeyDelHive,
  Arg_RegKeyStrLenBug, Arg_RegSetStrArrNull, Arg_RegSetMismatchedKind, Arg_RegSubKeyAbsent,
  Arg_RegSubKeyValueAbsent, Argument_AddingDuplicate, Serialization_InvalidOnDeser,
  Serialization_MissingKeyValuePairs, Serialization_NullKey, Argument_InvalidArrayType,
  NotSupported_KeyCollectionSet, NotSupported_ValueCollectionSet, ArgumentOutOfRange_SmallCapacity,
  ArgumentOutOfRange_Index, Argument_InvalidOffLen, Argument_ItemNotExist, ArgumentOutOfRange_Count,
  ArgumentOutOfRange_InvalidThreshold, ArgumentOutOfRange_ListInsert, NotSupported_ReadOnlyCollection,
  InvalidOperation_CannotRemoveFromStackOrQueue, InvalidOperation_EmptyQueue,
  InvalidOperation_EnumOpCantHappen, InvalidOperation_EnumFailedVersion, InvalidOperation_EmptyStack,
  ArgumentOutOfRange_BiggerThanCollection, InvalidOperation_EnumNotStarted, InvalidOperation_EnumEnded,
  NotSupported_SortedListNestedWrite, InvalidOperation_NoValue, InvalidOperation_RegRemoveSubKey,
  Security_RegistryPermission, UnauthorizedAccess_RegistryNoWrite, ObjectDisposed_RegKeyClosed,
  NotSupported_InComparableType
};

class ThrowHelper {
 public:
  ThrowHelper() = delete;

  // The parameter name; a number outside the table gives an empty (non-null) string.
  static CString GetArgumentName(ExceptionArgument argument);
  // The message key; a number outside the table gives an empty string.
  static CString GetResourceName(ExceptionResource resource);

  [[noreturn]] static void ThrowArgumentException(ExceptionResource resource);
  // Message: the parameter name; result code E_INVALIDARG.
  [[noreturn]] static void ThrowArgumentNullException(ExceptionArgument argument);
  // Message: the parameter name; result code 0.
  [[noreturn]] static void ThrowArgumentOutOfRangeException(ExceptionArgument argument);
  // Message: key, " - ", parameter name.
  [[noreturn]] static void ThrowArgumentOutOfRangeException(ExceptionArgument argument, ExceptionResource resource);
  [[noreturn]] static void ThrowInvalidOperationException(ExceptionResource resource);
  [[noreturn]] static void ThrowKeyNotFoundException();
  [[noreturn]] static void ThrowNotSupportedException(ExceptionResource resource);
  // "Arg_WrongType - key" / "Arg_WrongType - value".
  [[noreturn]] static void ThrowWrongKeyTypeArgumentException(const CObject& key, const Type& targetType);
  [[noreturn]] static void ThrowWrongValueTypeArgumentException(const CObject& value, const Type& targetType);
};

}  // namespace zelqo
