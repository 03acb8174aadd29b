// Assembly: the process-wide class and enumeration registries.
//
// The class registry maps class names to serializable classes, so that streaming can
// create an object of a class named in a stored document. The enumeration registry gives
// enumeration records their display names (and optionally explicit values and flag-set
// behaviour); CEnum, PropertyInfo and the models' ToString read it.
//
//   Assembly::RegisterClass<TTreeColumn>();                        // at unit start-up
//   Ref<TBaseInterfacedObject> column = Assembly::CreateInstance(u"TTreeColumn");
//   Assembly::RegisterEnum(DayOfWeek::GetType(), false, 8, u"Sunday,Monday,...");
//
// Units register at start-up and unregister at shutdown, in reverse order. A class is
// registered under the name of its TypeInfo and must have a class record with a factory
// (RegisterClass in ClassRegistration.h).
//
// Lifetime: the Assembly object and both registries exist from first use until
// Assembly::Shutdown (the framework's shutdown). Thread rules: registration, removal and
// enumeration lookups take the process-wide lock; CreateInstance and
// CreateInstanceFromObject read without it, after the start-up registrations.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <type_traits>
#include <utility>

#include "framework/componentmodel/TSerializableObject.h"
#include "framework/reflection/CEnumInformation.h"
#include "framework/reflection/ClassRegistration.h"
#include "framework/system/CObject.h"
#include "framework/system/CString.h"

namespace zelqo {

class Assembly : public TObject {
 public:
  // T must descend from TSerializableObject ("Class must be of type SerializableClass")
  // and have a class record; a name already registered raises the duplicate-key
  // ArgumentException.
  template <class T>
  static void RegisterClass() {
    if constexpr (!std::is_base_of_v<TSerializableObject, T>)
      ThrowNotSerializable();
    else
      RegisterClass(ClassTypeInfoOf<T>());
  }
  template <class T>
  static void UnRegisterClass() {
    UnRegisterClass(ClassTypeInfoOf<T>());
  }
  static void UnRegisterClass(const TypeInfo* cls);

  // A new object of the registered class, or null when the name is not registered.
  static Ref<TBaseInterfacedObject> CreateInstance(const CString& className);
  // A new object of the class of the object (or the object behind the interface) in
  // source, made by its registered factory and held as its base interface, so that counting
  // owns it whatever source held. Other kinds, and classes without a factory, give the null
  // value.
  static CObject CreateInstanceFromObject(const CObject& source);

  static Assembly* GetExecutingAssembly();

  // names: comma-separated, kept exactly as written. A type already registered raises the
  // duplicate-key ArgumentException.
  static void RegisterEnum(const Type& type, bool flags, int32_t size, const CString& names,
                           std::span<const int32_t> values = {});
  static void UnRegisterEnum(const Type& type);
  static bool IsRegisteredEnum(const Type& type);
  // Null when the type is not registered.
  static Ref<EnumInformation> GetRegisteredEnum(const Type& type);

  // Drops the Assembly object and both registries (the framework's shutdown).
  static void Shutdown();

 private:
  // Enumerations are told apart by kind and TypeInfo, as their Type values sort.
  using EnumKey = std::pair<TTypes, const TypeInfo*>;
  struct NameLess {
    bool operator()(const CString& a, const CString& b) const { return CString::Compare(a, b) < 0; }
  };

  [[noreturn]] static void ThrowNotSerializable();
  [[noreturn]] static void ThrowDuplicate();
  static void RegisterClass(const TypeInfo* cls);
  static EnumKey KeyOf(const Type& type) { return {type.GetInternalType(), type.GetTypeInfo()}; }
  // The Assembly object, created under the lock on first use; null after Shutdown until the
  // next use.
  static Assembly& Instance();
  static Assembly* Existing();

  std::map<CString, const TypeInfo*, NameLess> Classes_;
  std::map<EnumKey, Ref<EnumInformation>> Enums_;
};

}  // namespace zelqo
