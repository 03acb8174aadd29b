// The merge of update structs (the answer of "ApplyUpdates", a loaded project's imports, the
// service's pushes) into the local model through an IServerUpdateHandler.
//
//   MergeServerUpdates(*handler, answer);   // answer: a list of CObject holding structs
//
// Each struct is dispatched by its class: the handler's find gives the local object (none:
// the struct is passed over), the struct's reader applies it under the version rule, and the
// handler's updated callback places it. Structs of other classes (users, spaces) are
// skipped. BeginServerUpdates opens the merge and EndServerUpdates closes it exactly once,
// also when a reader raises; the callback of that struct is still made, the exception passes
// on and the structs after it stay unapplied. GUI thread.
#pragma once

#include "framework/collections/IList.h"
#include "remote/ServerUpdateHandler.h"

namespace zelqo {

void MergeServerUpdates(IServerUpdateHandler& handler, const Ref<IList>& updates);

}  // namespace zelqo
