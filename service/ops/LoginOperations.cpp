// "LoginService": Login, Logout, ForgotPassword and Hello. The digest a login carries is
// compared with the stored salted hash and never kept, logged or recorded.
#include <algorithm>

#include "framework/system/CDateTime.h"
#include "remote/contract/MessageValues.h"
#include "service/ops/Operations.h"
#include "service/ops/Records.h"

namespace zelqo::service {

namespace {

using namespace contract;

// What a client sends as a password: the lowercase hexadecimal MD5 digest.
bool IsWellFormedDigest(const std::string& digest) {
  return digest.size() == 32 &&
         std::all_of(digest.begin(), digest.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// The session starts in the user's last active space, else the first one the user is in.
void BindSession(CallContext& call, const StoredUser& user) {
  ServiceStore& store = call.State.Store;
  int64_t spaceId = user.LastSpaceId;
  if (spaceId == 0 || !store.IsMember(spaceId, user.Id)) {
    const auto spaces = store.SpacesOf(user.Id);
    spaceId = spaces.empty() ? 0 : spaces.front().Id;
  }
  store.SetLastSpace(user.Id, spaceId);
  call.State.SessionTable.Bind(call.Client, Session{user.Id, spaceId, {}}, CDateTime::UtcNow().Ticks());
}

// A new account: the user, the password hash and an owned, active project space.
StoredUser CreateAccount(CallContext& call, const std::string& email, const std::string& digest,
                         std::optional<StoredUser> invited) {
  ServiceStore& store = call.State.Store;
  StoredUser user = invited ? *invited : StoredUser{0, "", "", email, "", "", 0, false};
  const PasswordHash hash = HashPassword(digest);
  store.Transaction([&] {
    if (!invited) user.Id = store.AddUser(user);
    store.SetPassword(user.Id, hash);
    StoredSpace space{0, "My projects", SpaceType_ProjectSpace, user.Id, CDateTime::Now().Ticks(), user.Id};
    space.Id = store.AddSpace(space);
    store.AddMember(space.Id, user.Id);
    store.AddShare(ObjectType_Space, space.Id, user.Id, true);
    store.SetLastSpace(user.Id, space.Id);
    user.LastSpaceId = space.Id;
  });
  return user;
}

Ref<User> Login(CallContext& call) {
  const std::string email = Utf8(ReadWideStringValue(call.Request, "Username"));
  const std::string digest = Utf8(ReadWideStringValue(call.Request, "Password"));
  const bool isNewAccount = ReadBoolean(call.Request, "IsNewAccount");
  call.Request.CheckEnd();
  ServiceStore& store = call.State.Store;
  LoginThrottle& throttle = call.State.Throttle;
  const int64_t now = CDateTime::UtcNow().Ticks();
  if (!throttle.Allows(email, now)) return nullptr;
  std::optional<StoredUser> user = store.FindUserByEmail(email);
  std::optional<PasswordHash> hash = user ? store.GetPassword(user->Id) : std::nullopt;
  if (hash) {
    if (!VerifyPassword(digest, *hash)) {
      throttle.Failed(email, now);
      return nullptr;
    }
  } else if (!isNewAccount) {
    // An unknown address, or one invited but never signed up: as slow and as counted as a
    // wrong password, so that answers tell nobody which addresses have an account.
    VerifyWithoutAccount(digest);
    throttle.Failed(email, now);
    return nullptr;
  } else {
    if (!IsWellFormedDigest(digest) || !LooksLikeEmail(email)) return nullptr;
    user = CreateAccount(call, email, digest, user);
  }
  throttle.Succeeded(email);
  BindSession(call, *user);
  return UserStruct(*store.GetUser(user->Id), true);
}

bool ForgotPassword(CallContext& call) {
  const std::string email = Utf8(ReadWideStringValue(call.Request, "_Email"));
  call.Request.CheckEnd();
  ServiceStore& store = call.State.Store;
  std::optional<StoredUser> user = store.FindUserByEmail(email);
  if (!user || !store.GetPassword(user->Id)) return false;
  store.AddMail({0, user->Email, "Resetting your password",
                 "Someone asked to reset the password of your account. If it was you, follow the link in this "
                 "mail to choose a new password; otherwise ignore it."});
  return true;
}

}  // namespace

void RunLoginService(CallContext& call) {
  const std::string& operation = call.Request.MessageName();
  if (operation == "Login") {
    WriteStructOf(call.Answer, "Result", Login(call));
  } else if (operation == "Logout") {
    call.Request.CheckEnd();
    call.State.SessionTable.Drop(call.Client);
  } else if (operation == "ForgotPassword") {
    WriteBoolean(call.Answer, "Result", ForgotPassword(call));
  } else if (operation == "Hello") {
    call.Request.CheckEnd();
    call.Answer.WriteWideString("Result", CString(u"Hello from zelqo-service"));
  } else {
    RefuseUnknown(call);
  }
}

}  // namespace zelqo::service
