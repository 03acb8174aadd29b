/*
 * Implements the resource class, which owns a list of property classes, and the list that holds
 * resource classes. Identity rests on the ID alone: equality and ordering ignore the description,
 * the shift setting and the property classes. Changes in the property class list are passed on as
 * changes of the resource class, so its observers need not subscribe to the list themselves.
 */
#include "projectmodel/isa95/S95ResourceClass.h"

#include "projectmodel/Factory.h"

namespace zelqo {

TS95ResourceClass::TS95ResourceClass(const CObject& id)
    : Implements(id), ScheduleAcrossShifts_(ScheduleAcrossShifts::Deny) {
  SetPropertyClasses(Factory::Instance()->CreateS95PropertyClassList(Ref<IS95ResourceClass>::Retain(this)));
}

void TS95ResourceClass::set_Description(const CString& value) {
  if (CString::Equals(Description_, value)) return;
  Description_ = value;
  OnPropertyChanged(CString(u"Description"));
}

void TS95ResourceClass::set_ScheduleAcrossShifts(ScheduleAcrossShifts value) {
  if (ScheduleAcrossShifts_ == value) return;
  ScheduleAcrossShifts_ = value;
  OnPropertyChanged(CString(u"ScheduleAcrossShifts"));
}

// Replaces the list and moves the subscription with it, so that the changes reported come from the
// list now held.
void TS95ResourceClass::SetPropertyClasses(const Ref<IS95PropertyClassList>& value) {
  PropertyClasses_ = value;
  PropertyClassesSubscription_.MoveTo(
      value.get(), NotifyCollectionChangedEventHandlerProc::Of<&TS95ResourceClass::PropertyClassesChanged>(this));
}

void TS95ResourceClass::PropertyClassesChanged(TObject* sender, NotifyCollectionChangedEventArgs* e) {
  OnPropertyChanged(CString(u"PropertyClass"), sender, e);
}

bool TS95ResourceClass::Equals(const CObject& other) {
  Ref<IBaseInterface> intf = other.ToInterface();
  // An argument that yields no interface equals this class only while its own ID is null.
  // Otherwise two separate objects with ID 7 are equal even if their descriptions differ.
  if (!intf) return ID_.IsNull();
  Ref<IS95ResourceClass> cls = Query<IS95ResourceClass>(intf);
  return cls && ID_ == cls->get_ID();
}

int32_t TS95ResourceClass::CompareTo(const CObject& other) {
  // The kind is tested before the conversion, so a null or plain value ends in the exception
  // below. Equals is more lenient and answers such a null with true or false.
  Ref<IS95ResourceClass> cls =
      other.GetKind() == System_Interface ? Query<IS95ResourceClass>(other.ToInterface()) : nullptr;
  if (!cls) throw ArgumentException(CString(u"Value"));
  return CObject::CompareTo(ID_, cls->get_ID());
}

CString TS95ResourceClass::ToString() {
  return CString::IsNullOrEmpty(Description_) ? TInterfaceWithID::ToString() : Description_;
}

CObject TS95ResourceClass::Clone() {
  Ref<IS95ResourceClass> copy = Factory::Instance()->CreateS95ResourceClass(ID_);
  copy->set_Description(Description_);
  copy->set_ScheduleAcrossShifts(ScheduleAcrossShifts_);
  Ref<IS95PropertyClassList> target = copy->get_PropertyClasses();
  // A null list counts as empty, so the copy then gets no property classes added.
  const int32_t count = PropertyClasses_ ? PropertyClasses_->Count() : 0;
  for (int32_t i = 0; i < count; ++i) {
    Ref<ICloneable> propertyClass = Query<ICloneable>(PropertyClasses_->get_Item(i).ToInterface());
    target->Add(propertyClass ? propertyClass->Clone() : PropertyClasses_->get_Item(i));
  }
  return CObject(copy);
}

Ref<IS95ResourceClass> TS95ResourceClassList::get_Item_class(int32_t index) {
  return internal::ElementAs<IS95ResourceClass>(get_Item(index));
}

void TS95ResourceClassList::set_Item_class(int32_t index, const Ref<IS95ResourceClass>& value) {
  set_Item(index, CObject(value));
}

Ref<IS95ResourceClass> TS95ResourceClassList::FindByID(const CObject& id) {
  return internal::FindElementByID<IS95ResourceClass>(*this, id);
}

CObject TS95ResourceClassList::AddingNew() { return CObject(Factory::Instance()->CreateS95ResourceClass(CObject())); }

CObject TS95ResourceClassList::Clone() {
  Ref<IS95ResourceClassList> copy = Factory::Instance()->CreateS95ResourceClassList(get_Owner());
  const int32_t count = Count();
  for (int32_t i = 0; i < count; ++i) {
    Ref<ICloneable> element = Query<ICloneable>(get_Item(i).ToInterface());
    // Clones the classes themselves, unlike TS95Resource::Clone, which puts the same class objects
    // into its copy. Edits to a cloned class therefore do not reach the resources that use the
    // original.
    copy->Add(element ? element->Clone() : get_Item(i));
  }
  return CObject(copy);
}

}  // namespace zelqo
