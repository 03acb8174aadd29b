// The enumeration records of the project model: task constraints, dependency relations,
// statuses, task types, the project's engine and schedule order, buffer kinds, schedule
// results and directions, calendar-rule kinds, availability-point flags and profile
// operators.
//
//   StatusCode s = StatusCode(4) & StatusCode(20);    // Started
//   s.ToString();                                     // "Started" (registered names)
//   CObject boxed = Constraint(Constraint_ASAP).Box(); // System_Enum of type Constraint
//
// Each record wraps one value and is passed by value everywhere. Constraint, DependencyType,
// StatusCode and TaskType have display names, registered by ProjectModelStartup
// (ProjectModelInit.h); StatusCode and TaskType read them through ToString.
//
// Thread rules: values need none; ToString reads the registry's information, which is
// fetched once under the process-wide lock.
#pragma once

#include <cstdint>

#include "framework/system/CObject.h"
#include "framework/system/CString.h"
#include "framework/system/FlagSet.h"
#include "framework/system/Type.h"
#include "framework/system/TypeInfo.h"

namespace zelqo {

enum ConstraintFlag : int32_t {
  Constraint_DNL = 0,
  Constraint_MSO = 1,
  Constraint_MFO = 2,
  Constraint_SNET = 3,
  Constraint_FAB = 4,
  Constraint_SNLT = 5,
  Constraint_FNLT = 6,
  Constraint_ASAP = 7,
  Constraint_ALAP = 8,
  Constraint_Ignore = 9,
};

enum DependencyTypeFlag : int32_t {
  Relation_FinishStart = 0,
  Relation_StartFinish = 1,
  Relation_StartStart = 2,
  Relation_FinishFinish = 3,
};

enum ScheduleDirectionFlag : int32_t {
  Direction_Forwards = 0,
  Direction_Backwards = 1,
  Direction_Undefined = 2,
};

enum ScheduleResultFlag : int32_t {
  ScheduleResult_OK = 0,
  ScheduleResult_Failed = 1,
  ScheduleResult_ScheduledOutsideWindow = 2,
  ScheduleResult_TaskCanStart = 3,
};
using ScheduleResultFlags = FlagSet<ScheduleResultFlag>;

enum CalendarRuleTypeFlag : int32_t {
  CalendarRuleType_WorkingHour = 0,
  CalendarRuleType_RecurringDayOfWeek = 1,
  CalendarRuleType_RecurringDayPerMonth = 2,
  CalendarRuleType_RecurringDayOfMonth = 3,
  CalendarRuleType_RecurringDayPerYear = 4,
  CalendarRuleType_RecurringDayOfYear = 5,
  CalendarRuleType_FixedPeriod = 6,
};
using CalendarRuleTypeFlags = FlagSet<CalendarRuleTypeFlag>;

enum AvailabilityPointFlagFlag : int32_t {
  AvailabilityPointFlag_IsAllocated = 0,
  AvailabilityPointFlag_DoNotScheduleAcross = 1,
};
using AvailabilityPointFlags = FlagSet<AvailabilityPointFlagFlag>;

enum AvailabilityProfileOperatorFlag : int32_t {
  AvailabilityProfileOperator_Sum = 0,
  AvailabilityProfileOperator_Subtract = 1,
  AvailabilityProfileOperator_And = 2,
  AvailabilityProfileOperator_Or = 3,
};

// The type information under which the display names are registered.
extern constinit TypeInfo ConstraintTypeInfo;
extern constinit TypeInfo DependencyTypeTypeInfo;
extern constinit TypeInfo StatusCodeTypeInfo;
extern constinit TypeInfo TaskTypeTypeInfo;

// Scheduling constraint of a task; ordered by ordinal, as the engines sort tasks by it.
class Constraint {
 public:
  constexpr Constraint() noexcept = default;
  constexpr Constraint(ConstraintFlag flag) noexcept : value(flag) {}
  // The ordinal is not checked: records carry whatever the data held.
  static constexpr Constraint FromInteger(int32_t ordinal) noexcept { return Constraint(static_cast<ConstraintFlag>(ordinal)); }
  constexpr int32_t ToInteger() const noexcept { return value; }
  constexpr ConstraintFlag ToFlag() const noexcept { return value; }
  static Type GetType() noexcept { return Type(System_Enum, &ConstraintTypeInfo); }
  // System_Enum of this record's type, so that its registered names are found.
  CObject Box() const { return CObject::Create(System_Enum, value, &ConstraintTypeInfo); }
  // The framework's integer conversion: NullReferenceException for the null value.
  static Constraint Unbox(const CObject& v) { return FromInteger(v.ToInteger()); }

