// The sixteen struct arrays of the service contract, one per element class; they behave
// alike (ContractStructArray) and differ in their element class. Int64Array is in Int64Array.h.
#pragma once

#include "remote/contract/ContractStructArray.h"

namespace zelqo::contract {

class CalendarRule;
class Calendar;
class Task;
class Project;
class UpdateableObject;
class Dependency;
class ResourceClassProperty;
class UOM;
class ResourcePropertyValue;
class ResourceRequirementPropertyValue;
class ResourceRequirement;
class Resource;
class ResourceClass;
class Space;
class User;
class Share;

class CalendarRuleArray : public ContractStructArray {
 public:
  static const ArrayClass& StaticClass();

  CalendarRuleArray() : ContractStructArray(StaticClass()) {}

  Ref<CalendarRule> get_Items(int32_t index) const;
  void set_Items(int32_t index, const Ref<CalendarRule>& value);
  // Appends the element (null allowed) and answers its index.
  int32_t Add(const Ref<CalendarRule>& value);
  // Appends a new empty element and answers it.
  Ref<CalendarRule> Add();
};

class CalendarArray : public ContractStructArray {
 public:
  static const ArrayClass& StaticClass();

  CalendarArray() : ContractStructArray(StaticClass()) {}

  Ref<Calendar> get_Items(int32_t index) const;
  void set_Items(int32_t index, const Ref<Calendar>& value);
  // Appends the element (null allowed) and answers its index.
  int32_t Add(const Ref<Calendar>& value);
  // Appends a new empty element and answers it.
  Ref<Calendar> Add();
};

class TaskArray : public ContractStructArray {
 public:
  static const ArrayClass& StaticClass();

  TaskArray() : ContractStructArray(StaticClass()) {}

  Ref<Task> get_Items(int32_t index) const;
  void set_Items(int32_t index, const Ref<Task>& value);
  // Appends the element (null allowed) and answers its index.
  int32_t Add(const Ref<Task>& value);
  // Appends a new empty element and answers it.
  Ref<Task> Add();
};

class ProjectArray : public ContractStructArray {
 public:
  static const ArrayClass& StaticClass();

  ProjectArray() : ContractStructArray(StaticClass()) {}

  Ref<Project> get_Items(int32_t index) const;
  void set_Items(int32_t index, const Ref<Project>& value);
  // Appends the element (null allowed) and answers its index.
  int32_t Add(const Ref<Project>& value);
  // Appends a new empty element and answers it.
  Ref<Project> Add();
};

class UpdateableObjectArray : public ContractStructArray {
 public:
  static const ArrayClass& StaticClass();

  UpdateableObjectArray() : ContractStructArray(StaticClass()) {}

  Ref<UpdateableObject> get_Items(int32_t index) const;
  void set_Items(int32_t index, const Ref<UpdateableObject>& value);
  // Appends the element (null allowed) and answers its index.
  int32_t Add(const Ref<UpdateableObject>& value);
  // Appends a new empty element and answers it.
  Ref<UpdateableObject> Add();
};

class DependencyArray : public ContractStructArray {
 public:
  static const ArrayClass& StaticClass();

  DependencyArray() : ContractStructArray(StaticClass()) {}

  Ref<Dependency> get_Items(int32_t index) const;
  void set_Items(int32_t index, const Ref<Dependency>& value);
  // Appends the element (null allowed) and answers its index.
  int32_t Add(const Ref<Dependency>& value);
  // Appends a new empty element and answers it.
  Ref<Dependency> Add();
};

class ResourceClassPropertyArray : public ContractStructArray {
 public:
  static const ArrayClass& StaticClass();

  ResourceClassPropertyArray() : ContractStructArray(StaticClass()) {}

  Ref<ResourceClassProperty> get_Items(int32_t index) const;
  void set_Items(int32_t index, const Ref<ResourceClassProperty>& value);
  // Appends the element (null allowed) and answers its index.
  int32_t Add(const Ref<ResourceClassProperty>& value);
  // Appends a new empty element and answers it.
  Ref<ResourceClassProperty> Add();
};

class UOMArray : public ContractStructArray {
 public:
  static const ArrayClass& StaticClass();

  UOMArray() : ContractStructArray(StaticClass()) {}

