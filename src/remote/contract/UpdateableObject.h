// UpdateableObject: the base of every record the service stores and versions.
//
// Of its seven fields the client sets only ID, State and Version in what it sends; a new
// struct sends ContainsData, Failed and Imported as false and NewID as 0.
#pragma once

#include "remote/contract/ContractStruct.h"
#include "remote/contract/Enumerations.h"

namespace zelqo::contract {

// The base of every object the service stores and versions; a record carries one object and the change it stands for.
class UpdateableObject : public ContractStructOf<UpdateableObject> {
 public:
  static const StructClass& StaticClass();

  UpdateableObject() = default;

  // Each accessor names its field's index in declaration order.
  int64_t get_ID() const noexcept { return GetInt64(0); }
  void set_ID(int64_t value) noexcept { SetInt64(0, value); }
  UpdateState get_State() const noexcept { return static_cast<UpdateState>(GetInt64(1)); }
  void set_State(UpdateState value) noexcept { SetInt64(1, value); }
  bool get_ContainsData() const noexcept { return GetInt64(2) != 0; }
  void set_ContainsData(bool value) noexcept { SetInt64(2, value ? 1 : 0); }
  bool get_Failed() const noexcept { return GetInt64(3) != 0; }
  void set_Failed(bool value) noexcept { SetInt64(3, value ? 1 : 0); }
  bool get_Imported() const noexcept { return GetInt64(4) != 0; }
  void set_Imported(bool value) noexcept { SetInt64(4, value ? 1 : 0); }
  int64_t get_NewID() const noexcept { return GetInt64(5); }
  void set_NewID(int64_t value) noexcept { SetInt64(5, value); }
  int64_t get_Version() const noexcept { return GetInt64(6); }
  void set_Version(int64_t value) noexcept { SetInt64(6, value); }

 protected:
  using ContractStructOf::ContractStructOf;
};

}  // namespace zelqo::contract
