// The value carriers of the service contract: DateTime64 and Timespan, one Ticks field each.
#pragma once

#include "remote/contract/ContractStruct.h"
#include "remote/contract/Enumerations.h"

namespace zelqo::contract {

// A date-time as CDateTime ticks (100 ns); an unset date travels as 0.
class DateTime64 : public ContractStructOf<DateTime64> {
 public:
  static const StructClass& StaticClass();

  // Each accessor names its field's index in declaration order.
  int64_t get_Ticks() const noexcept { return GetInt64(0); }
  void set_Ticks(int64_t value) noexcept { SetInt64(0, value); }
};

// A duration as CTimeSpan ticks.
class Timespan : public ContractStructOf<Timespan> {
 public:
  static const StructClass& StaticClass();

  // Each accessor names its field's index in declaration order.
  int64_t get_Ticks() const noexcept { return GetInt64(0); }
  void set_Ticks(int64_t value) noexcept { SetInt64(0, value); }
};

}  // namespace zelqo::contract
