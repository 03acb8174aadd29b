// TUnitOfMeasure and TUnitOfMeasureList: the units in which property classes state their
// values ("kg", "mm", "text"), and the application's list of them.
//
//   Ref<IUnitOfMeasure> kg = Factory::Instance()->CreateUnitOfMeasure(CObject(int64_t{-1}));
//   kg->set_Description(CString(u"kg"));   // raises "Description"
//
// Units play no part in comparing property values: values are compared as stored.
//
// Lifetime: reference-counted; property classes hold their unit. Thread rules: none.
#pragma once

#include "framework/collections/ICloneable.h"
#include "framework/componentmodel/ObservableCollection.h"
#include "framework/componentmodel/TEditableObjectSupport.h"
#include "projectmodel/IAddingNew.h"
#include "projectmodel/S95Interfaces.h"
#include "projectmodel/TInterfaceWithID.h"

namespace zelqo {

class TUnitOfMeasure : public Implements<TInterfaceWithID, ICloneable, IUnitOfMeasure> {
 public:
  explicit TUnitOfMeasure(const CObject& id);

  Type get_DataType() override { return DataType_; }
  void set_DataType(const Type& value) override;
  CString get_Description() override { return Description_; }
  void set_Description(const CString& value) override;

  // A new editing support over this unit at every request: the editor's snapshot of
  // DataType and Description.
  Ref<IEditableObject> get_EditableObject();
  Ref<IInterface> QueryInterface(const GUID& iid) override;

  // The factory's unit with the same ID, DataType and Description.
  CObject Clone() override;
  CString ToString() override { return Description_; }

 protected:
  Type DataType_;
  CString Description_;
};

class TUnitOfMeasureList : public Implements<ObservableCollection, IAddingNew, IUnitOfMeasureList> {
 public:
  TUnitOfMeasureList() = default;

  Ref<IUnitOfMeasure> get_Item_unit(int32_t index) override;
  void set_Item_unit(int32_t index, const Ref<IUnitOfMeasure>& value) override;
  Ref<IUnitOfMeasure> FindByID(const CObject& id) override;
  // A new unit with a null ID, not added.
  CObject AddingNew() override;
};

}  // namespace zelqo
