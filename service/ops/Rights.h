// What a session's user may do in a space and its projects, read from the store at the time
// of the call, so that a share changed or revoked a moment ago counts at once.
//
//   SessionRights rights(store, session.SpaceId, session.UserId);
//   if (rights.OnProject(projectId) != Access::Write) ...   // refuse the change
//
// The space's owner writes everything in it. Any other member reads it and writes it when
// its share of the space is read-write; a project shared with the member on terms of its own
// (read-only or read-write) is read or written on those terms instead. A user who is no
// member of the space has no access to it or to its projects.
//
// Answers are kept for the object's life: make one per call (or per update batch).
#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include "service/store/ServiceStore.h"

namespace zelqo::service {

enum class Access { None, Read, Write };

class SessionRights {
 public:
  SessionRights(ServiceStore& store, int64_t spaceId, int64_t userId)
      : Store_(store), SpaceId_(spaceId), UserId_(userId) {}

  Access OnSpace();
  // Of a project of the space; the caller has made sure the project lies in it.
  Access OnProject(int64_t projectId);
  bool IsOwner();

 private:
  ServiceStore& Store_;
  int64_t SpaceId_;
  int64_t UserId_;
  std::optional<Access> Space_;
  std::optional<bool> Owner_;
  std::map<int64_t, Access> Projects_;
};

// The access to another space than the session's, for invitations that name one.
Access SpaceAccessOf(ServiceStore& store, int64_t spaceId, int64_t userId);

}  // namespace zelqo::service
