// The load of a resource or class at one profile step (TCCRValue), a list of such loads
// (TCCRValueList) and TCCRValue_ListSorter, which puts the highest load factor first.
//
//   Ref<ICCRValueList> values = MakeRef<TCCRValueList>();
//   values->Add(CObject(MakeRef<TCCRValue>(resource, point, 1.25)));
//   values->Sort(MakeRef<TCCRValue_ListSorter>());
//
// The list stores CObject values holding the interfaces; a typed read of an element that is
// no CCR value raises the framework's cast error.
//
// Lifetime: reference-counted; a value holds its resource or class and its point. Thread
// rules: none.
#pragma once

#include "framework/collections/CArrayList.h"
#include "framework/system/IComparer.h"
#include "projectmodel/CCRInterfaces.h"

namespace zelqo {

class TCCRValue : public Implements<TBaseInterfacedObject, ICCRValue> {
 public:
  TCCRValue(const Ref<IBaseInterface>& resourceOrClass, const Ref<ICCRPoint>& point, double loadFactor);

  Ref<ICCRPoint> get_Point() override { return Point_; }
  Ref<IBaseInterface> get_Resource_or_Class() override { return ResourceOrClass_; }
  double get_LoadFactor() override { return LoadFactor_; }

 private:
  Ref<ICCRPoint> Point_;
  Ref<IBaseInterface> ResourceOrClass_;
  double LoadFactor_;
};

class TCCRValueList : public Implements<CArrayList, ICCRValueList> {
 public:
  using CArrayList::Sort;
  Ref<ICCRValue> get_Item_value(int32_t index) override;
  void set_Item_value(int32_t index, const Ref<ICCRValue>& value) override;
  void Sort(const Ref<IComparer>& comparer) override { CArrayList::Sort(comparer); }
};

// Highest LoadFactor first; equal factors compare 0.
class TCCRValue_ListSorter : public Implements<TBaseInterfacedObject, IComparer> {
 public:
  int32_t Compare(const CObject& x, const CObject& y) override;
};

}  // namespace zelqo
