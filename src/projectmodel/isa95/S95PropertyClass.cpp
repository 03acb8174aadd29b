/*
 * Implements the property a resource class declares and the observable list that holds such
 * properties. Setters compare first, store second and raise the change last, so a handler that
 * reads the property back sees the new value. Clones and new elements are made through the factory
 * and are given the resource class read from the uncounted back pointer, so that class must still
 * be alive when they are made.
 */
#include "projectmodel/isa95/S95PropertyClass.h"

#include "projectmodel/Factory.h"
#include "projectmodel/isa95/internal/Isa95Helpers.h"

namespace zelqo {

TS95PropertyClass::TS95PropertyClass(IS95ResourceClass* resourceClass, const CObject& id)
    : Implements(id), ResourceClass_(resourceClass) {}

void TS95PropertyClass::set_Description(const CString& value) {
  if (CString::Equals(Description_, value)) return;
  Description_ = value;
  OnPropertyChanged(CString(u"Description"));
}

void TS95PropertyClass::set_UnitOfMeasure(const Ref<IUnitOfMeasure>& value) {
  // Units are compared with Equals, not by identity: assigning another object that equals the
  // current unit keeps the old object and raises nothing. With no current unit, only a null value
  // counts as unchanged.
  if (UnitOfMeasure_ ? UnitOfMeasure_->Equals(CObject(value)) : !value) return;
  UnitOfMeasure_ = value;
  OnPropertyChanged(CString(u"UnitOfMeasure"));
}

void TS95PropertyClass::set_ValuePickList(const CString& value) {
  if (CString::Equals(ValuePickList_, value)) return;
  ValuePickList_ = value;
  OnPropertyChanged(CString(u"ValuePickList"));
}

CObject TS95PropertyClass::Clone() {
  Ref<IS95PropertyClass> copy = Factory::Instance()->CreateS95PropertyClass(get_ResourceClass(), ID_);
  copy->set_Description(Description_);
  copy->set_UnitOfMeasure(UnitOfMeasure_);
  copy->set_ValuePickList(ValuePickList_);
  return CObject(copy);
}

CString TS95PropertyClass::ToString() {
  return CString::IsNullOrEmpty(Description_) ? TInterfaceWithID::ToString() : Description_;
}

Ref<IS95PropertyClass> TS95PropertyClassList::get_Item_class(int32_t index) {
  return internal::ElementAs<IS95PropertyClass>(get_Item(index));
}

void TS95PropertyClassList::set_Item_class(int32_t index, const Ref<IS95PropertyClass>& value) {
  set_Item(index, CObject(value));
}

Ref<IS95PropertyClass> TS95PropertyClassList::FindByID(const CObject& id) {
  return internal::FindElementByID<IS95PropertyClass>(*this, id);
}

CObject TS95PropertyClassList::AddingNew() {
  return CObject(Factory::Instance()->CreateS95PropertyClass(get_ResourceClass(), CObject()));
}

CObject TS95PropertyClassList::Clone() {
  Ref<IS95PropertyClassList> copy = Factory::Instance()->CreateS95PropertyClassList(get_ResourceClass());
  const int32_t count = Count();
  for (int32_t i = 0; i < count; ++i) {
    // An element that does not offer ICloneable goes in as it is, so both lists then share that
    // object.
    Ref<ICloneable> element = Query<ICloneable>(get_Item(i).ToInterface());
    copy->Add(element ? element->Clone() : get_Item(i));
  }
  return CObject(copy);
}

}  // namespace zelqo
