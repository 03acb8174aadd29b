/*
 * Answers interface queries on behalf of the class and resource it holds, and builds its text from
 * whichever is present.
 */
#include "projectmodel/isa95/ResourceClassSelection.h"

namespace zelqo {

Ref<IInterface> TResourceClassSelection::QueryInterface(const GUID& iid) {
  // Forwarded to the held object, so the caller receives that object's answer and not this
  // wrapper.
  if (ResourceClass_ && iid == IS95ResourceClass::IID) return ResourceClass_->QueryInterface(iid);
  if (Resource_ && iid == IResource::IID) return Resource_->QueryInterface(iid);
  return TBaseInterfacedObject::QueryInterface(iid);
}

CString TResourceClassSelection::ToString() {
  // The pair is tested first, because either single test below would also accept it.
  if (ResourceClass_ && Resource_)
    return CString::Format(CString(u"{0} [{1}]"), CObject(ResourceClass_), CObject(Resource_));
  if (ResourceClass_) return CString::Format(CString(u"{0}"), CObject(ResourceClass_));
  if (Resource_) return CString::Format(CString(u"{0}"), CObject(Resource_));
  return CString::Empty();
}

}  // namespace zelqo
