/*
 * Describes the project-data structs field by field and defines the accessors that hand out nested
 * objects rather than plain values. Each StaticClass() holds one StructClass, built on the first
 * call from the parent's table, a factory and the struct's own fields. From then on a field is
 * addressed by position alone: the accessors here and the inline ones in the header repeat the
 * numbers by hand. A change in field order must therefore be made in the table and in both sets of
 * accessors together.
 */
#include "remote/contract/ProjectStructs.h"

#include "remote/contract/Int64Array.h"
#include "remote/contract/StructArrays.h"
#include "remote/contract/ValueStructs.h"

namespace zelqo::contract {

// The sixteen own entries run from Description at 7 to ResourceRequirements at 22. An entry gives
// the name and type, then a slot for an enumeration type, then the class of a struct or array.
// That is why a nullptr stands before the DateTime64, Timespan and array addresses.
const StructClass& Project::StaticClass() {
  // A function-local static is constructed once, even when several threads make the first call
  // together. The nested StaticClass() calls run during that construction, so the classes named
  // here must not lead back to Project::StaticClass() while it is being built: re-entering the
  // initializer is undefined behaviour.
  static const StructClass cls("Project", &UpdateableObject::StaticClass(), [] { return Ref<TROComplexType>(MakeRef<Project>()); },
                               {{"Description", FieldType::WideString},
                                  {"Start", FieldType::Struct, nullptr, &DateTime64::StaticClass()},
                                  {"Stop", FieldType::Struct, nullptr, &DateTime64::StaticClass()},
                                  {"ReleaseDate", FieldType::Struct, nullptr, &DateTime64::StaticClass()},
                                  {"EstimatedFinish", FieldType::Struct, nullptr, &DateTime64::StaticClass()},
                                  {"ScheduleEngine", FieldType::Integer},
                                  {"CalendarID", FieldType::Int64},
                                  {"HoursPerDay", FieldType::Struct, nullptr, &Timespan::StaticClass()},
                                  {"HoursPerWeek", FieldType::Struct, nullptr, &Timespan::StaticClass()},
                                  {"DaysPerMonth", FieldType::Integer},
                                  {"AllowPushOutStart", FieldType::Boolean},
                                  {"AllowPushOutEnd", FieldType::Boolean},
                                  {"Status", FieldType::Integer},
                                  {"Tasks", FieldType::Array, nullptr, &TaskArray::StaticClass()},
                                  {"Dependencies", FieldType::Array, nullptr, &DependencyArray::StaticClass()},
                                  {"ResourceRequirements", FieldType::Array, nullptr, &ResourceRequirementArray::StaticClass()}});
  return cls;
}

// Start is the second own field, so 7 + 1 = 8. The type given to GetMemberAs has to agree with the
// class in the table entry at that index, and getter and setter have to use the same number.
Ref<DateTime64> Project::get_Start() { return GetMemberAs<DateTime64>(8); }
void Project::set_Start(const Ref<DateTime64>& value) { SetMember(8, value); }
Ref<DateTime64> Project::get_Stop() { return GetMemberAs<DateTime64>(9); }
void Project::set_Stop(const Ref<DateTime64>& value) { SetMember(9, value); }
Ref<DateTime64> Project::get_ReleaseDate() { return GetMemberAs<DateTime64>(10); }
void Project::set_ReleaseDate(const Ref<DateTime64>& value) { SetMember(10, value); }
Ref<DateTime64> Project::get_EstimatedFinish() { return GetMemberAs<DateTime64>(11); }
void Project::set_EstimatedFinish(const Ref<DateTime64>& value) { SetMember(11, value); }
// The index jumps from 11 to 14 because ScheduleEngine at 12 and CalendarID at 13 are integers
// with inline accessors in the header.
Ref<Timespan> Project::get_HoursPerDay() { return GetMemberAs<Timespan>(14); }
void Project::set_HoursPerDay(const Ref<Timespan>& value) { SetMember(14, value); }
Ref<Timespan> Project::get_HoursPerWeek() { return GetMemberAs<Timespan>(15); }
void Project::set_HoursPerWeek(const Ref<Timespan>& value) { SetMember(15, value); }
// Arrays use the same member calls as single structs. The skipped 16 to 19 are DaysPerMonth, the
// two push-out flags and Status.
Ref<TaskArray> Project::get_Tasks() { return GetMemberAs<TaskArray>(20); }
void Project::set_Tasks(const Ref<TaskArray>& value) { SetMember(20, value); }
Ref<DependencyArray> Project::get_Dependencies() { return GetMemberAs<DependencyArray>(21); }
void Project::set_Dependencies(const Ref<DependencyArray>& value) { SetMember(21, value); }
Ref<ResourceRequirementArray> Project::get_ResourceRequirements() { return GetMemberAs<ResourceRequirementArray>(22); }
void Project::set_ResourceRequirements(const Ref<ResourceRequirementArray>& value) { SetMember(22, value); }

// Twenty own fields, from ParentID at 7 to TaskType at 26. ParentID and ProjectID are Int64
// entries rather than Struct ones, so this table names neither Project nor Task itself as a field
// class and its construction cannot loop through them.
const StructClass& Task::StaticClass() {
  static const StructClass cls("Task", &UpdateableObject::StaticClass(), [] { return Ref<TROComplexType>(MakeRef<Task>()); },
                               {{"ParentID", FieldType::Int64},
                                  {"ProjectID", FieldType::Int64},
                                  {"Description", FieldType::WideString},
                                  {"Comments", FieldType::WideString},
                                  {"Comments2", FieldType::WideString},
                                  {"TaskOwner", FieldType::Int64},
                                  {"Start", FieldType::Struct, nullptr, &DateTime64::StaticClass()},
                                  {"ActualStart", FieldType::Struct, nullptr, &DateTime64::StaticClass()},
                                  {"Stop", FieldType::Struct, nullptr, &DateTime64::StaticClass()},
                                  {"ActualStop", FieldType::Struct, nullptr, &DateTime64::StaticClass()},
                                  {"Progress", FieldType::Integer},
                                  {"Duration", FieldType::Struct, nullptr, &Timespan::StaticClass()},
                                  {"Constraint", FieldType::Integer},
                                  {"ConstraintDate", FieldType::Struct, nullptr, &DateTime64::StaticClass()},
                                  {"Priority", FieldType::Integer},
                                  {"Status", FieldType::Integer},
                                  {"Locked", FieldType::Boolean},
                                  {"SortOrder", FieldType::Integer},
                                  {"Expanded", FieldType::Boolean},
                                  {"TaskType", FieldType::Integer}});
  return cls;
}

// The four dates take 13 to 16, each followed by its Actual counterpart: Start 13, ActualStart 14,
// Stop 15, ActualStop 16. Since all four are DateTime64, exchanging two of the numbers would still
// compile and would silently swap the values.
Ref<DateTime64> Task::get_Start() { return GetMemberAs<DateTime64>(13); }
void Task::set_Start(const Ref<DateTime64>& value) { SetMember(13, value); }
Ref<DateTime64> Task::get_ActualStart() { return GetMemberAs<DateTime64>(14); }
void Task::set_ActualStart(const Ref<DateTime64>& value) { SetMember(14, value); }
Ref<DateTime64> Task::get_Stop() { return GetMemberAs<DateTime64>(15); }
void Task::set_Stop(const Ref<DateTime64>& value) { SetMember(15, value); }
Ref<DateTime64> Task::get_ActualStop() { return GetMemberAs<DateTime64>(16); }
void Task::set_ActualStop(const Ref<DateTime64>& value) { SetMember(16, value); }
Ref<Timespan> Task::get_Duration() { return GetMemberAs<Timespan>(18); }
void Task::set_Duration(const Ref<Timespan>& value) { SetMember(18, value); }
// This pair addresses index 20 alone. The Constraint code is a separate integer at 19, so a caller
// that changes one has to set the other itself.
Ref<DateTime64> Task::get_ConstraintDate() { return GetMemberAs<DateTime64>(20); }
void Task::set_ConstraintDate(const Ref<DateTime64>& value) { SetMember(20, value); }

// Both ends of the link are plain ids, so a Dependency holds no Task objects. Lag, the fifth own
// field, is its one nested value: 7 + 4 = 11.
const StructClass& Dependency::StaticClass() {
  static const StructClass cls("Dependency", &UpdateableObject::StaticClass(), [] { return Ref<TROComplexType>(MakeRef<Dependency>()); },
                               {{"ProjectID", FieldType::Int64},
                                  {"TaskID", FieldType::Int64},
                                  {"PredecessorID", FieldType::Int64},
                                  {"Relation", FieldType::Integer},
                                  {"Lag", FieldType::Struct, nullptr, &Timespan::StaticClass()}});
  return cls;
}

Ref<Timespan> Dependency::get_Lag() { return GetMemberAs<Timespan>(11); }
void Dependency::set_Lag(const Ref<Timespan>& value) { SetMember(11, value); }

// Naming ResourceRequirementPropertyValueArray for Properties means that class's StaticClass() has
// to finish before this table can be completed.
const StructClass& ResourceRequirement::StaticClass() {
  static const StructClass cls("ResourceRequirement", &UpdateableObject::StaticClass(), [] { return Ref<TROComplexType>(MakeRef<ResourceRequirement>()); },
                               {{"ProjectID", FieldType::Int64},
                                  {"TaskID", FieldType::Int64},
                                  {"ResourceID", FieldType::Int64},
                                  {"ResourceClassID", FieldType::Int64},
                                  {"Duration", FieldType::Struct, nullptr, &Timespan::StaticClass()},
                                  {"Units", FieldType::Double},
                                  {"WorkRemaining", FieldType::Struct, nullptr, &Timespan::StaticClass()},
                                  {"Properties", FieldType::Array, nullptr, &ResourceRequirementPropertyValueArray::StaticClass()}});
  return cls;
}

Ref<Timespan> ResourceRequirement::get_Duration() { return GetMemberAs<Timespan>(11); }
void ResourceRequirement::set_Duration(const Ref<Timespan>& value) { SetMember(11, value); }
// The index is 13 and not 12 because Units, a Double with inline accessors, lies between the two
// Timespans.
Ref<Timespan> ResourceRequirement::get_WorkRemaining() { return GetMemberAs<Timespan>(13); }
void ResourceRequirement::set_WorkRemaining(const Ref<Timespan>& value) { SetMember(13, value); }
Ref<ResourceRequirementPropertyValueArray> ResourceRequirement::get_Properties() { return GetMemberAs<ResourceRequirementPropertyValueArray>(14); }
void ResourceRequirement::set_Properties(const Ref<ResourceRequirementPropertyValueArray>& value) { SetMember(14, value); }

// The three fields are integers and text at 7, 8 and 9, so the inline accessors in the header
// cover them and no member accessors follow here.
const StructClass& ResourceRequirementPropertyValue::StaticClass() {
  static const StructClass cls("ResourceRequirementPropertyValue", &UpdateableObject::StaticClass(), [] { return Ref<TROComplexType>(MakeRef<ResourceRequirementPropertyValue>()); },
                               {{"PropertyID", FieldType::Int64},
                                  {"PropertyOperator", FieldType::Integer},
                                  {"Value", FieldType::WideString}});
  return cls;
}

}  // namespace zelqo::contract
