// The client's records of the online service, which the windows use without seeing the wire
// structs: the user (IUser), a share of a space or project with a user (IShare), a space
// (ISpace), and the enumeration records AccessRight, ObjectType and SpaceType that stand for
// the wire enumerations. The proxy settings record is ProxyConfiguration.h.
//
//   Ref<IUser> user = MakeRef<User>(7, u"Ann", u"Lee", u"ann@example.com", u"AL", u"ACME", true);
//   user->ToString();   // "Ann Lee, ACME"
//
// UpdateInfo is what the merge hands the server-update handler for each update struct, and
// RemoteData() the process-wide reference to the service client (IRemoteData, RemoteData.h),
// set by the program's entry and released at its end.
//
// The records are immutable after construction, except the user's inherited ID. Two users
// with the same ID are equal whatever their names. Thread rules: none.
#pragma once

#include <cstdint>

#include "framework/componentmodel/ListChangedEventArgs.h"
#include "framework/system/CDateTime.h"
#include "projectmodel/TInterfaceWithID.h"
#include "remote/ProxyConfiguration.h"
#include "remote/contract/Enumerations.h"

namespace zelqo {

// Who may read or change a shared object: 0 read, 1 read and write. The same ordinal as the
// wire AccessRight.
struct AccessRight {
  int32_t Value = 0;
  AccessRight(int32_t value) : Value(value) {}
  operator contract::AccessRight() const { return static_cast<contract::AccessRight>(Value); }
};

// What a share or an invitation is for: the ordinals of the wire ObjectType (0 a space, 5 a
// project, …).
struct ObjectType {
  int32_t Value = 0;
  ObjectType(int32_t value) : Value(value) {}
  operator contract::ObjectType() const { return static_cast<contract::ObjectType>(Value); }
};

// The kind of a space: 0 project space, 1 production space.
struct SpaceType {
  int32_t Value = 0;
  SpaceType(int32_t value) : Value(value) {}
  SpaceType(contract::SpaceType value) : Value(value) {}
  friend bool operator==(const SpaceType& a, const SpaceType& b) { return a.Value == b.Value; }
};

class IUser : public virtual IInterfaceWithID {
 public:
  static constexpr GUID IID = Guid("{2705F49E-F431-4B89-A397-5FFF25239A78}");

  virtual CString get_FirstName() = 0;
  virtual CString get_LastName() = 0;
  virtual CString get_Email() = 0;
  virtual CString get_Initials() = 0;
  virtual CString get_Organization() = 0;
  // The user belongs to the current user's space.
  virtual bool get_InsideMySpace() = 0;

 protected:
  ~IUser() = default;
};

class IShare : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{6413254C-254D-4289-9E5A-36E498E71B95}");

  virtual Ref<IUser> get_AccessibleBy() = 0;
  // True for read and write, false for read only.
  virtual bool get_ReadWriteAccess() = 0;

 protected:
  ~IShare() = default;
};

class ISpace : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{F772C714-748D-4364-8D2C-BDB84F83A4B5}");

  virtual int64_t get_ID() = 0;
  virtual CString get_Name() = 0;
  virtual Ref<IUser> get_CreatedBy() = 0;
  virtual CDateTime get_CreatedWhen() = 0;
  // The space the user currently works in, as the service reports it.
  virtual bool get_IsActive() = 0;
  // The current user owns the space.
  virtual bool get_IsOwner() = 0;
  virtual SpaceType get_Kind() = 0;

 protected:
  ~ISpace() = default;
};

// A user of the service; the ID is held as an Int64 CObject.
class User : public Implements<TInterfaceWithID, IUser> {
 public:
  // A user known only by its ID: every text empty.
  explicit User(int64_t id);
  User(int64_t id, const CString& firstName, const CString& lastName, const CString& email, const CString& initials,
       const CString& organization, bool insideMySpace);

  CString get_FirstName() override { return FirstName_; }
  CString get_LastName() override { return LastName_; }
  CString get_Email() override { return Email_; }
  CString get_Initials() override { return Initials_; }
  CString get_Organization() override { return Organization_; }
  bool get_InsideMySpace() override { return InsideMySpace_; }

  // "First Last", or the one name that is set, or else the e-mail address; then ", " and the
  // organization when one is set. Null and empty texts count as not set.
  CString ToString() override;

 private:
  CString FirstName_;
  CString LastName_;
  CString Email_;
  CString Initials_;
  CString Organization_;
  bool InsideMySpace_ = false;
};

// One user's access to a shared space or project. Has no text of its own.
class Share : public Implements<TBaseInterfacedObject, IShare> {
 public:
  Share(const Ref<IUser>& accessibleBy, bool readWriteAccess)
      : AccessibleBy_(accessibleBy), ReadWriteAccess_(readWriteAccess) {}

  Ref<IUser> get_AccessibleBy() override { return AccessibleBy_; }
  bool get_ReadWriteAccess() override { return ReadWriteAccess_; }

 private:
  Ref<IUser> AccessibleBy_;
  bool ReadWriteAccess_;
};

// A space of the service; its text is its name.
class Space : public Implements<TBaseInterfacedObject, ISpace> {
 public:
  // The active flag comes before the owner flag here, unlike the field order.
  Space(int64_t id, const CString& name, const Ref<IUser>& createdBy, const CDateTime& createdWhen, bool isActive,
        bool isOwner, SpaceType kind)
      : ID_(id),
        Name_(name),
        CreatedBy_(createdBy),
        CreatedWhen_(createdWhen),
        IsOwner_(isOwner),
        IsActive_(isActive),
        Kind_(kind) {}

  int64_t get_ID() override { return ID_; }
  CString get_Name() override { return Name_; }
  Ref<IUser> get_CreatedBy() override { return CreatedBy_; }
  CDateTime get_CreatedWhen() override { return CreatedWhen_; }
  bool get_IsActive() override { return IsActive_; }
  bool get_IsOwner() override { return IsOwner_; }
  SpaceType get_Kind() override { return Kind_; }

  CString ToString() override { return Name_; }

 private:
  int64_t ID_;
  CString Name_;
  Ref<IUser> CreatedBy_;
  CDateTime CreatedWhen_;
  bool IsOwner_;
  bool IsActive_;
  SpaceType Kind_;
};

// One update struct as the server-update handler sees it.
struct UpdateInfo {
  // The change the struct stands for.
  ListChangedType State;
  // The struct's ID as Int64.
  CObject ObjectID;
  // The final ID the service gave an inserted object, as Int64.
  CObject NewID;
  bool Failed = false;
};

class IRemoteData;

// The service client; none before the entry sets it and after it is released.
Ref<IRemoteData> RemoteData();
void SetRemoteData(const Ref<IRemoteData>& remoteData);

}  // namespace zelqo
