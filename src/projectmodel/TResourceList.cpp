/*
 * Gives the observable list typed access to its resources, a search by ID, and new or cloned
 * content made through the installed factory.
 */
#include "projectmodel/TResourceList.h"

#include "framework/collections/ICloneable.h"
#include "framework/system/CException.h"
#include "projectmodel/Factory.h"

namespace zelqo {

Ref<IResource> TResourceList::get_Item_resource(int32_t index) {
  return Query<IResource>(get_Item(index).ToInterface());
}

void TResourceList::set_Item_resource(int32_t index, const Ref<IResource>& value) { set_Item(index, CObject(value)); }

Ref<IResource> TResourceList::Lookup(const CObject& id) {
  for (Ref<IEnumerator> e = GetEnumerator(); e->MoveNext();) {
    Ref<IResource> resource = Query<IResource>(e->Current().ToInterface());
    // Items that are no resource are passed over. With a repeated ID the first in list order wins.
    if (resource && resource->get_ID() == id) return resource;
  }
  return nullptr;
}

CObject TResourceList::AddingNew() { return CObject(Factory::Instance()->CreateResource(CObject())); }

CObject TResourceList::Clone() {
  Ref<IResourceList> copy = Factory::Instance()->CreateResourceList();
  for (int32_t i = 0; i < Count(); ++i) {
    Ref<ICloneable> cloneable = Query<ICloneable>(get_Item(i).ToInterface());
    // A null or foreign item ends here too. The partly filled copy is dropped and this list stays
    // as it was.
    if (!cloneable) throw InvalidCastException(CString(u"Interface not supported"));
    copy->Add(cloneable->Clone());
  }
  return CObject(copy);
}

}  // namespace zelqo
