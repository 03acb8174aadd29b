/*
 * Turns each service operation into a call of TROProxy::Call with three things: the operation's
 * name on the wire, a callback that writes the parameters and a callback that reads the reply. The
 * read callback stores what it finds in a local variable of the method, which is returned once
 * Call is done. The proxies add no state and handle no errors themselves, so an exception from
 * Call or from a callback goes straight to the caller and no half-read result is returned. Names,
 * value types and the order of writes and reads form the contract with the service.
 */
#include "remote/contract/ServiceProxies.h"

#include "remote/contract/MessageValues.h"
#include "remote/contract/ZelqoServiceLibrary_Intf.h"
#include "remote/contract/remoting/TROBinMessage.h"

namespace zelqo::contract {

namespace {
// Fills the place of the write callback for operations without parameters. It captures nothing, so
// one object serves all the proxies; NoOuts does the same for operations without a reply value.
auto NoIns = [](TROBinMessage&) {};
auto NoOuts = [](TROBinMessage&) {};

}  // namespace

// --- ZelqoService ---

Ref<IInterface> TZelqoService_Proxy::Create() { return Ref<IInterface>(MakeRef<TZelqoService_Proxy>()); }

// The pattern of the operations that only fetch something: the callback captures the local result
// by reference. That is valid because the request is synchronous, so the callback has run before
// the method returns. It must not be kept for later use.
Ref<CalendarArray> TZelqoService_Proxy::Calendars() {
  Ref<CalendarArray> result;
  Call("Calendars", NoIns, [&](TROBinMessage& m) { result = ReadArrayAs<CalendarArray>(m, "Result"); });
  return result;
}

Ref<SpaceArray> TZelqoService_Proxy::Spaces() {
  Ref<SpaceArray> result;
  Call("Spaces", NoIns, [&](TROBinMessage& m) { result = ReadArrayAs<SpaceArray>(m, "Result"); });
  return result;
}

// With NoOuts nothing is read from the reply, so a plain return is the only sign of success the
// caller gets.
void TZelqoService_Proxy::SwitchSpace(int64_t SpaceID) {
  Call("SwitchSpace", [&](TROBinMessage& m) { m.WriteInt64("SpaceID", SpaceID); }, NoOuts);
}

Ref<ResourceArray> TZelqoService_Proxy::Resources() {
  Ref<ResourceArray> result;
  Call("Resources", NoIns, [&](TROBinMessage& m) { result = ReadArrayAs<ResourceArray>(m, "Result"); });
  return result;
}

Ref<ResourceClassArray> TZelqoService_Proxy::ResourceClasses() {
  Ref<ResourceClassArray> result;
  Call("ResourceClasses", NoIns, [&](TROBinMessage& m) { result = ReadArrayAs<ResourceClassArray>(m, "Result"); });
  return result;
}

Ref<contract::Project> TZelqoService_Proxy::Project(int64_t ID, Ref<UpdateableObjectArray>& Imports) {
  Ref<contract::Project> result;
  // Collected in a local first and moved to the caller's variable after Call has returned. If the
  // request or the reading fails, the caller's Imports keeps its old value.
  Ref<UpdateableObjectArray> imports;
  Call(
      "Project", [&](TROBinMessage& m) { m.WriteInt64("ID", ID); },
      [&](TROBinMessage& m) {
        // The type is qualified because inside this method the plain name Project means the method
        // itself.
        result = ReadStructAs<contract::Project>(m, "Result");
        // Read after the result whatever the result holds.
        imports = ReadArrayAs<UpdateableObjectArray>(m, "Imports");
      });
  Imports = std::move(imports);
  return result;
}

void TZelqoService_Proxy::UnloadProject(int64_t ID) {
  Call("UnloadProject", [&](TROBinMessage& m) { m.WriteInt64("ID", ID); }, NoOuts);
}

Ref<ProjectArray> TZelqoService_Proxy::Projects() {
  Ref<ProjectArray> result;
  Call("Projects", NoIns, [&](TROBinMessage& m) { result = ReadArrayAs<ProjectArray>(m, "Result"); });
  return result;
}

Ref<UOMArray> TZelqoService_Proxy::UnitOfMeasure() {
  Ref<UOMArray> result;
  Call("UnitOfMeasure", NoIns, [&](TROBinMessage& m) { result = ReadArrayAs<UOMArray>(m, "Result"); });
  return result;
}

// Both directions use the same array class under different names: "Updates" goes out, "Result"
// comes back as a separate array, and the caller's array is not replaced by it.
Ref<UpdateableObjectArray> TZelqoService_Proxy::ApplyUpdates(const Ref<UpdateableObjectArray>& Updates) {
  Ref<UpdateableObjectArray> result;
  Call(
      "ApplyUpdates", [&](TROBinMessage& m) { WriteArrayOf(m, "Updates", Updates); },
      [&](TROBinMessage& m) { result = ReadArrayAs<UpdateableObjectArray>(m, "Result"); });
  return result;
}

Ref<User> TZelqoService_Proxy::InviteNewUser(const CString& Email, ObjectType InviteFor, int64_t InvitationID,
                                             AccessRight Rights) {
  Ref<User> result;
  Call(
      "InviteNewUser",
      [&](TROBinMessage& m) {
        // The writes follow the order of the declaration. Enumerations go through WriteEnum
        // together with their type description, not as bare integers.
        m.WriteWideString("Email", Email);
        WriteEnum(m, "InviteFor", ObjectTypeType, InviteFor);
        m.WriteInt64("InvitationID", InvitationID);
        WriteEnum(m, "Rights", AccessRightType, Rights);
      },
      [&](TROBinMessage& m) { result = ReadStructAs<User>(m, "Result"); });
  return result;
}

bool TZelqoService_Proxy::InviteExistingUser(int64_t ID, ObjectType InviteFor, int64_t InvitationID,
                                             AccessRight Rights) {
  // The false is just a defined starting value; the answer is whatever the reply holds. A failed
  // request raises and is not reported as false.
  bool result = false;
  Call(
      "InviteExistingUser",
      [&](TROBinMessage& m) {
        m.WriteInt64("ID", ID);
        WriteEnum(m, "InviteFor", ObjectTypeType, InviteFor);
        m.WriteInt64("InvitationID", InvitationID);
        WriteEnum(m, "Rights", AccessRightType, Rights);
      },
      [&](TROBinMessage& m) { result = ReadBoolean(m, "Result"); });
  return result;
}

Ref<UserArray> TZelqoService_Proxy::Users() {
  Ref<UserArray> result;
  Call("Users", NoIns, [&](TROBinMessage& m) { result = ReadArrayAs<UserArray>(m, "Result"); });
  return result;
}

Ref<ShareArray> TZelqoService_Proxy::Shares(ObjectType AType, int64_t ID) {
  Ref<ShareArray> result;
  Call(
      "Shares",
      [&](TROBinMessage& m) {
        WriteEnum(m, "AType", ObjectTypeType, AType);
        m.WriteInt64("ID", ID);
      },
      [&](TROBinMessage& m) { result = ReadArrayAs<ShareArray>(m, "Result"); });
  return result;
}

void TZelqoService_Proxy::RevokeShare(ObjectType AType, int64_t UserID, int64_t ObjectID) {
  Call(
      "RevokeShare",
      [&](TROBinMessage& m) {
        WriteEnum(m, "AType", ObjectTypeType, AType);
        // Both IDs are 64-bit integers, so the compiler would not notice if they were swapped; the
        // user comes before the object.
        m.WriteInt64("UserID", UserID);
        m.WriteInt64("ObjectID", ObjectID);
      },
      NoOuts);
}

// --- LoginService ---

Ref<IInterface> TLoginService_Proxy::Create() { return Ref<IInterface>(MakeRef<TLoginService_Proxy>()); }

// The password is sent exactly as passed in. Nothing is hashed here, so the caller has to supply
// the digest that ILoginService asks for.
Ref<User> TLoginService_Proxy::Login(const CString& Username, const CString& Password, bool IsNewAccount) {
  Ref<User> result;
  Call(
      "Login",
      [&](TROBinMessage& m) {
        m.WriteWideString("Username", Username);
        m.WriteWideString("Password", Password);
        WriteBoolean(m, "IsNewAccount", IsNewAccount);
      },
      [&](TROBinMessage& m) { result = ReadStructAs<User>(m, "Result"); });
  return result;
}

void TLoginService_Proxy::Logout() { Call("Logout", NoIns, NoOuts); }

bool TLoginService_Proxy::ForgotPassword(const CString& Email_) {
  bool result = false;
  Call(
      "ForgotPassword", [&](TROBinMessage& m) { m.WriteWideString("_Email", Email_); },
      [&](TROBinMessage& m) { result = ReadBoolean(m, "Result"); });
  return result;
}

CString TLoginService_Proxy::Hello() {
  CString result;
  Call("Hello", NoIns, [&](TROBinMessage& m) { result = ReadWideStringValue(m, "Result"); });
  return result;
}

// --- ServiceManager ---

Ref<IInterface> TServiceManager_Proxy::Create() { return Ref<IInterface>(MakeRef<TServiceManager_Proxy>()); }

Ref<ServerStatus> TServiceManager_Proxy::Status() {
  Ref<ServerStatus> result;
  Call("Status", NoIns, [&](TROBinMessage& m) { result = ReadStructAs<ServerStatus>(m, "Result"); });
  return result;
}

void TServiceManager_Proxy::ClearCache() { Call("ClearCache", NoIns, NoOuts); }

// The only operation here that sends a struct, hence WriteStructOf where ApplyUpdates uses
// WriteArrayOf.
void TServiceManager_Proxy::SetCacheProperties(const Ref<ObjectCacheProperties>& Properties) {
  Call("SetCacheProperties", [&](TROBinMessage& m) { WriteStructOf(m, "Properties", Properties); }, NoOuts);
}

}  // namespace zelqo::contract
