// The enumeration records of the ISA-95 resource model: where a requirement's work lies in
// its task (Loading), whether a class requirement may use several resources' shifts together
// (ScheduleAcrossShifts), how a required property value compares with a resource's
// (PropertyOperator); and the drum-buffer-rope kinds of capacity-constrained resources.
//
// Their display names are registered by ProjectModelStartup as plain enumerations.
#pragma once

#include <cstdint>

#include "framework/system/Type.h"
#include "framework/system/TypeInfo.h"

namespace zelqo {

extern constinit TypeInfo LoadingTypeInfo;
extern constinit TypeInfo ScheduleAcrossShiftsTypeInfo;
extern constinit TypeInfo PropertyOperatorTypeInfo;

class Loading {
 public:
  static constexpr int32_t Front = 0;
  static constexpr int32_t Back = 1;
  static constexpr int32_t Spread = 2;

  constexpr Loading() noexcept = default;
  constexpr Loading(int32_t value) noexcept : Value(value) {}
  static Type GetType() noexcept { return Type(System_Enum, &LoadingTypeInfo); }

  friend constexpr bool operator==(Loading a, Loading b) noexcept { return a.Value == b.Value; }

  int32_t Value = Front;
};

class ScheduleAcrossShifts {
 public:
  static constexpr uint8_t Default = 0;
  static constexpr uint8_t Allow = 1;
  static constexpr uint8_t Deny = 2;

  constexpr ScheduleAcrossShifts() noexcept = default;
  constexpr ScheduleAcrossShifts(uint8_t value) noexcept : Value(value) {}
  static Type GetType() noexcept { return Type(System_Enum, &ScheduleAcrossShiftsTypeInfo); }

  friend constexpr bool operator==(ScheduleAcrossShifts a, ScheduleAcrossShifts b) noexcept { return a.Value == b.Value; }

  uint8_t Value = Default;
};

class PropertyOperator {
 public:
  static constexpr uint8_t Equal = 0;
  static constexpr uint8_t Greater = 1;
  static constexpr uint8_t Smaller = 2;
  static constexpr uint8_t GreaterOrEqual = 3;
  static constexpr uint8_t SmallerOrEqual = 4;

  constexpr PropertyOperator() noexcept = default;
  constexpr PropertyOperator(uint8_t value) noexcept : Value(value) {}
  constexpr int32_t ToInteger() const noexcept { return Value; }
  static Type GetType() noexcept { return Type(System_Enum, &PropertyOperatorTypeInfo); }

  friend constexpr bool operator==(PropertyOperator a, PropertyOperator b) noexcept { return a.Value == b.Value; }

  uint8_t Value = Equal;
};

// Whether a resource is a capacity-constrained resource: never, possibly, always.
enum CCRTypeFlag : int32_t {
  CCRType_Never = 0,
  CCRType_Evaluate = 1,
  CCRType_Always = 2,
};

// Whether capacity-constrained resources are found per resource or per task.
enum CCRLevelFlag : int32_t {
  CCRLevel_Resource = 0,
  CCRLevel_Task = 1,
};

}  // namespace zelqo
