// The online-record structs of the service contract: User, Space and Share. They are the
// wire form; the client's own records of the same names are in remote/DataAccess.h.
#pragma once

#include "remote/contract/ContractStruct.h"
#include "remote/contract/Enumerations.h"
#include "remote/contract/UpdateableObject.h"

namespace zelqo::contract {

class DateTime64;
class User;

class User : public ContractStructOf<User, UpdateableObject> {
 public:
  static const StructClass& StaticClass();

  // Each accessor names its field's index in declaration order, after the parent's seven.
  const CString& get_FirstName() const noexcept { return GetText(7); }
  void set_FirstName(const CString& value) { SetText(7, value); }
  const CString& get_LastName() const noexcept { return GetText(8); }
  void set_LastName(const CString& value) { SetText(8, value); }
  const CString& get_Email() const noexcept { return GetText(9); }
  void set_Email(const CString& value) { SetText(9, value); }
  const CString& get_Initials() const noexcept { return GetText(10); }
  void set_Initials(const CString& value) { SetText(10, value); }
  const CString& get_Organization() const noexcept { return GetText(11); }
  void set_Organization(const CString& value) { SetText(11, value); }
  bool get_InsideMySpace() const noexcept { return GetInt64(12) != 0; }
  void set_InsideMySpace(bool value) noexcept { SetInt64(12, value ? 1 : 0); }
};

class Space : public ContractStructOf<Space, UpdateableObject> {
 public:
  static const StructClass& StaticClass();

  // Each accessor names its field's index in declaration order, after the parent's seven.
  const CString& get_Name() const noexcept { return GetText(7); }
  void set_Name(const CString& value) { SetText(7, value); }
  Ref<User> get_CreatedBy();
  void set_CreatedBy(const Ref<User>& value);
  Ref<DateTime64> get_CreatedWhen();
  void set_CreatedWhen(const Ref<DateTime64>& value);
  bool get_IsOwner() const noexcept { return GetInt64(10) != 0; }
  void set_IsOwner(bool value) noexcept { SetInt64(10, value ? 1 : 0); }
  bool get_IsActive() const noexcept { return GetInt64(11) != 0; }
  void set_IsActive(bool value) noexcept { SetInt64(11, value ? 1 : 0); }
  SpaceType get_Kind() const noexcept { return static_cast<SpaceType>(GetInt64(12)); }
  void set_Kind(SpaceType value) noexcept { SetInt64(12, value); }
};

// One user's access to a shared object; no identity or version of its own.
class Share : public ContractStructOf<Share> {
 public:
  static const StructClass& StaticClass();

  // Each accessor names its field's index in declaration order.
  Ref<User> get_AccessibleBy();
  void set_AccessibleBy(const Ref<User>& value);
  bool get_ReadWriteAccess() const noexcept { return GetInt64(1) != 0; }
  void set_ReadWriteAccess(bool value) noexcept { SetInt64(1, value ? 1 : 0); }
};

}  // namespace zelqo::contract