  friend constexpr bool operator==(Constraint a, Constraint b) noexcept { return a.value == b.value; }
  friend constexpr bool operator<(Constraint a, Constraint b) noexcept { return a.value < b.value; }
  friend constexpr bool operator<=(Constraint a, Constraint b) noexcept { return a.value <= b.value; }
  friend constexpr bool operator>(Constraint a, Constraint b) noexcept { return a.value > b.value; }

  ConstraintFlag value = Constraint_DNL;
};

// Relation of a dependency between its predecessor and its successor.
class DependencyType {
 public:
  constexpr DependencyType() noexcept = default;
  constexpr DependencyType(DependencyTypeFlag flag) noexcept : value(flag) {}
  static constexpr DependencyType FromInteger(int32_t ordinal) noexcept {
    return DependencyType(static_cast<DependencyTypeFlag>(ordinal));
  }
  constexpr int32_t ToInteger() const noexcept { return value; }
  constexpr DependencyTypeFlag ToFlag() const noexcept { return value; }
  static Type GetType() noexcept { return Type(System_Enum, &DependencyTypeTypeInfo); }
  CObject Box() const { return CObject::Create(System_Enum, value, &DependencyTypeTypeInfo); }
  static DependencyType Unbox(const CObject& v) { return FromInteger(v.ToInteger()); }

  friend constexpr bool operator==(DependencyType a, DependencyType b) noexcept { return a.value == b.value; }

  DependencyTypeFlag value = Relation_FinishStart;
};

// Direction in which a task is placed.
class ScheduleDirection {
 public:
  constexpr ScheduleDirection() noexcept = default;
  constexpr ScheduleDirection(ScheduleDirectionFlag flag) noexcept : value(flag) {}
  constexpr ScheduleDirectionFlag ToFlag() const noexcept { return value; }

  friend constexpr bool operator==(ScheduleDirection a, ScheduleDirection b) noexcept { return a.value == b.value; }

  ScheduleDirectionFlag value = Direction_Forwards;
};

// Result flags of placing one task. flag + result adds the flag; flag * result keeps only
// that flag, the test whether it is set.
class ScheduleResult {
 public:
  constexpr ScheduleResult() noexcept = default;
  constexpr ScheduleResult(ScheduleResultFlags flags) noexcept : value(flags) {}
  constexpr ScheduleResult(ScheduleResultFlag flag) noexcept : value(flag) {}
  // A bit mask; outside 0..255 raises ArgumentOutOfRangeException "ArgumentOutOfRange_Range".
  static ScheduleResult FromInteger(int32_t bits);
  constexpr ScheduleResultFlags ToFlags() const noexcept { return value; }
  constexpr bool Contains(ScheduleResultFlag flag) const noexcept { return value.Contains(flag); }
  constexpr bool IsEmpty() const noexcept { return value.IsEmpty(); }

  friend constexpr bool operator==(ScheduleResult a, ScheduleResult b) noexcept { return a.value == b.value; }
  friend constexpr ScheduleResult operator+(ScheduleResult r, ScheduleResultFlag f) noexcept { return r.value | f; }
  friend constexpr ScheduleResult operator+(ScheduleResultFlag f, ScheduleResult r) noexcept { return r.value | f; }
  friend constexpr ScheduleResult operator*(ScheduleResult r, ScheduleResultFlag f) noexcept { return r.value & f; }
  friend constexpr ScheduleResult operator*(ScheduleResultFlag f, ScheduleResult r) noexcept { return r.value & f; }

  ScheduleResultFlags value;
};

// A set of calendar-rule kinds: the filter of rule queries.
class CalendarRuleType {
 public:
  constexpr CalendarRuleType() noexcept = default;
  constexpr CalendarRuleType(CalendarRuleTypeFlag flag) noexcept : value(flag) {}
  constexpr CalendarRuleType(CalendarRuleTypeFlags flags) noexcept : value(flags) {}
  constexpr CalendarRuleTypeFlags ToFlags() const noexcept { return value; }
  constexpr bool Contains(CalendarRuleTypeFlag flag) const noexcept { return value.Contains(flag); }

  friend constexpr bool operator==(CalendarRuleType a, CalendarRuleType b) noexcept { return a.value == b.value; }
  friend constexpr CalendarRuleType operator+(CalendarRuleType t, CalendarRuleTypeFlag f) noexcept { return t.value | f; }
  friend constexpr CalendarRuleType operator*(CalendarRuleType a, CalendarRuleType b) noexcept { return a.value & b.value; }

