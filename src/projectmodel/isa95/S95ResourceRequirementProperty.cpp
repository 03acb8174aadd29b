/*
 * Compares a required value with a resource's value, and keeps the conditions a requirement lists.
 * Each condition carries an operator beside its property class and value; the list finds
 * conditions by their own ID or by that of their property class, scanning from the front.
 */
#include "projectmodel/isa95/S95ResourceRequirementProperty.h"

#include "projectmodel/Factory.h"
#include "projectmodel/isa95/internal/Isa95Helpers.h"

namespace zelqo {

// With 10 required and 8 on the resource, rc is positive, so Greater and GreaterOrEqual hold while
// Equal and both smaller forms fail.
bool PropertyConditionHolds(PropertyOperator op, const CObject& required, const CObject& resourceValue) {
  const int32_t rc = CObject::CompareTo(required, resourceValue);
  switch (op.Value) {
    case PropertyOperator::Equal:
      return rc == 0;
    case PropertyOperator::Greater:
      return rc > 0;
    case PropertyOperator::Smaller:
      return rc < 0;
    case PropertyOperator::GreaterOrEqual:
      return rc >= 0;
    default:  // SmallerOrEqual, and any number outside the enumeration
      return rc <= 0;
  }
}

void TS95ResourceRequirementProperty::set_PropertyOperator(PropertyOperator value) {
  if (PropertyOperator_ == value) return;
  PropertyOperator_ = value;
  OnPropertyChanged(CString(u"PropertyOperator"));
}

// The copy refers to the same property class object; no clone of the class is made.
CObject TS95ResourceRequirementProperty::Clone() {
  Ref<TS95ResourceRequirementProperty> copy = MakeRef<TS95ResourceRequirementProperty>(ID_, PropertyClass_);
  copy->set_Value(Value_);
  copy->set_PropertyOperator(PropertyOperator_);
  return CObject(Ref<IS95ResourceRequirementProperty>(copy));
}

Ref<IS95ResourceRequirementProperty> TS95ResourceRequirementPropertyList::get_Item_property(int32_t index) {
  return internal::ElementAs<IS95ResourceRequirementProperty>(get_Item(index));
}

void TS95ResourceRequirementPropertyList::set_Item_property(int32_t index,
                                                            const Ref<IS95ResourceRequirementProperty>& value) {
  set_Item(index, CObject(value));
}

Ref<IS95ResourceRequirementProperty> TS95ResourceRequirementPropertyList::FindByPropertyClass(
    const Ref<IS95PropertyClass>& propertyClass) {
  if (!propertyClass) return nullptr;
  const CObject wanted = propertyClass->get_ID();
  const int32_t count = Count();
  for (int32_t i = 0; i < count; ++i) {
    Ref<IS95ResourceRequirementProperty> p = Query<IS95ResourceRequirementProperty>(get_Item(i).ToInterface());
    if (!p) continue;
    Ref<IS95PropertyClass> own = p->get_PropertyClass();
    // Classes match by ID, not by object, and the first match wins. A condition without a class is
    // passed over, even when the wanted ID is null.
    if (own && own->get_ID() == wanted) return p;
  }
  return nullptr;
}

Ref<IS95ResourceRequirementProperty> TS95ResourceRequirementPropertyList::FindByID(const CObject& id) {
  return internal::FindElementByID<IS95ResourceRequirementProperty>(*this, id);
}

CObject TS95ResourceRequirementPropertyList::AddingNew() {
  return CObject(Factory::Instance()->CreateS95ResourceRequirementProperty(CObject(), nullptr));
}

}  // namespace zelqo
