/*
 * Answers interface queries from the host's reference, the object itself and then its controllers,
 * all held as uncounted pointers.
 */
#include "framework/componentmodel/TRemoteQueryControllerSupport.h"

#include <algorithm>

#include "framework/system/Exception.h"

namespace zelqo {

Ref<IInterface> TRemoteQueryControllerSupport::QueryInterface(const GUID& iid) {
  // Without a reference, even this id goes on to the object and its controllers.
  if (InterfaceComponentReference_ && iid == IInterfaceComponentReference::IID)
    return Ref<IInterface>::Retain(InterfaceComponentReference_);
  if (Ref<IInterface> own = Implements::QueryInterface(iid)) return own;
  for (IInterface* controller : QueryControllers_)
    if (Ref<IInterface> answer = controller->QueryInterface(iid)) return answer;
  return nullptr;
}

void TRemoteQueryControllerSupport::AddQueryController(IInterface* controller) {
  QueryControllers_.push_back(controller);
}

void TRemoteQueryControllerSupport::RemoveQueryController(IInterface* controller) {
  // Matches by pointer value, so callers must pass the same interface pointer they added.
  auto it = std::find(QueryControllers_.begin(), QueryControllers_.end(), controller);
  if (it == QueryControllers_.end()) throw EAssertionFailed(__FILE__, __LINE__, "QueryController could not be found");
  QueryControllers_.erase(it);
}

}  // namespace zelqo
