// Published properties: what a class tells the framework about itself so that streaming,
// editable objects and data-driven grids can list its properties and move their values
// without knowing the class. C++ has no such run-time information, so each class
// registers it explicitly in a start-up function of its unit:
//
//   void RegisterCalendarClasses() {
//     RegisterClass<TCalendar, TSerializableObject>()
//         .Property(u"Name", &TCalendar::get_Name, &TCalendar::set_Name)
//         .Property(u"Start", &TCalendar::get_Start, &TCalendar::set_Start)
//         .Property(u"Rules", &TCalendar::get_Rules)      // read-only
//         .Event(u"OnChange");
//   }
//   void UnregisterCalendarClasses() { UnregisterClass<TCalendar>(); }
//
// The kind of each property follows from the C++ type its getter returns (int32_t, int64_t,
// double, bool, CString, CObject, CDateTime, CTimeSpan, Type, TObject*, Ref<I>); enumerations,
// enumeration records and sets name their TypeInfo. Events, class references and pointers
// are listed too, but carry no value: their slot in a property list stays empty.
//
// A class lists its own properties and those of its registered parents (a property of the
// same name in the class hides the parent's). A class that never registers lists none.
//
// Lifetime: a class record lives from its registration until UnregisterClass; the TypeInfo
// of the class points at it meanwhile. Thread rules: register and unregister during start-up
// and shutdown (under the process-wide lock); reading is free afterwards.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "framework/system/BaseInterface.h"
#include "framework/system/CObject.h"
#include "framework/system/CString.h"
#include "framework/system/Type.h"
#include "framework/system/TypeInfo.h"

namespace zelqo {

class CDateTime;
class CTimeSpan;

// The kind of a published property's type.
enum class PropertyKind : uint8_t {
  Integer,      // int32_t
  Int64,        // int64_t
  Float,        // double
  Enumeration,  // bool or an enumeration with a TypeInfo, held as its ordinal
  Set,          // the bits of a set (uint32_t) with the set's TypeInfo
  Class,        // TObject*
  Interface,    // Ref<IInterface>
  CString,
  CObject,
  CDateTime,
  CTimeSpan,
  Type,
  EnumRecord,  // an enumeration record: its Value, by its TypeInfo
  // Listed, never read or written: their slot in a property list stays empty.
  Method,
  ClassRef,
  Pointer,
  Procedure,
};

// A property without an index.
inline constexpr int32_t NoPropertyIndex = INT32_MIN;

// The names of bool when read as an enumeration.
extern const TypeInfo BooleanTypeInfo;

// Reads and writes one property's value in its own C++ type.
class PropertyAccessor {
 public:
  virtual ~PropertyAccessor() = default;
  virtual bool CanRead() const = 0;
  virtual bool CanWrite() const = 0;
};

template <class V>
class TypedPropertyAccessor final : public PropertyAccessor {
 public:
  using Getter = std::function<V(TObject&)>;
  using Setter = std::function<void(TObject&, const V&)>;

  TypedPropertyAccessor(Getter get, Setter set) : Get_(std::move(get)), Set_(std::move(set)) {}
  bool CanRead() const override { return static_cast<bool>(Get_); }
  bool CanWrite() const override { return static_cast<bool>(Set_); }
  V Get(TObject& instance) const { return Get_(instance); }
  void Set(TObject& instance, const V& value) const { Set_(instance, value); }

 private:
  Getter Get_;
  Setter Set_;
};

// One published property: name, kind, type, index and accessors.
struct PropInfo {
  CString Name;
  PropertyKind Kind = PropertyKind::Integer;
  // Enumeration, set and enumeration record: their TypeInfo (BooleanTypeInfo for bool);
  // class: the declared class; otherwise null.
  const TypeInfo* PropType = nullptr;
  int32_t Index = NoPropertyIndex;
  // Null for the kinds that are only listed.
  std::shared_ptr<const PropertyAccessor> Accessor;
  // Whether an object is of the class that registered the property or descends from it:
  // the accessors reach the property through a cast to that class.
  bool (*IsInstance)(const TObject& instance) = nullptr;

