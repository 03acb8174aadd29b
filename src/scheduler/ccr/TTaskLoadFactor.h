// Load factors of tasks on a resource or class: TTaskLoadFactor (a task's load factor and
// the highest load of a step it was seen on, with that step), its list and its dictionary
// by task, and TTaskLoadFactorComparer, which puts the highest peak load first.
//
//   Ref<ITaskLoadFactorList> factors = MakeRef<TTaskLoadFactorList>();
//   factors->Add(CObject(MakeRef<TTaskLoadFactor>(task, resource, 0.5, 1.2, point)));
//   factors->Sort(MakeRef<TTaskLoadFactorComparer>());
//
// The list and dictionary store CObject values holding the interfaces; a typed read of an
// element that is no load factor raises the framework's cast error.
//
// Lifetime: reference-counted; a load factor holds its task, resource or class and point.
// Thread rules: none.
#pragma once

#include "framework/collections/CArrayList.h"
#include "framework/collections/CHashtable.h"
#include "framework/system/IComparer.h"
#include "projectmodel/CCRInterfaces.h"

namespace zelqo {

class TTaskLoadFactor : public Implements<TBaseInterfacedObject, ITaskLoadFactor> {
 public:
  TTaskLoadFactor(const Ref<ITask>& task, const Ref<IBaseInterface>& resourceOrClass, double loadFactor,
                  double peakLoad, const Ref<ICCRPoint>& point);

  // The step of the highest load seen for the task.
  Ref<ICCRPoint> get_Point() override { return Point_; }
  void set_Point(const Ref<ICCRPoint>& value) override { Point_ = value; }
  Ref<IBaseInterface> get_Resource_or_Class() override { return ResourceOrClass_; }
  Ref<ITask> get_Task() override { return Task_; }
  double get_LoadFactor() override { return LoadFactor_; }
  double get_PeakLoad() override { return PeakLoad_; }
  void set_PeakLoad(double value) override { PeakLoad_ = value; }

 private:
  Ref<ICCRPoint> Point_;
  Ref<IBaseInterface> ResourceOrClass_;
  Ref<ITask> Task_;
  double LoadFactor_;
  double PeakLoad_;
};

// Highest PeakLoad first; equal peaks compare 0 (no defined order among them).
class TTaskLoadFactorComparer : public Implements<TBaseInterfacedObject, IComparer> {
 public:
  int32_t Compare(const CObject& x, const CObject& y) override;
};

class TTaskLoadFactorList : public Implements<CArrayList, ITaskLoadFactorList> {
 public:
  Ref<ITaskLoadFactor> get_Item_factor(int32_t index) override;
  void set_Item_factor(int32_t index, const Ref<ITaskLoadFactor>& value) override;
};

// Task (compared by ID) to its load factor.
class TTaskLoadFactorDictionary : public Implements<CHashtable, ITaskLoadFactorDictionary> {
 public:
  using CHashtable::TryGetValue;
  // Null for a missing task.
  Ref<ITaskLoadFactor> get_Item_factor(const Ref<ITask>& key) override;
  // value is null unless the task is there.
  bool TryGetValue(const Ref<ITask>& key, Ref<ITaskLoadFactor>& value) override;
};

}  // namespace zelqo
