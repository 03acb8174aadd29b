/*
 * Reduces object and interface values to the object behind them, and compares property items by
 * target alone, so the items for two different properties of one object count as equal.
 */
#include "grid/properties/PropertyItem.h"

namespace zelqo {

TObject* ObjectBehind(const CObject& value) {
  if (value.IsNull()) return nullptr;
  if (value.GetKind() == System_Object) return value.ToObject();
  if (value.GetKind() == System_Interface) {
    Ref<IBaseInterface> intf = value.ToInterface();
    return intf ? intf->GetObject() : nullptr;
  }
  return nullptr;
}

bool TPropertyItem::Equals(const CObject& other) {
  if (other.IsNull()) return false;
  Ref<IPropertyItem> item = other.GetKind() == System_Interface ? Query<IPropertyItem>(other.ToInterface()) : nullptr;
  if (!item) return false;
  return CObject::Equals(Target_, item->get_Target());
}

}  // namespace zelqo
