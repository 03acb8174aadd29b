/*
 * Carries an invitation from mail to share. SendInvitation makes a random token, stores its hash
 * with the grant and mails the token itself; ClaimInvitation hashes the token from the link, finds
 * the record by that hash, checks the inviter's rights again and hands over to ApplyGrant. Both
 * sides must hash the same hexadecimal text, not the raw bytes, or no link would match.
 */
#include "service/ops/Invitations.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include "framework/system/CTimeSpan.h"
#include "remote/contract/ZelqoServiceLibrary_Intf.h"
#include "service/ops/Rights.h"

namespace zelqo::service {

namespace {

constexpr size_t kTokenBytes = 32;

std::string Hex(const uint8_t* bytes, size_t size) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  for (size_t i = 0; i < size; ++i) {
    // High half first: the byte 0xA7 becomes "a7".
    text += kDigits[bytes[i] >> 4];
    text += kDigits[bytes[i] & 0xF];
  }
  return text;
}

std::vector<uint8_t> TokenHash(const std::string& token) {
  // Sized for the largest digest OpenSSL knows, then cut to the length actually written.
  std::vector<uint8_t> hash(EVP_MAX_MD_SIZE);
  unsigned int size = 0;
  if (EVP_Digest(token.data(), token.size(), hash.data(), &size, EVP_sha256(), nullptr) != 1)
    throw Exception(CString(u"Could not hash an invitation token"));
  hash.resize(size);
  return hash;
}

// The inviter may still give what the invitation names (a share revoked or lowered since,
// or a project deleted, makes the link worthless).
bool InviterMayGrant(ServiceStore& store, int64_t inviterId, const InvitationGrant& grant) {
  // Other object types are all looked up as projects below.
  if (grant.ObjectType == contract::ObjectType_Space)
    return SpaceAccessOf(store, grant.ObjectId, inviterId) == Access::Write;
  std::optional<StoredObject> project = store.GetObject("Project", grant.ObjectId);
  // A deleted project yields no object, so the answer is false before its space is read.
  return project && SessionRights(store, project->SpaceId, inviterId).OnProject(grant.ObjectId) == Access::Write;
}

}  // namespace

void SendInvitation(ServiceStore& store, const StoredUser& invitee, int64_t inviterId, const InvitationGrant& grant,
                    const std::string& baseUrl, int64_t nowTicks) {
  uint8_t random[kTokenBytes];
  if (RAND_bytes(random, static_cast<int>(kTokenBytes)) != 1)
    throw Exception(CString(u"Could not make an invitation token"));
  const std::string token = Hex(random, kTokenBytes);
  // Seven days at 10,000,000 ticks a second: nowTicks + 6,048,000,000,000.
  const int64_t expires = nowTicks + CTimeSpan::Create(static_cast<int32_t>(kInvitationValidDays), 0, 0, 0).Ticks();
  store.AddInvitation({TokenHash(token), invitee.Id, inviterId, grant.ObjectType, grant.ObjectId, grant.ReadWrite,
                       expires});
  store.AddMail({0, invitee.Email, "You are invited to Zelqo",
                 "You were invited to work with others on their projects. To accept, open this link (it works "
                 "once, for " + std::to_string(kInvitationValidDays) + " days):\r\n\r\n" + baseUrl + "/confirm/" +
                     token + "\r\n\r\nWithout an account yet, sign up with this address as well."});
}

bool ApplyGrant(ServiceStore& store, int64_t userId, const InvitationGrant& grant) {
  // Read before AddShare, since both the kept write access and the result depend on the earlier
  // state.
  std::optional<StoredShare> existing = store.FindShare(grant.ObjectType, grant.ObjectId, userId);
  if (grant.ObjectType == contract::ObjectType_Space) store.AddMember(grant.ObjectId, userId);
  // A read-only grant to someone who already writes gives false || true, so write access stays.
  store.AddShare(grant.ObjectType, grant.ObjectId, userId, grant.ReadWrite || (existing && existing->ReadWrite));
  return !existing;
}

bool ClaimInvitation(ServiceStore& store, const std::string& token, int64_t nowTicks) {
  // 32 bytes make 64 characters; other lengths are refused without touching the store.
  if (token.size() != 2 * kTokenBytes) return false;
  bool claimed = false;
  // Claiming and granting share one transaction. A return inside leaves only the lambda, with
  // claimed still false.
  store.Transaction([&] {
    std::optional<StoredInvitation> invitation = store.ClaimInvitation(TokenHash(token), nowTicks);
    if (!invitation) return;
    const InvitationGrant grant{invitation->ObjectType, invitation->ObjectId, invitation->ReadWrite};
    // Used up also when the inviter lost the right meanwhile: the link never works later.
    if (!InviterMayGrant(store, invitation->InviterId, grant)) return;
    ApplyGrant(store, invitation->UserId, grant);
    claimed = true;
  });
  return claimed;
}

}  // namespace zelqo::service
