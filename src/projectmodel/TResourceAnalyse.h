// TResourceAnalyse and TResourceAnalyseDictionary: the engines' working records of which
// tasks need a resource and how much work they ask of it in total.
//
//   Ref<IResourceAnalyse> a;
//   if (!dictionary->TryGetValue(resource, a)) {
//     a = MakeRef<TResourceAnalyse>(resource);
//     dictionary->Add(resource, a);
//   }
//   a->AddTask(task, requirementDuration);
#pragma once

#include "framework/collections/CHashtable.h"
#include "projectmodel/ResourceInterfaces.h"

namespace zelqo {

class TResourceAnalyse : public Implements<TBaseInterfacedObject, IResourceAnalyse> {
 public:
  explicit TResourceAnalyse(const Ref<IResource>& resource);

  Ref<IResource> get_Resource() override { return Resource_; }
  Ref<ITaskList> get_Tasks() override { return Tasks_; }
  CTimeSpan get_TotalDuration() override { return TotalDuration_; }
  void AddTask(const Ref<ITask>& task, const CTimeSpan& duration) override;

 private:
  Ref<IResource> Resource_;
  Ref<ITaskList> Tasks_;
  CTimeSpan TotalDuration_;
};

// Keys are resources (hashed and compared by their IDs), values their analyses.
class TResourceAnalyseDictionary : public Implements<CHashtable, IResourceAnalyseDictionary> {
 public:
  using CHashtable::Add;
  using CHashtable::TryGetValue;
  // Null for a missing resource.
  virtual Ref<IResourceAnalyse> get_Item_analyse(const Ref<IResource>& resource) override;
  // Adds or replaces.
  virtual void set_Item_analyse(const Ref<IResource>& resource, const Ref<IResourceAnalyse>& value) override;
  virtual bool TryGetValue(const Ref<IResource>& resource, Ref<IResourceAnalyse>& value) override;
  // A resource already present raises ArgumentException "Argument_AddingDuplicate__".
  void Add(const Ref<IResource>& resource, const Ref<IResourceAnalyse>& value) override;
};

}  // namespace zelqo
