// The proxies of the three services: each operation becomes one request message through
// TROProxy::Call. Registered by interface GUID with the type registry, so a TRORemoteService
// creates them (RegisterZelqoServiceLibrary).
#pragma once

#include "remote/contract/ServiceInterfaces.h"
#include "remote/contract/remoting/TROProxy.h"

namespace zelqo::contract {

// Joins the request handling of TROProxy with the typed operations of IZelqoService. Like the
// other two proxies it declares no fields, so anything that lasts from one call to the next is
// held by the base class.
class TZelqoService_Proxy : public Implements<TROProxy, IZelqoService> {
 public:
  // The service name is handed over once, here, so the methods give Call just the name of the
  // operation.
  TZelqoService_Proxy() : Implements(ZelqoServiceName) {}
  // Answers the bare IInterface, which lets the three Create functions share one signature; the
  // service interface is reached by a query on it.
  static Ref<IInterface> Create();

  Ref<CalendarArray> Calendars() override;
  Ref<SpaceArray> Spaces() override;
  void SwitchSpace(int64_t SpaceID) override;
  Ref<ResourceArray> Resources() override;
  Ref<ResourceClassArray> ResourceClasses() override;
  // The qualified return type is needed because the plain name Project means this method inside
  // the class.
  Ref<contract::Project> Project(int64_t ID, Ref<UpdateableObjectArray>& Imports) override;
  void UnloadProject(int64_t ID) override;
  Ref<ProjectArray> Projects() override;
  Ref<UOMArray> UnitOfMeasure() override;
  Ref<UpdateableObjectArray> ApplyUpdates(const Ref<UpdateableObjectArray>& Updates) override;
  Ref<User> InviteNewUser(const CString& Email, ObjectType InviteFor, int64_t InvitationID,
                          AccessRight Rights) override;
  bool InviteExistingUser(int64_t ID, ObjectType InviteFor, int64_t InvitationID, AccessRight Rights) override;
  Ref<UserArray> Users() override;
  Ref<ShareArray> Shares(ObjectType AType, int64_t ID) override;
  void RevokeShare(ObjectType AType, int64_t UserID, int64_t ObjectID) override;
};

// Remembers nothing of a login: the User that Login reads goes to the caller, and Logout takes no
// argument to say who is leaving.
class TLoginService_Proxy : public Implements<TROProxy, ILoginService> {
 public:
  TLoginService_Proxy() : Implements(LoginServiceName) {}
  static Ref<IInterface> Create();

  Ref<User> Login(const CString& Username, const CString& Password, bool IsNewAccount) override;
  void Logout() override;
  bool ForgotPassword(const CString& Email_) override;
  CString Hello() override;
};

class TServiceManager_Proxy : public Implements<TROProxy, IServiceManager> {
 public:
  TServiceManager_Proxy() : Implements(ServiceManagerName) {}
  static Ref<IInterface> Create();

  Ref<ServerStatus> Status() override;
  void ClearCache() override;
  void SetCacheProperties(const Ref<ObjectCacheProperties>& Properties) override;
};

}  // namespace zelqo::contract
