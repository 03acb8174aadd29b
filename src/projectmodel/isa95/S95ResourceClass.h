// TS95ResourceClass and TS95ResourceClassList: a kind of resource ("lathe", "welder") with
// the property classes its resources carry values for, and the lists of classes that the
// application and every resource hold.
//
//   Ref<IS95ResourceClass> lathe = Factory::Instance()->CreateS95ResourceClass(id);
//   lathe->get_PropertyClasses()->Add(CObject(lengthClass));   // raises nested "PropertyClass"
//
// Classes are equal, and order, by ID. A resource's class list holds the application's
// class objects themselves, not copies. The class list forwards the property changes of its
// classes (as Replace); back references to owners are not counted.
//
// Lifetime: reference-counted. Thread rules: none.
#pragma once

#include "framework/collections/ICloneable.h"
#include "framework/componentmodel/ObservableCollectionEx.h"
#include "framework/system/IComparable.h"
#include "projectmodel/IAddingNew.h"
#include "projectmodel/S95Interfaces.h"
#include "projectmodel/TInterfaceWithID.h"
#include "projectmodel/isa95/internal/Isa95Helpers.h"

namespace zelqo {

class TS95ResourceClass : public Implements<TInterfaceWithID, ICloneable, IComparable, IS95ResourceClass> {
 public:
  explicit TS95ResourceClass(const CObject& id);

  CString get_Description() override { return Description_; }
  void set_Description(const CString& value) override;
  ScheduleAcrossShifts get_ScheduleAcrossShifts() override { return ScheduleAcrossShifts_; }
  void set_ScheduleAcrossShifts(ScheduleAcrossShifts value) override;
  Ref<IS95PropertyClassList> get_PropertyClasses() override { return PropertyClasses_; }

  // True for a resource class with an equal ID; a null value equals a class whose ID is
  // null. A value that holds no interface is the framework's cast error.
  bool Equals(const CObject& other) override;
  using TInterfaceWithID::Equals;
  // By ID; ArgumentException "Value" for a null value or one that is no resource class.
  int32_t CompareTo(const CObject& other) override;
  // The description, or the ID's text when the description is empty.
  CString ToString() override;
  // The factory's class of the same ID with the same description, rule for shifts and a
  // clone of each property class (which still name this class as theirs).
  CObject Clone() override;

 protected:
  void SetPropertyClasses(const Ref<IS95PropertyClassList>& value);

 private:
  void PropertyClassesChanged(TObject* sender, NotifyCollectionChangedEventArgs* e);

  CString Description_;
  ScheduleAcrossShifts ScheduleAcrossShifts_;
  Ref<IS95PropertyClassList> PropertyClasses_;
  internal::CollectionSubscription PropertyClassesSubscription_;
};

class TS95ResourceClassList : public Implements<ObservableCollectionEx, IAddingNew, IS95ResourceClassList> {
 public:
  // owner (the application or a resource) is not counted.
  explicit TS95ResourceClassList(IBaseInterface* owner) : Owner_(owner) {}

  Ref<IS95ResourceClass> get_Item_class(int32_t index) override;
  void set_Item_class(int32_t index, const Ref<IS95ResourceClass>& value) override;
  Ref<IBaseInterface> get_Owner() override { return Ref<IBaseInterface>::Retain(Owner_); }
  Ref<IS95ResourceClass> FindByID(const CObject& id) override;
  // A new class with a null ID, not added.
  CObject AddingNew() override;
  // The factory's list of the same owner holding a clone of every class.
  CObject Clone() override;

 private:
  IBaseInterface* Owner_;  // not counted
};

}  // namespace zelqo