  bool CanRead() const { return Accessor && Accessor->CanRead(); }
  bool CanWrite() const { return Accessor && Accessor->CanWrite(); }
  // The accessor in its value type; the caller has checked Kind.
  template <class V>
  const TypedPropertyAccessor<V>& As() const {
    return static_cast<const TypedPropertyAccessor<V>&>(*Accessor);
  }
};

// A registered class: how to create one, and its own published properties. The TypeInfo of
// the class points here (TypeInfo::Properties) while it is registered.
struct PropertyTable {
  const TypeInfo* Class = nullptr;
  // Creates an instance with the class's default constructor; null when the class has none.
  Ref<TBaseInterfacedObject> (*Create)() = nullptr;
  std::vector<PropInfo> Properties;  // registration order
};

namespace internal {
template <class V>
constexpr PropertyKind KindOf() {
  if constexpr (std::is_same_v<V, bool>) return PropertyKind::Enumeration;
  else if constexpr (std::is_same_v<V, int32_t>) return PropertyKind::Integer;
  else if constexpr (std::is_same_v<V, int64_t>) return PropertyKind::Int64;
  else if constexpr (std::is_same_v<V, double>) return PropertyKind::Float;
  else if constexpr (std::is_same_v<V, zelqo::CString>) return PropertyKind::CString;
  else if constexpr (std::is_same_v<V, zelqo::CObject>) return PropertyKind::CObject;
  else if constexpr (std::is_same_v<V, zelqo::CDateTime>) return PropertyKind::CDateTime;
  else if constexpr (std::is_same_v<V, zelqo::CTimeSpan>) return PropertyKind::CTimeSpan;
  else if constexpr (std::is_same_v<V, zelqo::Type>) return PropertyKind::Type;
  else static_assert(sizeof(V) == 0, "this type needs its TypeInfo: use EnumProperty, SetProperty or EnumRecordProperty");
}

template <class V>
struct IsRef : std::false_type {};
template <class I>
struct IsRef<Ref<I>> : std::true_type {};

// Reads through a member function or a field.
template <class C, class G>
decltype(auto) Read(G getter, C& self) {
  return std::invoke(getter, self);
}
// Writes through a member function, a field, or a function taking the object and the value
// (for a value the class's own setter cannot take as the registration holds it).
template <class C, class S, class V>
void Write(S setter, C& self, V&& value) {
  if constexpr (std::is_member_object_pointer_v<S>)
    self.*setter = std::forward<V>(value);
  else
    std::invoke(setter, self, std::forward<V>(value));
}

[[noreturn]] void ThrowWrongPropertyClass();
PropertyTable& AddTable(TypeInfo* cls, const TypeInfo* parent, Ref<TBaseInterfacedObject> (*create)());
void RemoveTable(TypeInfo* cls);
}  // namespace internal

// Adds the published properties of T to its class record, one call per property. Getters
// and setters are member functions (const or not; setters take the value by value or by
// reference), fields, or functions taking T& (and the value); a missing setter makes the
// property read-only.
template <class T>
class ClassRegistration {
 public:
  explicit ClassRegistration(PropertyTable& table) : Table_(table) {}

  // A property whose kind follows from the getter's type.
  template <class G, class S = std::nullptr_t>
  ClassRegistration& Property(const char16_t* name, G getter, S setter = nullptr) {
    using V = std::remove_cvref_t<std::invoke_result_t<G, T&>>;
    if constexpr (internal::IsRef<V>::value) {
      using I = typename V::element_type;
      return Add(name, PropertyKind::Interface, nullptr, NoPropertyIndex,
                 Make<Ref<IInterface>>([getter](T& self) { return Ref<IInterface>(internal::Read(getter, self)); },
                                       setter, [](const Ref<IInterface>& v) { return Query<I>(v); }));
    } else if constexpr (std::is_pointer_v<V>) {
      using C = std::remove_pointer_t<V>;
      return Add(name, PropertyKind::Class, ClassTypeInfoOf<C>(), NoPropertyIndex,
                 Make<TObject*>([getter](T& self) { return static_cast<TObject*>(internal::Read(getter, self)); },
                                setter, [](TObject* v) { return CastObject<C>(v); }));
    } else {
      constexpr PropertyKind kind = internal::KindOf<V>();
      return Add(name, kind, kind == PropertyKind::Enumeration ? &BooleanTypeInfo : nullptr, NoPropertyIndex,
                 Make<V>([getter](T& self) { return V(internal::Read(getter, self)); }, setter,
                         [](const V& v) -> const V& { return v; }));
    }
  }

  // A property whose accessors take an index first: get(index), set(index, value).
  template <class G, class S = std::nullptr_t>
  ClassRegistration& IndexedProperty(const char16_t* name, int32_t index, G getter, S setter = nullptr) {
    using V = std::remove_cvref_t<std::invoke_result_t<G, T&, int32_t>>;
    constexpr PropertyKind kind = internal::KindOf<V>();
    typename TypedPropertyAccessor<V>::Setter set;
    if constexpr (!std::is_null_pointer_v<S>)
      set = [setter, index](TObject& o, const V& v) { (Self(o).*setter)(index, v); };
    return Add(name, kind, kind == PropertyKind::Enumeration ? &BooleanTypeInfo : nullptr, index,
               std::make_shared<TypedPropertyAccessor<V>>(
                   [getter, index](TObject& o) { return V((Self(o).*getter)(index)); }, std::move(set)));
  }

  // A C++ enumeration whose TypeInfo lists its member names by ordinal.
  template <class G, class S = std::nullptr_t>
  ClassRegistration& EnumProperty(const char16_t* name, const TypeInfo& enumType, G getter, S setter = nullptr) {
    using E = std::remove_cvref_t<std::invoke_result_t<G, T&>>;
    static_assert(std::is_enum_v<E>, "EnumProperty takes a C++ enumeration");
    return Add(name, PropertyKind::Enumeration, &enumType, NoPropertyIndex,
               Make<int32_t>([getter](T& self) { return static_cast<int32_t>(internal::Read(getter, self)); }, setter,
                             [](int32_t v) { return static_cast<E>(v); }));
  }

