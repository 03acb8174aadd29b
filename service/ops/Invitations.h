// Invitations by mail, claimed by whoever reads the address's mail: InviteNewUser leaves a
// mail in the outbox with a one-time link on the service's own HTTP port
// ("http://127.0.0.1:<port>/confirm/<token>"); the invited user gets the access only when
// the link is opened, once, within a week. Until then an account made for the address has
// its own space only.
//
//   SendInvitation(store, invitee, inviterId, grant, baseUrl, CDateTime::UtcNow().Ticks());
//   ...
//   if (ClaimInvitation(store, tokenFromTheLink, CDateTime::UtcNow().Ticks())) ...   // GET /confirm/<token>
//
// The token is 32 random bytes in hexadecimal; the store keeps only its SHA-256, so the
// database alone opens no invitation. The time is the framework's clock.
#pragma once

#include <cstdint>
#include <string>

#include "service/store/ServiceStore.h"

namespace zelqo::service {

// A share an invitation gives: of a space (membership included) or of a project.
struct InvitationGrant {
  int64_t ObjectType = 0;
  int64_t ObjectId = 0;
  bool ReadWrite = false;
};

// How long a link stays valid.
inline constexpr int64_t kInvitationValidDays = 7;

// Records the invitation and writes its mail; runs inside the caller's store transaction.
void SendInvitation(ServiceStore& store, const StoredUser& invitee, int64_t inviterId, const InvitationGrant& grant,
                    const std::string& baseUrl, int64_t nowTicks);

// Gives the user the share; an existing share is never lowered (lowering is revoking, the
// owner's business). True when the user had no share of the object before.
bool ApplyGrant(ServiceStore& store, int64_t userId, const InvitationGrant& grant);

// Opens the link: true when the token names an unused, unexpired invitation whose inviter
// may still write what it names; the grant is then applied and the link is used up.
bool ClaimInvitation(ServiceStore& store, const std::string& token, int64_t nowTicks);

}  // namespace zelqo::service
