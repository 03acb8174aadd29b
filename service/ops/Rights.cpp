/*
 * Works out a user's access from stored membership, ownership and shares, looking an answer up
 * when first asked and keeping it. OnProject builds on OnSpace, which builds on membership and
 * IsOwner.
 */
#include "service/ops/Rights.h"

#include "remote/contract/ZelqoServiceLibrary_Intf.h"

namespace zelqo::service {

Access SpaceAccessOf(ServiceStore& store, int64_t spaceId, int64_t userId) {
  return SessionRights(store, spaceId, userId).OnSpace();
}

bool SessionRights::IsOwner() {
  if (!Owner_) {
    std::optional<StoredSpace> space = Store_.GetSpace(SpaceId_);
    Owner_ = space && space->OwnerId == UserId_;
  }
  return *Owner_;
}

Access SessionRights::OnSpace() {
  if (!Space_) {
    // Membership comes before ownership: a stored owner who is no member gets None.
    if (!Store_.IsMember(SpaceId_, UserId_)) {
      Space_ = Access::None;
    } else if (IsOwner()) {
      Space_ = Access::Write;
    } else {
      std::optional<StoredShare> share = Store_.FindShare(contract::ObjectType_Space, SpaceId_, UserId_);
      Space_ = share && share->ReadWrite ? Access::Write : Access::Read;
    }
  }
  return *Space_;
}

Access SessionRights::OnProject(int64_t projectId) {
  if (auto known = Projects_.find(projectId); known != Projects_.end()) return known->second;
  Access access = OnSpace();
  // A project share replaces the space's answer in both directions, so a read-only one lowers
  // Write to Read.
  if (access != Access::None && !IsOwner()) {
    if (std::optional<StoredShare> share = Store_.FindShare(contract::ObjectType_Project, projectId, UserId_))
      access = share->ReadWrite ? Access::Write : Access::Read;
  }
  Projects_[projectId] = access;
  return access;
}

}  // namespace zelqo::service
