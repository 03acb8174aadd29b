// The project-data structs of the service contract: project, task, dependency, resource
// requirement with its property conditions. The integer codes carry the project model's
// values (ScheduleEngine, StatusCode, Constraint, DependencyType, TaskType).
#pragma once

#include "remote/contract/ContractStruct.h"
#include "remote/contract/Enumerations.h"
#include "remote/contract/UpdateableObject.h"

namespace zelqo::contract {

// Forward declarations suffice because these types appear below just as Ref<T> in member
// signatures. The accessors that use them are defined in ProjectStructs.cpp, which includes the
// fuller headers; moving a body inline would push those includes onto the users of this header.
class DateTime64;
class DependencyArray;
class ResourceRequirementArray;
class ResourceRequirementPropertyValueArray;
class TaskArray;
class Timespan;

// A project together with its contents: tasks, dependencies and resource requirements sit in three
// flat arrays at 20 to 22, and their elements refer to one another by id instead of by nesting.
class Project : public ContractStructOf<Project, UpdateableObject> {
 public:
  // Returns the one shared description of the struct. Its table in ProjectStructs.cpp is what the
  // literal indexes below count into.
  static const StructClass& StaticClass();

  // Each accessor names its field's index in declaration order, after the parent's seven.
  const CString& get_Description() const noexcept { return GetText(7); }
  // Text setters are not noexcept, unlike the integer and flag setters, because storing a CString
  // can allocate and so may throw.
  void set_Description(const CString& value) { SetText(7, value); }
  // The getters for nested objects are not const, so a const Project gives access to its numbers,
  // flags and text but not to its dates, spans or arrays.
  Ref<DateTime64> get_Start();
  void set_Start(const Ref<DateTime64>& value);
  Ref<DateTime64> get_Stop();
  void set_Stop(const Ref<DateTime64>& value);
  Ref<DateTime64> get_ReleaseDate();
  void set_ReleaseDate(const Ref<DateTime64>& value);
  Ref<DateTime64> get_EstimatedFinish();
  void set_EstimatedFinish(const Ref<DateTime64>& value);
  // Integer codes go through the same 64-bit calls as ids and flags. An int32_t widens on the way
  // in and narrows back unchanged, so -1 reads back as -1; a stored value outside the int32_t
  // range would not survive the cast.
  int32_t get_ScheduleEngine() const noexcept { return static_cast<int32_t>(GetInt64(12)); }
  void set_ScheduleEngine(int32_t value) noexcept { SetInt64(12, value); }
  int64_t get_CalendarID() const noexcept { return GetInt64(13); }
  void set_CalendarID(int64_t value) noexcept { SetInt64(13, value); }
  Ref<Timespan> get_HoursPerDay();
  void set_HoursPerDay(const Ref<Timespan>& value);
  Ref<Timespan> get_HoursPerWeek();
  void set_HoursPerWeek(const Ref<Timespan>& value);
  int32_t get_DaysPerMonth() const noexcept { return static_cast<int32_t>(GetInt64(16)); }
  void set_DaysPerMonth(int32_t value) noexcept { SetInt64(16, value); }
  // The setter writes exactly 1 or 0, while the getter takes any nonzero number as true.
  bool get_AllowPushOutStart() const noexcept { return GetInt64(17) != 0; }
  void set_AllowPushOutStart(bool value) noexcept { SetInt64(17, value ? 1 : 0); }
  bool get_AllowPushOutEnd() const noexcept { return GetInt64(18) != 0; }
  void set_AllowPushOutEnd(bool value) noexcept { SetInt64(18, value ? 1 : 0); }
  int32_t get_Status() const noexcept { return static_cast<int32_t>(GetInt64(19)); }
  void set_Status(int32_t value) noexcept { SetInt64(19, value); }
  Ref<TaskArray> get_Tasks();
  void set_Tasks(const Ref<TaskArray>& value);
  Ref<DependencyArray> get_Dependencies();
  void set_Dependencies(const Ref<DependencyArray>& value);
  Ref<ResourceRequirementArray> get_ResourceRequirements();
  void set_ResourceRequirements(const Ref<ResourceRequirementArray>& value);
};

// The hierarchy is expressed through ParentID: a Task names its parent and its project by id and
// holds no child list. Code that needs the tree has to resolve the ids against the project's task
// array.
class Task : public ContractStructOf<Task, UpdateableObject> {
 public:
  static const StructClass& StaticClass();

