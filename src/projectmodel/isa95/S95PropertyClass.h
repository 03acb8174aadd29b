// TS95PropertyClass and TS95PropertyClassList: a property that a resource class declares for
// its resources ("length" in mm, "colour" from a pick list), and the class's list of them.
//
// A property class points back at its resource class without counting it, so a class and
// its property classes keep no cycle alive: once the class is released, its property
// classes must not be asked for their ResourceClass.
//
// Lifetime: reference-counted. Thread rules: none.
#pragma once

#include "framework/collections/ICloneable.h"
#include "framework/componentmodel/ObservableCollection.h"
#include "projectmodel/IAddingNew.h"
#include "projectmodel/S95Interfaces.h"
#include "projectmodel/TInterfaceWithID.h"

namespace zelqo {

class TS95PropertyClass : public Implements<TInterfaceWithID, ICloneable, IS95PropertyClass> {
 public:
  // resourceClass is not counted.
  TS95PropertyClass(IS95ResourceClass* resourceClass, const CObject& id);

  CString get_Description() override { return Description_; }
  void set_Description(const CString& value) override;
  Ref<IUnitOfMeasure> get_UnitOfMeasure() override { return UnitOfMeasure_; }
  void set_UnitOfMeasure(const Ref<IUnitOfMeasure>& value) override;
  Ref<IS95ResourceClass> get_ResourceClass() override { return Ref<IS95ResourceClass>::Retain(ResourceClass_); }
  CString get_ValuePickList() override { return ValuePickList_; }
  void set_ValuePickList(const CString& value) override;

  // The factory's property class of the same resource class and ID, with the same
  // description, unit (the same object) and pick list.
  CObject Clone() override;
  // The description, or the ID's text when the description is empty.
  CString ToString() override;

 protected:
  CString Description_;
  IS95ResourceClass* ResourceClass_;  // not counted
  Ref<IUnitOfMeasure> UnitOfMeasure_;
  CString ValuePickList_;
};

class TS95PropertyClassList : public Implements<ObservableCollection, IAddingNew, IS95PropertyClassList> {
 public:
  // resourceClass (the owner) is not counted.
  explicit TS95PropertyClassList(IS95ResourceClass* resourceClass) : ResourceClass_(resourceClass) {}

  Ref<IS95PropertyClass> get_Item_class(int32_t index) override;
  void set_Item_class(int32_t index, const Ref<IS95PropertyClass>& value) override;
  Ref<IS95ResourceClass> get_ResourceClass() override { return Ref<IS95ResourceClass>::Retain(ResourceClass_); }
  Ref<IS95PropertyClass> FindByID(const CObject& id) override;
  // A new property class of this list's resource class with a null ID, not added.
  CObject AddingNew() override;
  // The factory's list of the same resource class holding a clone of every element.
  CObject Clone() override;

 private:
  IS95ResourceClass* ResourceClass_;  // not counted
};

}  // namespace zelqo
