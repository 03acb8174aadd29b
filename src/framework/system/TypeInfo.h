// TypeInfo: what the program knows about a class, enumeration, set, record or interface
// beyond its C++ type: its name, kind, parent and (filled by explicit registration at
// start-up) its published properties.
//
// Classes get theirs on demand from the C++ run-time type (ClassTypeInfo), one record per
// class, named after the unqualified class name. Enumerations, sets and records declare
// theirs as constant data next to the type:
//
//   inline constexpr const char16_t* DayOfWeekNames[] = {u"Sunday", ..., u"Saturday"};
//   inline constinit TypeInfo DayOfWeekTypeInfo{u"DayOfWeek", TypeKind::Record, nullptr, DayOfWeekNames};
//
// Lifetime: every TypeInfo lives until the process ends; pointers to it are identities
// (two Types are the same class exactly when they hold the same TypeInfo).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <typeinfo>

#include "framework/system/Guid.h"

namespace zelqo {

enum class TypeKind : uint8_t { Class, Interface, Enumeration, Set, Record };

// The published properties of a class; built by the class registration.
struct PropertyTable;

struct TypeInfo {
  const char16_t* Name = u"";
  TypeKind Kind = TypeKind::Class;
  // Class: its registered parent (null until registered). Set: its element enumeration.
  const TypeInfo* Parent = nullptr;
  // Enumeration: member names by ordinal, from 0.
  std::span<const char16_t* const> EnumNames = {};
  // Interface: its id.
  GUID IID = {};
  // Class: set once by the class registration; null before.
  const PropertyTable* Properties = nullptr;
};

// The one record for a class, created on first request. Thread-safe.
TypeInfo* ClassTypeInfo(const std::type_info& type);
template <class T>
TypeInfo* ClassTypeInfoOf() {
  return ClassTypeInfo(typeid(T));
}

// The unqualified C++ class name: "zelqo::TTask" gives "TTask".
std::u16string DemangledClassName(const std::type_info& type);

}  // namespace zelqo
