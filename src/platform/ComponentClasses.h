// The component classes a form may name: the form reader creates a component of the class a
// stored form names through the factory registered under that name (the platform's class
// registration for streaming).
//
//   RegisterComponentClass(u"TTimebar", [](TComponent* owner) -> TComponent* { ... });
//   TComponentFactory make = FindComponentClass(u"TTimebar");   // null when not registered
//
// A factory makes a component owned by owner (a control also takes owner as its window
// parent when owner is a window). Units register at start-up and unregister at shutdown.
//
// Thread rules: registration and lookup take a lock of their own; a factory runs on the
// thread that reads the form.
#pragma once

#include <string>
#include <string_view>
#include <typeinfo>

namespace zelqo::platform {

class TComponent;

using TComponentFactory = TComponent* (*)(TComponent* owner);

// A name registered already is replaced.
void RegisterComponentClass(std::u16string_view className, TComponentFactory factory);
void UnregisterComponentClass(std::u16string_view className);
TComponentFactory FindComponentClass(std::u16string_view className);

// The class name a form stores for component: its unqualified C++ class name.
std::u16string ComponentClassName(const TComponent& component);
std::u16string ComponentClassName(const std::type_info& type);

// T under its class name, made as new T(owner).
template <class T>
void RegisterComponentClass() {
  RegisterComponentClass(ComponentClassName(typeid(T)), [](TComponent* owner) -> TComponent* { return new T(owner); });
}
template <class T>
void UnregisterComponentClass() {
  UnregisterComponentClass(ComponentClassName(typeid(T)));
}

}  // namespace zelqo::platform
