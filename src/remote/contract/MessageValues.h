// Typed reads and writes of the contract's values on a serializer, shared by the proxies, the
// event classes and the local service, so each side names a parameter's type once.
//
//   Ref<Project> p = ReadStructAs<Project>(message, "Result");
//   WriteEnum(message, "InviteFor", ObjectTypeType, InviteFor);
#pragma once

#include "remote/contract/Enumerations.h"
#include "remote/contract/remoting/TROArray.h"
#include "remote/contract/remoting/TROSerializer.h"

namespace zelqo::contract {

// The reader delivers the class the message names, checked to descend from T's class.
template <class T>
Ref<T> ReadStructAs(TROSerializer& s, const char* name) {
  Ref<TROComplexType> value;
  s.ReadStruct(name, T::StaticClass(), value);
  return Ref<T>::Retain(static_cast<T*>(value.get()));
}

template <class T>
Ref<T> ReadArrayAs(TROSerializer& s, const char* name) {
  Ref<TROArray> value;
  s.ReadArray(name, T::StaticClass(), value);
  return Ref<T>::Retain(static_cast<T*>(value.get()));
}

template <class T>
void WriteStructOf(TROSerializer& s, const char* name, const Ref<T>& value) {
  s.WriteStruct(name, Ref<TROComplexType>(value), T::StaticClass());
}

template <class T>
void WriteArrayOf(TROSerializer& s, const char* name, const Ref<T>& value) {
  s.WriteArray(name, Ref<TROArray>(value), T::StaticClass());
}

inline bool ReadBoolean(TROSerializer& s, const char* name) {
  int32_t ordinal = 0;
  s.ReadEnumerated(name, BooleanType, ordinal);
  return ordinal != 0;
}

inline void WriteBoolean(TROSerializer& s, const char* name, bool value) {
  s.WriteEnumerated(name, BooleanType, value ? 1 : 0);
}

template <class E>
E ReadEnum(TROSerializer& s, const char* name, const TROEnumType& type) {
  int32_t ordinal = 0;
  s.ReadEnumerated(name, type, ordinal);
  return static_cast<E>(ordinal);
}

template <class E>
void WriteEnum(TROSerializer& s, const char* name, const TROEnumType& type, E value) {
  s.WriteEnumerated(name, type, static_cast<int32_t>(value));
}

inline int64_t ReadInt64Value(TROSerializer& s, const char* name) {
  int64_t value = 0;
  s.ReadInt64(name, value);
  return value;
}

inline CString ReadWideStringValue(TROSerializer& s, const char* name) {
  CString value;
  s.ReadWideString(name, value);
  return value;
}

}  // namespace zelqo::contract