  CalendarRuleTypeFlags value;
};

// Status bits of a project or task; any combination may be held.
class StatusCode {
 public:
  static constexpr int32_t Scheduling = 1;
  static constexpr int32_t Released = 2;
  static constexpr int32_t Started = 4;
  static constexpr int32_t Completed = 8;
  static constexpr int32_t Paused = 16;
  static constexpr int32_t Aborted = 32;

  constexpr StatusCode() noexcept = default;
  constexpr StatusCode(int32_t bits) noexcept : Value(bits) {}
  constexpr int32_t ToInteger() const noexcept { return Value; }
  static Type GetType() noexcept { return Type(System_Enum, &StatusCodeTypeInfo); }
  CObject Box() const { return CObject::Create(System_Enum, Value, &StatusCodeTypeInfo); }
  static StatusCode Unbox(const CObject& v) { return StatusCode(v.ToInteger()); }
  // The registered names of the set bits, lowest first, joined by ", "; 0 and negative
  // values give the empty text, bits without a name add nothing.
  CString ToString() const;

  friend constexpr bool operator==(StatusCode a, StatusCode b) noexcept { return a.Value == b.Value; }
  friend constexpr bool operator<(StatusCode a, StatusCode b) noexcept { return a.Value < b.Value; }
  friend constexpr bool operator>(StatusCode a, StatusCode b) noexcept { return a.Value > b.Value; }
  friend constexpr StatusCode operator&(StatusCode a, StatusCode b) noexcept { return StatusCode(a.Value & b.Value); }

  int32_t Value = 0;
};

// Kind of a task as the engines mark it.
class TaskType {
 public:
  static constexpr int32_t Normal = 0;
  static constexpr int32_t CriticalPath = 1;
  static constexpr int32_t ResourceBuffer = 2;
  static constexpr int32_t FeedingBuffer = 3;
  static constexpr int32_t CriticalChain = 4;
  static constexpr int32_t ProjectBuffer = 5;

  constexpr TaskType() noexcept = default;
  constexpr TaskType(int32_t value) noexcept : Value(value) {}
  constexpr int32_t ToInteger() const noexcept { return Value; }
  // A resource, feeding or project buffer: a task that a critical-chain run made.
  constexpr bool IsBuffer() const noexcept {
    return Value == ResourceBuffer || Value == FeedingBuffer || Value == ProjectBuffer;
  }
  static Type GetType() noexcept { return Type(System_Enum, &TaskTypeTypeInfo); }
  // A plain Int32, not an enumeration value: data rows keep task types as numbers.
  CObject Box() const { return CObject(Value); }
  static TaskType Unbox(const CObject& v) { return TaskType(v.ToInteger()); }
  // The registered name at index Value; outside 0..5 ArgumentOutOfRangeException
  // "ArgumentOutOfRange_Index - Value".
  CString ToString() const;

  friend constexpr bool operator==(TaskType a, TaskType b) noexcept { return a.Value == b.Value; }

  int32_t Value = Normal;
};

// Bit mask of the buffers a critical-chain run creates.
class BufferType {
 public:
  static constexpr int32_t ResourceBuffers = 1;
  static constexpr int32_t FeedingBuffers = 2;
  static constexpr int32_t ProjectBuffers = 4;
  static constexpr int32_t AllBuffers = 7;

  constexpr BufferType() noexcept = default;
  constexpr BufferType(int32_t bits) noexcept : value(bits) {}

  friend constexpr bool operator==(BufferType a, BufferType b) noexcept { return a.value == b.value; }
  friend constexpr BufferType operator&(BufferType a, BufferType b) noexcept { return BufferType(a.value & b.value); }
  friend constexpr BufferType operator|(BufferType a, BufferType b) noexcept { return BufferType(a.value | b.value); }

  int32_t value = 0;
};

// The project's schedule order: 0 default order, 1 tasks on the critical path first.
class SortDirection {
 public:
  constexpr SortDirection() noexcept = default;
  constexpr SortDirection(int32_t v) noexcept : value(v) {}
  constexpr int32_t ToInteger() const noexcept { return value; }

  friend constexpr bool operator==(SortDirection a, SortDirection b) noexcept { return a.value == b.value; }

  int32_t value = 0;
};

// The project's choice of engine: 0 and 1 the standard engine as soon as possible and just
// in time, 2 and 3 ISA-95 forwards and backwards, 5 task-level drum-buffer-rope, 6 critical
// chain.
class ScheduleEngine {
 public:
  constexpr ScheduleEngine() noexcept = default;
  constexpr ScheduleEngine(int32_t v) noexcept : value(v) {}
  constexpr int32_t ToInteger() const noexcept { return value; }

  friend constexpr bool operator==(ScheduleEngine a, ScheduleEngine b) noexcept { return a.value == b.value; }

  int32_t value = 0;
};

}  // namespace zelqo
