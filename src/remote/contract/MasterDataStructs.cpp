/*
 * Describes the calendar, unit and resource structs to the shared base and gives typed access to
 * their nested members. Each StaticClass builds its description on the first call, asking the
 * parent and the member classes for theirs on the way. The base then uses the field list to lay
 * out, copy, read and write the values. Getters and setters name a field by its position in that
 * list, counted on from the parent's fields, so list and numbers must change together.
 */
#include "remote/contract/MasterDataStructs.h"

#include "remote/contract/Int64Array.h"
#include "remote/contract/StructArrays.h"
#include "remote/contract/ValueStructs.h"

namespace zelqo::contract {

const StructClass& Calendar::StaticClass() {
  // The creating function must not run while cls is still being built: making a Calendar asks
  // StaticClass for the block size, and entering the initialization of a local static again is
  // undefined.
  static const StructClass cls("Calendar", &UpdateableObject::StaticClass(), [] { return Ref<TROComplexType>(MakeRef<Calendar>()); },
                               {{"ParentID", FieldType::Int64},
                                  {"Description", FieldType::WideString},
                                  {"Rules", FieldType::Array, nullptr, &CalendarRuleArray::StaticClass()}});
  return cls;
}

// UpdateableObject's fields take 0 to 6, so ParentID is 7, Description 8 and Rules 9. GetMemberAs
// casts without a check, so a wrong number would treat some other field as the rule array.
Ref<CalendarRuleArray> Calendar::get_Rules() { return GetMemberAs<CalendarRuleArray>(9); }
// Stores the reference and makes no copy, so the caller's array and the calendar's are one object
// afterwards. After a null, the next get_Rules creates an empty array.
void Calendar::set_Rules(const Ref<CalendarRuleArray>& value) { SetMember(9, value); }

const StructClass& CalendarRule::StaticClass() {
  static const StructClass cls("CalendarRule", &UpdateableObject::StaticClass(), [] { return Ref<TROComplexType>(MakeRef<CalendarRule>()); },
                               {{"Description", FieldType::WideString},
                                  {"Start", FieldType::Struct, nullptr, &DateTime64::StaticClass()},
                                  {"Stop", FieldType::Struct, nullptr, &DateTime64::StaticClass()},
                                  {"IsWorking", FieldType::Boolean},
                                  {"Count", FieldType::Integer},
                                  {"RangeStart", FieldType::Struct, nullptr, &DateTime64::StaticClass()},
                                  {"RangeEnd", FieldType::Struct, nullptr, &DateTime64::StaticClass()},
                                  {"Occurrences", FieldType::Integer}});
  return cls;
}

// Description is 7, which puts Start at 8 and Stop at 9.
Ref<DateTime64> CalendarRule::get_Start() { return GetMemberAs<DateTime64>(8); }
void CalendarRule::set_Start(const Ref<DateTime64>& value) { SetMember(8, value); }
Ref<DateTime64> CalendarRule::get_Stop() { return GetMemberAs<DateTime64>(9); }
void CalendarRule::set_Stop(const Ref<DateTime64>& value) { SetMember(9, value); }
// The numbers jump from 9 to 12 because IsWorking and Count take 10 and 11. A field inserted
// further up the list would shift these and the accessors that follow.
Ref<DateTime64> CalendarRule::get_RangeStart() { return GetMemberAs<DateTime64>(12); }
void CalendarRule::set_RangeStart(const Ref<DateTime64>& value) { SetMember(12, value); }
Ref<DateTime64> CalendarRule::get_RangeEnd() { return GetMemberAs<DateTime64>(13); }
void CalendarRule::set_RangeEnd(const Ref<DateTime64>& value) { SetMember(13, value); }

const StructClass& UOM::StaticClass() {
  // With no nested member there is no class to name beside the fields, and no getter that has to
  // create anything.
  static const StructClass cls("UOM", &UpdateableObject::StaticClass(), [] { return Ref<TROComplexType>(MakeRef<UOM>()); },
                               {{"Description", FieldType::WideString},
                                  {"PickList", FieldType::WideString},
                                  {"DataType", FieldType::Integer}});
  return cls;
}

const StructClass& ResourceClass::StaticClass() {
  static const StructClass cls("ResourceClass", &UpdateableObject::StaticClass(), [] { return Ref<TROComplexType>(MakeRef<ResourceClass>()); },
                               {{"Description", FieldType::WideString},
                                  {"ScheduleAcrossShifts", FieldType::Integer},
                                  {"Properties", FieldType::Array, nullptr, &ResourceClassPropertyArray::StaticClass()}});
  return cls;
}

// Follows Description at 7 and ScheduleAcrossShifts at 8. Asking for the properties of a class
// that has none stores an empty array in it.
Ref<ResourceClassPropertyArray> ResourceClass::get_Properties() { return GetMemberAs<ResourceClassPropertyArray>(9); }
void ResourceClass::set_Properties(const Ref<ResourceClassPropertyArray>& value) { SetMember(9, value); }

const StructClass& ResourceClassProperty::StaticClass() {
  // UOMID is a plain number and not a nested member, so assigning a property copies the ID and
  // never touches a UOM.
  static const StructClass cls("ResourceClassProperty", &UpdateableObject::StaticClass(), [] { return Ref<TROComplexType>(MakeRef<ResourceClassProperty>()); },
                               {{"Description", FieldType::WideString},
                                  {"ValuePickList", FieldType::WideString},
                                  {"UOMID", FieldType::Int64}});
  return cls;
}

const StructClass& Resource::StaticClass() {
  static const StructClass cls("Resource", &UpdateableObject::StaticClass(), [] { return Ref<TROComplexType>(MakeRef<Resource>()); },
                               {{"Description", FieldType::WideString},
                                  {"CalendarID", FieldType::Int64},
                                  {"AllowMultiTasking", FieldType::Boolean},
                                  {"UserID", FieldType::Int64},
                                  {"ClassIDs", FieldType::Array, nullptr, &Int64Array::StaticClass()},
                                  {"PropertyValues", FieldType::Array, nullptr, &ResourcePropertyValueArray::StaticClass()}});
  return cls;
}

// Four simple fields, 7 to 10, come first. The array holds the IDs themselves, so assigning a
// Resource copies numbers and no ResourceClass.
Ref<Int64Array> Resource::get_ClassIDs() { return GetMemberAs<Int64Array>(11); }
void Resource::set_ClassIDs(const Ref<Int64Array>& value) { SetMember(11, value); }
// Unlike ClassIDs this array holds structs, and assigning a Resource makes a new element for each
// one that is not null.
Ref<ResourcePropertyValueArray> Resource::get_PropertyValues() { return GetMemberAs<ResourcePropertyValueArray>(12); }
void Resource::set_PropertyValues(const Ref<ResourcePropertyValueArray>& value) { SetMember(12, value); }

const StructClass& ResourcePropertyValue::StaticClass() {
  // Both IDs are plain numbers, and nothing here checks that they name an existing class or
  // property.
  static const StructClass cls("ResourcePropertyValue", &UpdateableObject::StaticClass(), [] { return Ref<TROComplexType>(MakeRef<ResourcePropertyValue>()); },
                               {{"ResourceClassID", FieldType::Int64},
                                  {"PropertyID", FieldType::Int64},
                                  {"Value", FieldType::WideString}});
  return cls;
}

}  // namespace zelqo::contract