  // Each accessor names its field's index in declaration order, after the parent's seven.
  int64_t get_ParentID() const noexcept { return GetInt64(7); }
  void set_ParentID(int64_t value) noexcept { SetInt64(7, value); }
  int64_t get_ProjectID() const noexcept { return GetInt64(8); }
  void set_ProjectID(int64_t value) noexcept { SetInt64(8, value); }
  const CString& get_Description() const noexcept { return GetText(9); }
  void set_Description(const CString& value) { SetText(9, value); }
  const CString& get_Comments() const noexcept { return GetText(10); }
  void set_Comments(const CString& value) { SetText(10, value); }
  const CString& get_Comments2() const noexcept { return GetText(11); }
  void set_Comments2(const CString& value) { SetText(11, value); }
  int64_t get_TaskOwner() const noexcept { return GetInt64(12); }
  void set_TaskOwner(int64_t value) noexcept { SetInt64(12, value); }
  Ref<DateTime64> get_Start();
  void set_Start(const Ref<DateTime64>& value);
  Ref<DateTime64> get_ActualStart();
  void set_ActualStart(const Ref<DateTime64>& value);
  Ref<DateTime64> get_Stop();
  void set_Stop(const Ref<DateTime64>& value);
  Ref<DateTime64> get_ActualStop();
  void set_ActualStop(const Ref<DateTime64>& value);
  int32_t get_Progress() const noexcept { return static_cast<int32_t>(GetInt64(17)); }
  void set_Progress(int32_t value) noexcept { SetInt64(17, value); }
  Ref<Timespan> get_Duration();
  void set_Duration(const Ref<Timespan>& value);
  int32_t get_Constraint() const noexcept { return static_cast<int32_t>(GetInt64(19)); }
  void set_Constraint(int32_t value) noexcept { SetInt64(19, value); }
  Ref<DateTime64> get_ConstraintDate();
  void set_ConstraintDate(const Ref<DateTime64>& value);
  int32_t get_Priority() const noexcept { return static_cast<int32_t>(GetInt64(21)); }
  void set_Priority(int32_t value) noexcept { SetInt64(21, value); }
  int32_t get_Status() const noexcept { return static_cast<int32_t>(GetInt64(22)); }
  void set_Status(int32_t value) noexcept { SetInt64(22, value); }
  bool get_Locked() const noexcept { return GetInt64(23) != 0; }
  void set_Locked(bool value) noexcept { SetInt64(23, value ? 1 : 0); }
  int32_t get_SortOrder() const noexcept { return static_cast<int32_t>(GetInt64(24)); }
  void set_SortOrder(int32_t value) noexcept { SetInt64(24, value); }
  bool get_Expanded() const noexcept { return GetInt64(25) != 0; }
  void set_Expanded(bool value) noexcept { SetInt64(25, value ? 1 : 0); }
  // TaskType is the last own field. A new field appended after it would take 27 and leave the
  // existing numbers valid, while one inserted earlier shifts the index of each field behind it.
  int32_t get_TaskType() const noexcept { return static_cast<int32_t>(GetInt64(26)); }
  void set_TaskType(int32_t value) noexcept { SetInt64(26, value); }
};

// A link: TaskID is the successor.
class Dependency : public ContractStructOf<Dependency, UpdateableObject> {
 public:
  static const StructClass& StaticClass();

  // Each accessor names its field's index in declaration order, after the parent's seven.
  int64_t get_ProjectID() const noexcept { return GetInt64(7); }
  void set_ProjectID(int64_t value) noexcept { SetInt64(7, value); }
  int64_t get_TaskID() const noexcept { return GetInt64(8); }
  void set_TaskID(int64_t value) noexcept { SetInt64(8, value); }
  // To make task 3 the predecessor of task 5, set TaskID to 5 and PredecessorID to 3. Both are
  // int64_t, so exchanging them compiles and reverses the link.
  int64_t get_PredecessorID() const noexcept { return GetInt64(9); }
  void set_PredecessorID(int64_t value) noexcept { SetInt64(9, value); }
  int32_t get_Relation() const noexcept { return static_cast<int32_t>(GetInt64(10)); }
  void set_Relation(int32_t value) noexcept { SetInt64(10, value); }
  Ref<Timespan> get_Lag();
  void set_Lag(const Ref<Timespan>& value);
};

// Ties a resource and a resource class to a task of a project, with the four ids at 7 to 10. The
// struct stores ResourceID and ResourceClassID independently and does not check that they fit
// together.
class ResourceRequirement : public ContractStructOf<ResourceRequirement, UpdateableObject> {
 public:
  static const StructClass& StaticClass();

  // Each accessor names its field's index in declaration order, after the parent's seven.
  int64_t get_ProjectID() const noexcept { return GetInt64(7); }
  void set_ProjectID(int64_t value) noexcept { SetInt64(7, value); }
  int64_t get_TaskID() const noexcept { return GetInt64(8); }
  void set_TaskID(int64_t value) noexcept { SetInt64(8, value); }
  int64_t get_ResourceID() const noexcept { return GetInt64(9); }
  void set_ResourceID(int64_t value) noexcept { SetInt64(9, value); }
  int64_t get_ResourceClassID() const noexcept { return GetInt64(10); }
  void set_ResourceClassID(int64_t value) noexcept { SetInt64(10, value); }
  Ref<Timespan> get_Duration();
  void set_Duration(const Ref<Timespan>& value);
  // Units is the one floating-point field among these structs. It needs the Double calls to agree
  // with its FieldType::Double entry and to keep fractions such as 0.5, which the integer calls
  // would cut off.
  double get_Units() const noexcept { return GetDouble(12); }
  void set_Units(double value) noexcept { SetDouble(12, value); }
  Ref<Timespan> get_WorkRemaining();
  void set_WorkRemaining(const Ref<Timespan>& value);
  // The conditions are held inside the requirement itself, unlike the resource and its class,
  // which are given by id.
  Ref<ResourceRequirementPropertyValueArray> get_Properties();
  void set_Properties(const Ref<ResourceRequirementPropertyValueArray>& value);
};

// A property condition of a requirement.
class ResourceRequirementPropertyValue : public ContractStructOf<ResourceRequirementPropertyValue, UpdateableObject> {
 public:
  static const StructClass& StaticClass();

  // Each accessor names its field's index in declaration order, after the parent's seven.
  int64_t get_PropertyID() const noexcept { return GetInt64(7); }
  void set_PropertyID(int64_t value) noexcept { SetInt64(7, value); }
  // The operator is kept as a bare number and is not interpreted here. The Value it goes with is
  // text whatever the property, so code that evaluates the condition has to do any conversion.
  int32_t get_PropertyOperator() const noexcept { return static_cast<int32_t>(GetInt64(8)); }
  void set_PropertyOperator(int32_t value) noexcept { SetInt64(8, value); }
  const CString& get_Value() const noexcept { return GetText(9); }
  void set_Value(const CString& value) { SetText(9, value); }
};

}  // namespace zelqo::contract
