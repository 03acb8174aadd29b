// Type: the type of a value — a TTypes kind, refined by a TypeInfo (class, enumeration,
// set, record), an interface id, or an object instance.
//
//   Type t = Type::FromObject(task);        // kind System_Object, class TTask, instance task
//   if (t == Type(System_Int32)) ...
//
// A default Type is "not initialised": asking its kind raises NullReferenceException, and
// it compares equal to nullptr. The instance is not owned (a plain pointer): a Type made
// from an object must not outlive it where its properties are read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <typeinfo>
#include <vector>

#include "framework/Forward.h"
#include "framework/system/CString.h"
#include "framework/system/Guid.h"
#include "framework/system/TTypes.h"
#include "framework/system/TypeInfo.h"

namespace zelqo {

class PropertyInfo_;
// The property list of a type (reflection/PropertyInfo.h).
using PropertyInfoArray = std::vector<Ref<PropertyInfo_>>;

class Type {
 public:
  // Not initialised.
  Type() noexcept = default;
  Type(TTypes kind) noexcept : IsInitialized_(true), InternalType_(kind) {}
  // Kind System_Interface with that id.
  Type(const GUID& iid) noexcept : IsInitialized_(true), InternalType_(System_Interface), IID_(iid) {}
  Type(TTypes kind, const TypeInfo* typeInfo, TObject* instance = nullptr) noexcept
      : IsInitialized_(true), TypeInfo_(typeInfo), InternalType_(kind), Instance_(instance) {}

  static Type FromTTypes(TTypes kind) noexcept { return Type(kind); }
  static Type FromGuid(const GUID& iid) noexcept { return Type(iid); }
  // Kind System_Object with the object's class and the object as instance; nullptr gives
  // kind System_Object without either.
  static Type FromObject(TObject* obj);
  // Kind System_Object with the class, no instance.
  static Type FromClass(const std::type_info& cls) { return Type(System_Object, ClassTypeInfo(cls)); }
  template <class T>
  static Type FromClass() {
    return FromClass(typeid(T));
  }

  bool IsInitialized() const noexcept { return IsInitialized_; }
  // NullReferenceException for a Type that is not initialised.
  void CheckInitialized() const;
  TTypes GetInternalType() const;
  // The kind as an integer.
  int32_t GetHashCode() const { return GetInternalType(); }
  const TypeInfo* GetTypeInfo() const noexcept { return TypeInfo_; }
  TObject* GetInstance() const noexcept { return Instance_; }
  const GUID& GetIID() const noexcept { return IID_; }

  // The TypeInfo's name when there is one, else the kind's display name.
  CString GetName() const;
  CString Name() const { return GetName(); }
  CString GetFullName() const { return GetName(); }

  // The kind whose display name equals name (culture comparison, case-sensitive).
  // A null name raises ArgumentNullException; no match raises ArgumentOutOfRangeException
  // with throwOnError, else gives System_Unknown.
  static Type GetTypeByName(const CString& name, bool throwOnError);

  // The published properties of the class described (kinds System_Object and
  // System_Interface), sorted by name: one slot per listed property, empty for events, class
  // references and pointers. Kept by this Type after the first call. Defined with
  // PropertyInfo (reflection/TypeProperties.cpp).
  PropertyInfoArray GetProperties() const;
  // The first property named name, or null. A null name raises ArgumentNullException.
  Ref<PropertyInfo_> GetProperty(const CString& name) const;

  // Same kind; for interfaces the same id, for objects the same TypeInfo.
  friend bool operator==(const Type& a, const Type& b) noexcept;
  // True for a Type that is not initialised.
  friend bool operator==(const Type& a, std::nullptr_t) noexcept { return !a.IsInitialized_; }

 private:
  bool IsInitialized_ = false;
  const TypeInfo* TypeInfo_ = nullptr;
  TTypes InternalType_ = System_Object;
  TObject* Instance_ = nullptr;
  GUID IID_ = {};
  mutable std::shared_ptr<const PropertyInfoArray> Properties_;
};

}  // namespace zelqo