  // A set held as the bits of its members (bit i: ordinal i of the element enumeration,
  // setType's Parent): an integer, or a FlagSet (framework/system/FlagSet.h).
  template <class G, class S = std::nullptr_t>
  ClassRegistration& SetProperty(const char16_t* name, const TypeInfo& setType, G getter, S setter = nullptr) {
    using V = std::remove_cvref_t<std::invoke_result_t<G, T&>>;
    return Add(name, PropertyKind::Set, &setType, NoPropertyIndex,
               Make<uint32_t>(
                   [getter](T& self) {
                     if constexpr (std::is_integral_v<V>) return static_cast<uint32_t>(internal::Read(getter, self));
                     else return static_cast<uint32_t>(internal::Read(getter, self).Bits());
                   },
                   setter,
                   [](uint32_t v) {
                     if constexpr (std::is_integral_v<V>) return v;
                     else return V::FromBits(static_cast<decltype(V().Bits())>(v));
                   }));
  }

  // An enumeration record (a struct whose Value field holds the value), named by the
  // TypeInfo under which the enumeration registry knows it.
  template <class G, class S = std::nullptr_t>
  ClassRegistration& EnumRecordProperty(const char16_t* name, const TypeInfo& recordType, G getter,
                                        S setter = nullptr) {
    using R = std::remove_cvref_t<std::invoke_result_t<G, T&>>;
    return Add(name, PropertyKind::EnumRecord, &recordType, NoPropertyIndex,
               Make<int64_t>([getter](T& self) { return static_cast<int64_t>(internal::Read(getter, self).Value); },
                             setter, [](int64_t v) {
                               R record{};
                               record.Value = static_cast<decltype(record.Value)>(v);
                               return record;
                             }));
  }

  // Listed only, never read or written: an event, a class reference, a pointer, a procedure.
  ClassRegistration& Event(const char16_t* name) { return Listed(name, PropertyKind::Method); }
  ClassRegistration& Listed(const char16_t* name, PropertyKind kind) {
    return Add(name, kind, nullptr, NoPropertyIndex, nullptr);
  }

 private:
  static T& Self(TObject& o) { return static_cast<T&>(o); }
  static bool IsT(const TObject& o) { return dynamic_cast<const T*>(&o) != nullptr; }

  template <class C>
  static C* CastObject(TObject* v) {
    C* typed = dynamic_cast<C*>(v);
    if (v && !typed) internal::ThrowWrongPropertyClass();
    return typed;
  }

  // An accessor of stored type V: get reads the class's value as V, convert turns a V into
  // what the setter takes.
  template <class V, class Get, class S, class Convert>
  static std::shared_ptr<const PropertyAccessor> Make(Get get, S setter, Convert convert) {
    typename TypedPropertyAccessor<V>::Setter set;
    if constexpr (!std::is_null_pointer_v<S>)
      set = [setter, convert](TObject& o, const V& v) { internal::Write(setter, Self(o), convert(v)); };
    return std::make_shared<TypedPropertyAccessor<V>>([get](TObject& o) { return get(Self(o)); }, std::move(set));
  }

  ClassRegistration& Add(const char16_t* name, PropertyKind kind, const TypeInfo* propType, int32_t index,
                         std::shared_ptr<const PropertyAccessor> accessor) {
    Table_.Properties.push_back(PropInfo{CString(name), kind, propType, index, std::move(accessor), &IsT});
    return *this;
  }

  PropertyTable& Table_;
};

// Registers class T with the registered class Parent (TObject for none): T's TypeInfo gets
// its parent and its property table; a default-constructible counted class also gets a
// factory. Registering a class twice fails an assertion.
template <class T, class Parent>
ClassRegistration<T> RegisterClass() {
  Ref<TBaseInterfacedObject> (*create)() = nullptr;
  if constexpr (std::is_base_of_v<TBaseInterfacedObject, T> && std::is_default_constructible_v<T>)
    create = []() -> Ref<TBaseInterfacedObject> { return MakeRef<T>(); };
  const TypeInfo* parent = std::is_same_v<Parent, TObject> ? nullptr : ClassTypeInfoOf<Parent>();
  return ClassRegistration<T>(internal::AddTable(ClassTypeInfoOf<T>(), parent, create));
}

template <class T>
void UnregisterClass() {
  internal::RemoveTable(ClassTypeInfoOf<T>());
}

// The published properties of a class and its registered parents, sorted by name (a class's
// own property hides a parent's of the same name). Empty for an unregistered class.
std::vector<const PropInfo*> GetPropList(const TypeInfo* cls);

// cls is base or descends from it through registered parents.
bool InheritsFrom(const TypeInfo* cls, const TypeInfo* base);

}  // namespace zelqo
