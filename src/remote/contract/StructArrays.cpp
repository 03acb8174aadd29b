/*
 * Puts typed accessors on top of the untyped element storage of ContractStructArray. Each class
 * has one ArrayClass descriptor, made of its name, a factory for empty arrays and the descriptor
 * of its element class, and its constructor passes that descriptor to the base. Elements go in
 * through typed parameters and come out through an unchecked downcast, so the typed setters and
 * the element class in the descriptor are what keep the casts valid. The element headers are
 * included here because the array header only forward-declares those classes, while the casts and
 * MakeRef need the full definitions.
 */
#include "remote/contract/StructArrays.h"

#include "remote/contract/UpdateableObject.h"
#include "remote/contract/ValueStructs.h"
#include "remote/contract/MasterDataStructs.h"
#include "remote/contract/ProjectStructs.h"
#include "remote/contract/OnlineStructs.h"
#include "remote/contract/AdministrationStructs.h"

namespace zelqo::contract {

// The descriptor is built on the first call and stays at one address from then on; the language
// makes that first construction thread-safe. Building it on demand also avoids depending on the
// order in which the globals of different source files are initialised.
const ArrayClass& CalendarRuleArray::StaticClass() {
  // The factory is stored here and must not run while cls is being built: it creates a
  // CalendarRuleArray, whose constructor calls StaticClass again, and re-entering a static during
  // its own initialisation is undefined behaviour.
  static const ArrayClass cls("CalendarRuleArray", [] { return Ref<TROComplexType>(MakeRef<CalendarRuleArray>()); }, &CalendarRule::StaticClass());
  return cls;
}

// GetElement knows just the common base class, so the pointer is cast back. The cast has no
// run-time check and is right only while the array holds CalendarRule objects. The caller gets a
// reference of its own, taken before any temporary from GetElement is released.
Ref<CalendarRule> CalendarRuleArray::get_Items(int32_t index) const {
  return Ref<CalendarRule>::Retain(static_cast<CalendarRule*>(GetElement(index).get()));
}

// The parameter type is the compile-time guard for the cast in get_Items: a Ref to an unrelated
// struct does not convert.
void CalendarRuleArray::set_Items(int32_t index, const Ref<CalendarRule>& value) { SetElement(index, value); }

int32_t CalendarRuleArray::Add(const Ref<CalendarRule>& value) { return AddElement(value); }

// The same reference goes to the array and to the caller, so the fields can be filled in after the
// append. The index from AddElement is dropped; use the other overload when it is needed.
Ref<CalendarRule> CalendarRuleArray::Add() {
  Ref<CalendarRule> item = MakeRef<CalendarRule>();
  AddElement(item);
  return item;
}

const ArrayClass& CalendarArray::StaticClass() {
  // Calendar::StaticClass() is evaluated first, so the element's descriptor exists before the
  // array's. It must not ask for CalendarArray::StaticClass() while it is itself being built, or
  // the two initialisations would depend on each other in a circle.
  static const ArrayClass cls("CalendarArray", [] { return Ref<TROComplexType>(MakeRef<CalendarArray>()); }, &Calendar::StaticClass());
  return cls;
}

// The index is passed on as given; any range check is up to GetElement.
Ref<Calendar> CalendarArray::get_Items(int32_t index) const {
  return Ref<Calendar>::Retain(static_cast<Calendar*>(GetElement(index).get()));
}

void CalendarArray::set_Items(int32_t index, const Ref<Calendar>& value) { SetElement(index, value); }

int32_t CalendarArray::Add(const Ref<Calendar>& value) { return AddElement(value); }

Ref<Calendar> CalendarArray::Add() {
  Ref<Calendar> item = MakeRef<Calendar>();
  AddElement(item);
  return item;
}

// TaskArray is not a parameter or result of any operation in ServiceInterfaces.h, unlike
// CalendarArray or ProjectArray.
const ArrayClass& TaskArray::StaticClass() {
  static const ArrayClass cls("TaskArray", [] { return Ref<TROComplexType>(MakeRef<TaskArray>()); }, &Task::StaticClass());
  return cls;
}

// Null elements are allowed, and the cast keeps a null pointer null, so callers have to test an
// element before using it.
Ref<Task> TaskArray::get_Items(int32_t index) const {
  return Ref<Task>::Retain(static_cast<Task*>(GetElement(index).get()));
}

void TaskArray::set_Items(int32_t index, const Ref<Task>& value) { SetElement(index, value); }

int32_t TaskArray::Add(const Ref<Task>& value) { return AddElement(value); }

// Differs from Add(nullptr), which appends a null element: this overload appends a real, empty
// Task.
Ref<Task> TaskArray::Add() {
  Ref<Task> item = MakeRef<Task>();
  AddElement(item);
  return item;
}

const ArrayClass& ProjectArray::StaticClass() {
  // Outside the proxy class the plain name Project is the struct, so no qualification is needed
  // here.
  static const ArrayClass cls("ProjectArray", [] { return Ref<TROComplexType>(MakeRef<ProjectArray>()); }, &Project::StaticClass());
  return cls;
}

Ref<Project> ProjectArray::get_Items(int32_t index) const {
  return Ref<Project>::Retain(static_cast<Project*>(GetElement(index).get()));
}

void ProjectArray::set_Items(int32_t index, const Ref<Project>& value) { SetElement(index, value); }

int32_t ProjectArray::Add(const Ref<Project>& value) { return AddElement(value); }

Ref<Project> ProjectArray::Add() {
  Ref<Project> item = MakeRef<Project>();
  AddElement(item);
  return item;
}

// This array carries the pushed "Updates" event, both directions of ApplyUpdates and the "Imports"
// of a project, so a change to its descriptor reaches all of them.
const ArrayClass& UpdateableObjectArray::StaticClass() {
  static const ArrayClass cls("UpdateableObjectArray", [] { return Ref<TROComplexType>(MakeRef<UpdateableObjectArray>()); }, &UpdateableObject::StaticClass());
  return cls;
}

// The result is typed as UpdateableObject even when the element belongs to a derived class; a
// caller that needs the derived type has to find it out itself.
Ref<UpdateableObject> UpdateableObjectArray::get_Items(int32_t index) const {
  return Ref<UpdateableObject>::Retain(static_cast<UpdateableObject*>(GetElement(index).get()));
}

void UpdateableObjectArray::set_Items(int32_t index, const Ref<UpdateableObject>& value) { SetElement(index, value); }

int32_t UpdateableObjectArray::Add(const Ref<UpdateableObject>& value) { return AddElement(value); }

// Creates an UpdateableObject itself. An object of a derived class has to be made by the caller
// and appended with the other overload.
Ref<UpdateableObject> UpdateableObjectArray::Add() {
  Ref<UpdateableObject> item = MakeRef<UpdateableObject>();
  AddElement(item);
  return item;
}

const ArrayClass& DependencyArray::StaticClass() {
  // The quoted name, the type made by the factory and the element class must be changed together
  // when this block is copied for a new array. The compiler does not compare them, since any of
  // these arrays converts to Ref<TROComplexType>.
  static const ArrayClass cls("DependencyArray", [] { return Ref<TROComplexType>(MakeRef<DependencyArray>()); }, &Dependency::StaticClass());
  return cls;
}

Ref<Dependency> DependencyArray::get_Items(int32_t index) const {
  return Ref<Dependency>::Retain(static_cast<Dependency*>(GetElement(index).get()));
}

void DependencyArray::set_Items(int32_t index, const Ref<Dependency>& value) { SetElement(index, value); }

int32_t DependencyArray::Add(const Ref<Dependency>& value) { return AddElement(value); }

Ref<Dependency> DependencyArray::Add() {
  Ref<Dependency> item = MakeRef<Dependency>();
  AddElement(item);
  return item;
}

const ArrayClass& ResourceClassPropertyArray::StaticClass() {
  // The element is ResourceClassProperty, the property of a class; the values held by a resource
  // have their own array, ResourcePropertyValueArray.
  static const ArrayClass cls("ResourceClassPropertyArray", [] { return Ref<TROComplexType>(MakeRef<ResourceClassPropertyArray>()); }, &ResourceClassProperty::StaticClass());
  return cls;
}

Ref<ResourceClassProperty> ResourceClassPropertyArray::get_Items(int32_t index) const {
  return Ref<ResourceClassProperty>::Retain(static_cast<ResourceClassProperty*>(GetElement(index).get()));
}

void ResourceClassPropertyArray::set_Items(int32_t index, const Ref<ResourceClassProperty>& value) { SetElement(index, value); }

int32_t ResourceClassPropertyArray::Add(const Ref<ResourceClassProperty>& value) { return AddElement(value); }

Ref<ResourceClassProperty> ResourceClassPropertyArray::Add() {
  Ref<ResourceClassProperty> item = MakeRef<ResourceClassProperty>();
  AddElement(item);
  return item;
}

const ArrayClass& UOMArray::StaticClass() {
  static const ArrayClass cls("UOMArray", [] { return Ref<TROComplexType>(MakeRef<UOMArray>()); }, &UOM::StaticClass());
  return cls;
}

Ref<UOM> UOMArray::get_Items(int32_t index) const {
  return Ref<UOM>::Retain(static_cast<UOM*>(GetElement(index).get()));
}

void UOMArray::set_Items(int32_t index, const Ref<UOM>& value) { SetElement(index, value); }

// Answers the index from AddElement unchanged, so it can be used directly with get_Items and
// set_Items.
int32_t UOMArray::Add(const Ref<UOM>& value) { return AddElement(value); }

Ref<UOM> UOMArray::Add() {
  Ref<UOM> item = MakeRef<UOM>();
  AddElement(item);
  return item;
}

const ArrayClass& ResourcePropertyValueArray::StaticClass() {
  static const ArrayClass cls("ResourcePropertyValueArray", [] { return Ref<TROComplexType>(MakeRef<ResourcePropertyValueArray>()); }, &ResourcePropertyValue::StaticClass());
  return cls;
}

Ref<ResourcePropertyValue> ResourcePropertyValueArray::get_Items(int32_t index) const {
  // The similarly named ResourceRequirementPropertyValue is a separate class. Casting to the wrong
  // one of the two could still compile here, and the error would show only when a field is used.
  return Ref<ResourcePropertyValue>::Retain(static_cast<ResourcePropertyValue*>(GetElement(index).get()));
}

void ResourcePropertyValueArray::set_Items(int32_t index, const Ref<ResourcePropertyValue>& value) { SetElement(index, value); }

int32_t ResourcePropertyValueArray::Add(const Ref<ResourcePropertyValue>& value) { return AddElement(value); }

Ref<ResourcePropertyValue> ResourcePropertyValueArray::Add() {
  Ref<ResourcePropertyValue> item = MakeRef<ResourcePropertyValue>();
  AddElement(item);
  return item;
}

const ArrayClass& ResourceRequirementPropertyValueArray::StaticClass() {
  // The factory returns the array as its base type TROComplexType, so code that knows just the
  // descriptor can create one without naming this class.
  static const ArrayClass cls("ResourceRequirementPropertyValueArray", [] { return Ref<TROComplexType>(MakeRef<ResourceRequirementPropertyValueArray>()); }, &ResourceRequirementPropertyValue::StaticClass());
  return cls;
}

Ref<ResourceRequirementPropertyValue> ResourceRequirementPropertyValueArray::get_Items(int32_t index) const {
  return Ref<ResourceRequirementPropertyValue>::Retain(static_cast<ResourceRequirementPropertyValue*>(GetElement(index).get()));
}

void ResourceRequirementPropertyValueArray::set_Items(int32_t index, const Ref<ResourceRequirementPropertyValue>& value) { SetElement(index, value); }

int32_t ResourceRequirementPropertyValueArray::Add(const Ref<ResourceRequirementPropertyValue>& value) { return AddElement(value); }

// The local reference keeps the new element alive until it is returned, whatever AddElement does
// with its argument.
Ref<ResourceRequirementPropertyValue> ResourceRequirementPropertyValueArray::Add() {
  Ref<ResourceRequirementPropertyValue> item = MakeRef<ResourceRequirementPropertyValue>();
  AddElement(item);
  return item;
}

const ArrayClass& ResourceRequirementArray::StaticClass() {
  static const ArrayClass cls("ResourceRequirementArray", [] { return Ref<TROComplexType>(MakeRef<ResourceRequirementArray>()); }, &ResourceRequirement::StaticClass());
  return cls;
}

Ref<ResourceRequirement> ResourceRequirementArray::get_Items(int32_t index) const {
  return Ref<ResourceRequirement>::Retain(static_cast<ResourceRequirement*>(GetElement(index).get()));
}

// Takes the Ref by const reference, so the caller's own reference is left as it was.
void ResourceRequirementArray::set_Items(int32_t index, const Ref<ResourceRequirement>& value) { SetElement(index, value); }

int32_t ResourceRequirementArray::Add(const Ref<ResourceRequirement>& value) { return AddElement(value); }

Ref<ResourceRequirement> ResourceRequirementArray::Add() {
  Ref<ResourceRequirement> item = MakeRef<ResourceRequirement>();
  AddElement(item);
  return item;
}

const ArrayClass& ResourceArray::StaticClass() {
  static const ArrayClass cls("ResourceArray", [] { return Ref<TROComplexType>(MakeRef<ResourceArray>()); }, &Resource::StaticClass());
  return cls;
}

Ref<Resource> ResourceArray::get_Items(int32_t index) const {
  return Ref<Resource>::Retain(static_cast<Resource*>(GetElement(index).get()));
}

void ResourceArray::set_Items(int32_t index, const Ref<Resource>& value) { SetElement(index, value); }

int32_t ResourceArray::Add(const Ref<Resource>& value) { return AddElement(value); }

Ref<Resource> ResourceArray::Add() {
  Ref<Resource> item = MakeRef<Resource>();
  AddElement(item);
  return item;
}

const ArrayClass& ResourceClassArray::StaticClass() {
  // ResourceClass is an element struct like the others here, and its StaticClass() is that
  // struct's descriptor; it does not describe the class Resource.
  static const ArrayClass cls("ResourceClassArray", [] { return Ref<TROComplexType>(MakeRef<ResourceClassArray>()); }, &ResourceClass::StaticClass());
  return cls;
}

Ref<ResourceClass> ResourceClassArray::get_Items(int32_t index) const {
  return Ref<ResourceClass>::Retain(static_cast<ResourceClass*>(GetElement(index).get()));
}

void ResourceClassArray::set_Items(int32_t index, const Ref<ResourceClass>& value) { SetElement(index, value); }

int32_t ResourceClassArray::Add(const Ref<ResourceClass>& value) { return AddElement(value); }

Ref<ResourceClass> ResourceClassArray::Add() {
  Ref<ResourceClass> item = MakeRef<ResourceClass>();
  AddElement(item);
  return item;
}

const ArrayClass& SpaceArray::StaticClass() {
  static const ArrayClass cls("SpaceArray", [] { return Ref<TROComplexType>(MakeRef<SpaceArray>()); }, &Space::StaticClass());
  return cls;
}

// Being const protects the array and not its elements: the Ref that comes back gives write access
// to the Space.
Ref<Space> SpaceArray::get_Items(int32_t index) const {
  return Ref<Space>::Retain(static_cast<Space*>(GetElement(index).get()));
}

void SpaceArray::set_Items(int32_t index, const Ref<Space>& value) { SetElement(index, value); }

int32_t SpaceArray::Add(const Ref<Space>& value) { return AddElement(value); }

Ref<Space> SpaceArray::Add() {
  Ref<Space> item = MakeRef<Space>();
  AddElement(item);
  return item;
}

const ArrayClass& UserArray::StaticClass() {
  // The lambda captures nothing, so the stored factory stays valid for as long as the descriptor
  // does.
  static const ArrayClass cls("UserArray", [] { return Ref<TROComplexType>(MakeRef<UserArray>()); }, &User::StaticClass());
  return cls;
}

Ref<User> UserArray::get_Items(int32_t index) const {
  return Ref<User>::Retain(static_cast<User*>(GetElement(index).get()));
}

void UserArray::set_Items(int32_t index, const Ref<User>& value) { SetElement(index, value); }

int32_t UserArray::Add(const Ref<User>& value) { return AddElement(value); }

Ref<User> UserArray::Add() {
  Ref<User> item = MakeRef<User>();
  AddElement(item);
  return item;
}

const ArrayClass& ShareArray::StaticClass() {
  static const ArrayClass cls("ShareArray", [] { return Ref<TROComplexType>(MakeRef<ShareArray>()); }, &Share::StaticClass());
  return cls;
}

Ref<Share> ShareArray::get_Items(int32_t index) const {
  return Ref<Share>::Retain(static_cast<Share*>(GetElement(index).get()));
}

void ShareArray::set_Items(int32_t index, const Ref<Share>& value) { SetElement(index, value); }

int32_t ShareArray::Add(const Ref<Share>& value) { return AddElement(value); }

// If AddElement raises, the new Share is released with the local reference and the caller gets
// nothing.
Ref<Share> ShareArray::Add() {
  Ref<Share> item = MakeRef<Share>();
  AddElement(item);
  return item;
}

}  // namespace zelqo::contract
