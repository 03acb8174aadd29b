/*
 * Stores the value a resource has for a property class and looks values up by that class. Lookup
 * goes from the list element to its property class and on to that class's ID, so two distinct
 * property class objects with equal IDs find the same value.
 */
#include "projectmodel/isa95/S95PropertyValue.h"

#include "projectmodel/Factory.h"
#include "projectmodel/isa95/internal/Isa95Helpers.h"

namespace zelqo {

TS95PropertyValue::TS95PropertyValue(const CObject& id, const Ref<IS95PropertyClass>& propertyClass)
    : Implements(id), PropertyClass_(propertyClass) {}

void TS95PropertyValue::set_Value(const CObject& value) {
  if (Value_ == value) return;
  Value_ = value;
  OnPropertyChanged(CString(u"Value"));
}

CObject TS95PropertyValue::Clone() {
  // Made directly instead of through the factory; the property class is shared with the copy, not
  // cloned.
  Ref<TS95PropertyValue> copy = MakeRef<TS95PropertyValue>(ID_, PropertyClass_);
  copy->set_Value(Value_);
  return CObject(Ref<IS95PropertyValue>(copy));
}

CString TS95PropertyValue::ToString() {
  return CString::Format(CString(u"{0}={1}"), PropertyClass_ ? CObject(PropertyClass_->ToString()) : CObject(),
                         Value_);
}

Ref<IS95PropertyValue> TS95PropertyValueList::get_Item_value(int32_t index) {
  return internal::ElementAs<IS95PropertyValue>(get_Item(index));
}

void TS95PropertyValueList::set_Item_value(int32_t index, const Ref<IS95PropertyValue>& value) {
  set_Item(index, CObject(value));
}

Ref<IS95PropertyValue> TS95PropertyValueList::FindByPropertyClass(const Ref<IS95PropertyClass>& propertyClass) {
  // A null argument finds nothing, not even a value without a property class, since the test below
  // needs both classes. With class IDs 5, 7, 7 and 7 wanted, the element at index 1 is returned.
  const CObject wanted = propertyClass ? propertyClass->get_ID() : CObject();
  const int32_t count = Count();
  for (int32_t i = 0; i < count; ++i) {
    Ref<IS95PropertyValue> value = Query<IS95PropertyValue>(get_Item(i).ToInterface());
    if (!value) continue;
    Ref<IS95PropertyClass> own = value->get_PropertyClass();
    if (own && propertyClass && own->get_ID() == wanted) return value;
  }
  return nullptr;
}

CObject TS95PropertyValueList::AddingNew() {
  return CObject(Factory::Instance()->CreateS95PropertyValue(CObject(), nullptr));
}

}  // namespace zelqo
