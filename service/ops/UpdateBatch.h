// "ApplyUpdates" on the service's side: one batch of update structs applied to the store in
// one transaction, answered struct by struct, with what the other sessions are to receive.
//
//   AppliedBatch batch = ApplyUpdateBatch(store, refusals, session, client, updates);
//   // batch.Answer: one struct per input, same class and order; batch.Pushed: for the others
//
// Inserts get a new ID and version 1; a change or deletion must carry the stored version (or
// be the same client's resend, see UpdateLedger, written in the batch's transaction), else it
// comes back Failed. A negative ID in a reference field is replaced by the ID an earlier struct of the batch was given; one
// that no earlier struct defined fails the struct. A client's temporary ID names one object:
// an insert under one it used for another kind fails. Every object must lie in the session's
// space and may refer to no object of another space; a change needs write access to what it
// changes (service/ops/Rights.h). Deleting a project or a task removes what hangs on it.
// Every refusal is recorded with its reason in refusals.
#pragma once

#include <vector>

#include "remote/contract/ZelqoServiceLibrary_Intf.h"
#include "service/core/Sessions.h"
#include "service/ops/RefusalLog.h"
#include "service/ops/UpdateLedger.h"
#include "service/store/ServiceStore.h"

namespace zelqo::service {

struct AppliedBatch {
  Ref<contract::UpdateableObjectArray> Answer;
  // The applied objects as others see them: full data, final IDs, the stored version, State
  // Modified or Deleted.
  std::vector<Ref<contract::UpdateableObject>> Pushed;
};

AppliedBatch ApplyUpdateBatch(ServiceStore& store, RefusalLog& refusals, const Session& session,
                              const TROClientID& client, const Ref<contract::UpdateableObjectArray>& updates);

// Sends the pushed objects as one "ServerUpdates" event to every other session of the space;
// tasks, dependencies and requirements only to sessions that have their project open.
void PushAppliedUpdates(Sessions& sessions, const TROClientID& sender, int64_t spaceId,
                        const std::vector<Ref<contract::UpdateableObject>>& pushed);

}  // namespace zelqo::service
