// The service-administration structs (ServerStatus, ObjectCacheProperties) and the two
// structs no operation passes (ClientView, SessionState).
#pragma once

#include "remote/contract/ContractStruct.h"
#include "remote/contract/Enumerations.h"

namespace zelqo::contract {

class Int64Array;
class ObjectCacheProperties;

class ServerStatus : public ContractStructOf<ServerStatus> {
 public:
  static const StructClass& StaticClass();

  // Each accessor names its field's index in declaration order.
  int32_t get_ActiveSessions() const noexcept { return static_cast<int32_t>(GetInt64(0)); }
  void set_ActiveSessions(int32_t value) noexcept { SetInt64(0, value); }
  int64_t get_RequestsHandled() const noexcept { return GetInt64(1); }
  void set_RequestsHandled(int64_t value) noexcept { SetInt64(1, value); }
  Ref<ObjectCacheProperties> get_Cache();
  void set_Cache(const Ref<ObjectCacheProperties>& value);
};

class ObjectCacheProperties : public ContractStructOf<ObjectCacheProperties> {
 public:
  static const StructClass& StaticClass();

  // Each accessor names its field's index in declaration order.
  int64_t get_Size() const noexcept { return GetInt64(0); }
  void set_Size(int64_t value) noexcept { SetInt64(0, value); }
  int32_t get_HitPercentage() const noexcept { return static_cast<int32_t>(GetInt64(1)); }
  void set_HitPercentage(int32_t value) noexcept { SetInt64(1, value); }
  int64_t get_MaxSize() const noexcept { return GetInt64(2); }
  void set_MaxSize(int64_t value) noexcept { SetInt64(2, value); }
};

// Declared and registered; no operation passes it.
class ClientView : public ContractStructOf<ClientView> {
 public:
  static const StructClass& StaticClass();

  // Each accessor names its field's index in declaration order.
  int64_t get_SpaceID() const noexcept { return GetInt64(0); }
  void set_SpaceID(int64_t value) noexcept { SetInt64(0, value); }
  Ref<Int64Array> get_Projects();
  void set_Projects(const Ref<Int64Array>& value);
};

// Declared and registered; no operation passes it.
class SessionState : public ContractStructOf<SessionState> {
 public:
  static const StructClass& StaticClass();

  // Each accessor names its field's index in declaration order.
  int64_t get_DefaultSpace() const noexcept { return GetInt64(0); }
  void set_DefaultSpace(int64_t value) noexcept { SetInt64(0, value); }
  bool get_OK() const noexcept { return GetInt64(1) != 0; }
  void set_OK(bool value) noexcept { SetInt64(1, value ? 1 : 0); }
};

}  // namespace zelqo::contract
