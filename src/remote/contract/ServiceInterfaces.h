// The operation interfaces of the three services of "ZelqoServiceLibrary" and the event sink
// "ServerUpdateSink". Each operation is one synchronous request; parameters travel in the
// order declared. Arguments stay the caller's; a result and every out value are new objects
// (or null) that the caller owns from then on.
//
//   Ref<ILoginService> login = loginComponent.GetService<ILoginService>();
//   Ref<User> user = login->Login(u"ann@example.com", digest, false);
#pragma once

#include <string>

#include "framework/system/BaseInterface.h"
#include "framework/system/CString.h"
#include "remote/contract/Enumerations.h"

namespace zelqo::contract {

class CalendarArray;
class ObjectCacheProperties;
class Project;
class ProjectArray;
class ResourceArray;
class ResourceClassArray;
class ServerStatus;
class ShareArray;
class SpaceArray;
class UOMArray;
class UpdateableObjectArray;
class User;
class UserArray;

// Service "ZelqoService".
class IZelqoService : public virtual IInterface {
 public:
  static constexpr GUID IID = Guid("{12E9818A-6BCD-4B9F-BCED-905FDE0F939F}");
  virtual Ref<CalendarArray> Calendars() = 0;
  virtual Ref<SpaceArray> Spaces() = 0;
  virtual void SwitchSpace(int64_t SpaceID) = 0;
  virtual Ref<ResourceArray> Resources() = 0;
  virtual Ref<ResourceClassArray> ResourceClasses() = 0;
  // "Imports" receives the objects imported with the project (may be null).
  virtual Ref<contract::Project> Project(int64_t ID, Ref<UpdateableObjectArray>& Imports) = 0;
  virtual void UnloadProject(int64_t ID) = 0;
  virtual Ref<ProjectArray> Projects() = 0;
  virtual Ref<UOMArray> UnitOfMeasure() = 0;
  virtual Ref<UpdateableObjectArray> ApplyUpdates(const Ref<UpdateableObjectArray>& Updates) = 0;
  virtual Ref<User> InviteNewUser(const CString& Email, ObjectType InviteFor, int64_t InvitationID,
                                  AccessRight Rights) = 0;
  virtual bool InviteExistingUser(int64_t ID, ObjectType InviteFor, int64_t InvitationID, AccessRight Rights) = 0;
  virtual Ref<UserArray> Users() = 0;
  virtual Ref<ShareArray> Shares(ObjectType AType, int64_t ID) = 0;
  virtual void RevokeShare(ObjectType AType, int64_t UserID, int64_t ObjectID) = 0;
};

// Service "LoginService". "Password" is the lowercase hexadecimal MD5 digest of the password.
class ILoginService : public virtual IInterface {
 public:
  static constexpr GUID IID = Guid("{C22AFACA-0F16-44F9-B528-99B16B7BFA83}");
  virtual Ref<User> Login(const CString& Username, const CString& Password, bool IsNewAccount) = 0;
  virtual void Logout() = 0;
  // The parameter travels as "_Email".
  virtual bool ForgotPassword(const CString& Email_) = 0;
  virtual CString Hello() = 0;
};

// Service "ServiceManager"; the client never calls it.
class IServiceManager : public virtual IInterface {
 public:
  static constexpr GUID IID = Guid("{FC600B9C-B648-4829-9A92-DDB55799C940}");
  virtual Ref<ServerStatus> Status() = 0;
  virtual void ClearCache() = 0;
  virtual void SetCacheProperties(const Ref<ObjectCacheProperties>& Properties) = 0;
};

// The event sink "ServerUpdateSink". The sink must copy what it keeps of the pushed array.
class IServerUpdateSink : public virtual IInterface {
 public:
  static constexpr GUID IID = Guid("{C42D2E95-9B76-48A3-B22A-CAA1F2AB8A02}");
  virtual void ServerUpdates(const Ref<UpdateableObjectArray>& Updates) = 0;
  virtual void Hello(const std::string& SessionID) = 0;
};

// The names on the wire.
inline constexpr const char* ZelqoServiceName = "ZelqoService";
inline constexpr const char* LoginServiceName = "LoginService";
inline constexpr const char* ServiceManagerName = "ServiceManager";
inline constexpr const char* ServerUpdateSinkName = "ServerUpdateSink";

}  // namespace zelqo::contract