  Ref<UOM> get_Items(int32_t index) const;
  void set_Items(int32_t index, const Ref<UOM>& value);
  // Appends the element (null allowed) and answers its index.
  int32_t Add(const Ref<UOM>& value);
  // Appends a new empty element and answers it.
  Ref<UOM> Add();
};

class ResourcePropertyValueArray : public ContractStructArray {
 public:
  static const ArrayClass& StaticClass();

  ResourcePropertyValueArray() : ContractStructArray(StaticClass()) {}

  Ref<ResourcePropertyValue> get_Items(int32_t index) const;
  void set_Items(int32_t index, const Ref<ResourcePropertyValue>& value);
  // Appends the element (null allowed) and answers its index.
  int32_t Add(const Ref<ResourcePropertyValue>& value);
  // Appends a new empty element and answers it.
  Ref<ResourcePropertyValue> Add();
};

class ResourceRequirementPropertyValueArray : public ContractStructArray {
 public:
  static const ArrayClass& StaticClass();

  ResourceRequirementPropertyValueArray() : ContractStructArray(StaticClass()) {}

  Ref<ResourceRequirementPropertyValue> get_Items(int32_t index) const;
  void set_Items(int32_t index, const Ref<ResourceRequirementPropertyValue>& value);
  // Appends the element (null allowed) and answers its index.
  int32_t Add(const Ref<ResourceRequirementPropertyValue>& value);
  // Appends a new empty element and answers it.
  Ref<ResourceRequirementPropertyValue> Add();
};

class ResourceRequirementArray : public ContractStructArray {
 public:
  static const ArrayClass& StaticClass();

  ResourceRequirementArray() : ContractStructArray(StaticClass()) {}

  Ref<ResourceRequirement> get_Items(int32_t index) const;
  void set_Items(int32_t index, const Ref<ResourceRequirement>& value);
  // Appends the element (null allowed) and answers its index.
  int32_t Add(const Ref<ResourceRequirement>& value);
  // Appends a new empty element and answers it.
  Ref<ResourceRequirement> Add();
};

class ResourceArray : public ContractStructArray {
 public:
  static const ArrayClass& StaticClass();

  ResourceArray() : ContractStructArray(StaticClass()) {}

  Ref<Resource> get_Items(int32_t index) const;
  void set_Items(int32_t index, const Ref<Resource>& value);
  // Appends the element (null allowed) and answers its index.
  int32_t Add(const Ref<Resource>& value);
  // Appends a new empty element and answers it.
  Ref<Resource> Add();
};

class ResourceClassArray : public ContractStructArray {
 public:
  static const ArrayClass& StaticClass();

  ResourceClassArray() : ContractStructArray(StaticClass()) {}

  Ref<ResourceClass> get_Items(int32_t index) const;
  void set_Items(int32_t index, const Ref<ResourceClass>& value);
  // Appends the element (null allowed) and answers its index.
  int32_t Add(const Ref<ResourceClass>& value);
  // Appends a new empty element and answers it.
  Ref<ResourceClass> Add();
};

class SpaceArray : public ContractStructArray {
 public:
  static const ArrayClass& StaticClass();

  SpaceArray() : ContractStructArray(StaticClass()) {}

  Ref<Space> get_Items(int32_t index) const;
  void set_Items(int32_t index, const Ref<Space>& value);
  // Appends the element (null allowed) and answers its index.
  int32_t Add(const Ref<Space>& value);
  // Appends a new empty element and answers it.
  Ref<Space> Add();
};

class UserArray : public ContractStructArray {
 public:
  static const ArrayClass& StaticClass();

  UserArray() : ContractStructArray(StaticClass()) {}

  Ref<User> get_Items(int32_t index) const;
  void set_Items(int32_t index, const Ref<User>& value);
  // Appends the element (null allowed) and answers its index.
  int32_t Add(const Ref<User>& value);
  // Appends a new empty element and answers it.
  Ref<User> Add();
};

class ShareArray : public ContractStructArray {
 public:
  static const ArrayClass& StaticClass();

  ShareArray() : ContractStructArray(StaticClass()) {}

  Ref<Share> get_Items(int32_t index) const;
  void set_Items(int32_t index, const Ref<Share>& value);
  // Appends the element (null allowed) and answers its index.
  int32_t Add(const Ref<Share>& value);
  // Appends a new empty element and answers it.
  Ref<Share> Add();
};

}  // namespace zelqo::contract
