/*
 * Stores a unit's data type and description, raising a change only when a value differs, and
 * offers editing through a separate support object. The list gives typed access to its units and
 * finds them by ID.
 */
#include "projectmodel/isa95/UnitOfMeasure.h"

#include "projectmodel/Factory.h"
#include "projectmodel/isa95/internal/Isa95Helpers.h"

namespace zelqo {

// A new unit is of string type until told otherwise.
TUnitOfMeasure::TUnitOfMeasure(const CObject& id) : Implements(id), DataType_(System_String) {}

void TUnitOfMeasure::set_DataType(const Type& value) {
  if (DataType_ == value) return;
  DataType_ = value;
  OnPropertyChanged(CString(u"DataType"));
}

void TUnitOfMeasure::set_Description(const CString& value) {
  if (CString::Equals(Description_, value)) return;
  Description_ = value;
  OnPropertyChanged(CString(u"Description"));
}

Ref<IEditableObject> TUnitOfMeasure::get_EditableObject() {
  return MakeRef<TEditableObjectSupport>(CObject::FromObject(this));
}

Ref<IInterface> TUnitOfMeasure::QueryInterface(const GUID& iid) {
  // Answered by a new object at each query, so an editor should keep one reference from the start
  // of an edit to its end.
  if (iid == IEditableObject::IID) return get_EditableObject();
  return Implements::QueryInterface(iid);
}

CObject TUnitOfMeasure::Clone() {
  Ref<IUnitOfMeasure> copy = Factory::Instance()->CreateUnitOfMeasure(ID_);
  copy->set_DataType(DataType_);
  copy->set_Description(Description_);
  return CObject(copy);
}

Ref<IUnitOfMeasure> TUnitOfMeasureList::get_Item_unit(int32_t index) {
  return internal::ElementAs<IUnitOfMeasure>(get_Item(index));
}

void TUnitOfMeasureList::set_Item_unit(int32_t index, const Ref<IUnitOfMeasure>& value) { set_Item(index, CObject(value)); }

Ref<IUnitOfMeasure> TUnitOfMeasureList::FindByID(const CObject& id) {
  return internal::FindElementByID<IUnitOfMeasure>(*this, id);
}

CObject TUnitOfMeasureList::AddingNew() { return CObject(Factory::Instance()->CreateUnitOfMeasure(CObject())); }

}  // namespace zelqo
