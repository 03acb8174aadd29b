// The master-data structs of the service contract: calendars and their rules, units of
// measure, resource classes with their properties, resources with their property values.
#pragma once

#include "remote/contract/ContractStruct.h"
#include "remote/contract/Enumerations.h"
#include "remote/contract/UpdateableObject.h"

namespace zelqo::contract {

class CalendarRuleArray;
class DateTime64;
class Int64Array;
class ResourceClassPropertyArray;
class ResourcePropertyValueArray;

class Calendar : public ContractStructOf<Calendar, UpdateableObject> {
 public:
  static const StructClass& StaticClass();

  // Each accessor names its field's index in declaration order, after the parent's seven.
  int64_t get_ParentID() const noexcept { return GetInt64(7); }
  void set_ParentID(int64_t value) noexcept { SetInt64(7, value); }
  const CString& get_Description() const noexcept { return GetText(8); }
  void set_Description(const CString& value) { SetText(8, value); }
  Ref<CalendarRuleArray> get_Rules();
  void set_Rules(const Ref<CalendarRuleArray>& value);
};

class CalendarRule : public ContractStructOf<CalendarRule, UpdateableObject> {
 public:
  static const StructClass& StaticClass();

  // Each accessor names its field's index in declaration order, after the parent's seven.
  const CString& get_Description() const noexcept { return GetText(7); }
  void set_Description(const CString& value) { SetText(7, value); }
  Ref<DateTime64> get_Start();
  void set_Start(const Ref<DateTime64>& value);
  Ref<DateTime64> get_Stop();
  void set_Stop(const Ref<DateTime64>& value);
  bool get_IsWorking() const noexcept { return GetInt64(10) != 0; }
  void set_IsWorking(bool value) noexcept { SetInt64(10, value ? 1 : 0); }
  int32_t get_Count() const noexcept { return static_cast<int32_t>(GetInt64(11)); }
  void set_Count(int32_t value) noexcept { SetInt64(11, value); }
  Ref<DateTime64> get_RangeStart();
  void set_RangeStart(const Ref<DateTime64>& value);
  Ref<DateTime64> get_RangeEnd();
  void set_RangeEnd(const Ref<DateTime64>& value);
  int32_t get_Occurrences() const noexcept { return static_cast<int32_t>(GetInt64(14)); }
  void set_Occurrences(int32_t value) noexcept { SetInt64(14, value); }
};

// A unit of measure.
class UOM : public ContractStructOf<UOM, UpdateableObject> {
 public:
  static const StructClass& StaticClass();

  // Each accessor names its field's index in declaration order, after the parent's seven.
  const CString& get_Description() const noexcept { return GetText(7); }
  void set_Description(const CString& value) { SetText(7, value); }
  const CString& get_PickList() const noexcept { return GetText(8); }
  void set_PickList(const CString& value) { SetText(8, value); }
  int32_t get_DataType() const noexcept { return static_cast<int32_t>(GetInt64(9)); }
  void set_DataType(int32_t value) noexcept { SetInt64(9, value); }
};

class ResourceClass : public ContractStructOf<ResourceClass, UpdateableObject> {
 public:
  static const StructClass& StaticClass();

  // Each accessor names its field's index in declaration order, after the parent's seven.
  const CString& get_Description() const noexcept { return GetText(7); }
  void set_Description(const CString& value) { SetText(7, value); }
  int32_t get_ScheduleAcrossShifts() const noexcept { return static_cast<int32_t>(GetInt64(8)); }
  void set_ScheduleAcrossShifts(int32_t value) noexcept { SetInt64(8, value); }
  Ref<ResourceClassPropertyArray> get_Properties();
  void set_Properties(const Ref<ResourceClassPropertyArray>& value);
};

class ResourceClassProperty : public ContractStructOf<ResourceClassProperty, UpdateableObject> {
 public:
  static const StructClass& StaticClass();

  // Each accessor names its field's index in declaration order, after the parent's seven.
  const CString& get_Description() const noexcept { return GetText(7); }
  void set_Description(const CString& value) { SetText(7, value); }
  const CString& get_ValuePickList() const noexcept { return GetText(8); }
  void set_ValuePickList(const CString& value) { SetText(8, value); }
  int64_t get_UOMID() const noexcept { return GetInt64(9); }
  void set_UOMID(int64_t value) noexcept { SetInt64(9, value); }
};

class Resource : public ContractStructOf<Resource, UpdateableObject> {
 public:
  static const StructClass& StaticClass();

  // Each accessor names its field's index in declaration order, after the parent's seven.
  const CString& get_Description() const noexcept { return GetText(7); }
  void set_Description(const CString& value) { SetText(7, value); }
  int64_t get_CalendarID() const noexcept { return GetInt64(8); }
  void set_CalendarID(int64_t value) noexcept { SetInt64(8, value); }
  bool get_AllowMultiTasking() const noexcept { return GetInt64(9) != 0; }
  void set_AllowMultiTasking(bool value) noexcept { SetInt64(9, value ? 1 : 0); }
  int64_t get_UserID() const noexcept { return GetInt64(10); }
  void set_UserID(int64_t value) noexcept { SetInt64(10, value); }
  Ref<Int64Array> get_ClassIDs();
  void set_ClassIDs(const Ref<Int64Array>& value);
  Ref<ResourcePropertyValueArray> get_PropertyValues();
  void set_PropertyValues(const Ref<ResourcePropertyValueArray>& value);
};

class ResourcePropertyValue : public ContractStructOf<ResourcePropertyValue, UpdateableObject> {
 public:
  static const StructClass& StaticClass();

  // Each accessor names its field's index in declaration order, after the parent's seven.
  int64_t get_ResourceClassID() const noexcept { return GetInt64(7); }
  void set_ResourceClassID(int64_t value) noexcept { SetInt64(7, value); }
  int64_t get_PropertyID() const noexcept { return GetInt64(8); }
  void set_PropertyID(int64_t value) noexcept { SetInt64(8, value); }
  const CString& get_Value() const noexcept { return GetText(9); }
  void set_Value(const CString& value) { SetText(9, value); }
};

}  // namespace zelqo::contract
