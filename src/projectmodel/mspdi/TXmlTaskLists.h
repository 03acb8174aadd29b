// A task element's links and assignments presented as the task's dependency and requirement
// lists. The links are the task's PredecessorLink children; the requirements are the
// Assignment elements whose TaskUID is the task's UID, found through the document's index.
// Count and the item by index read the document (every read makes a new dependency or
// requirement through the factory); Add writes a new element. The other list operations
// belong to the plain array list underneath, which stays empty.
//
// Lifetime: each list holds its document and its task alive, and sees elements appended
// after it was made.
#pragma once

#include <memory>

#include <pugixml.hpp>

#include "framework/collections/CArrayList.h"
#include "projectmodel/DependencyInterfaces.h"
#include "projectmodel/RequirementInterfaces.h"
#include "projectmodel/TaskInterfaces.h"
#include "projectmodel/mspdi/MspdiDocument.h"

namespace zelqo {

class TXmlTaskDependencyList : public Implements<CArrayList, ITaskDependencyList> {
 public:
  // task must answer IXmlTask (its element holds the links).
  TXmlTaskDependencyList(std::shared_ptr<MspdiDocument> dom, const Ref<ITask>& task);

  int32_t Count() override;
  CObject get_Item(int32_t index) override;
  void set_Item(int32_t index, const CObject& value) override;
  // ImportException "failes to locate predecessor task: '...'" when the PredecessorUID
  // names no task of the file.
  Ref<ITaskDependency> get_Item_dependency(int32_t index) override;
  // NotImplementedException.
  void set_Item_dependency(int32_t index, const Ref<ITaskDependency>& value) override;
  using CArrayList::Add;
  // Writes a PredecessorLink (PredecessorUID, Type, CrossProject, LinkLag, LagFormat);
  // answers Count.
  int32_t Add(const Ref<ITaskDependency>& dependency) override;
  int32_t Add(const Ref<ITaskDependency>& dependency, bool notify) override;
  // Add of every dependency of the collection.
  void AddRange(const Ref<ICollection>& c) override;
  int32_t BinarySearch(const CObject& value, const Ref<IComparer>& comparer) override {
    return CArrayList::BinarySearch(value, comparer);
  }
  int32_t BinarySearch(int32_t index, int32_t count, const CObject& value, const Ref<IComparer>& comparer) override {
    return CArrayList::BinarySearch(index, count, value, comparer);
  }
  using CArrayList::BinarySearch;
  // NotImplementedException: a link has no identity in the file.
  Ref<ITaskDependency> FindByID(const CObject& id) override;
  Ref<ITaskDependency> FindByPredecessorID(const CObject& predecessorID) override;

 private:
  std::shared_ptr<MspdiDocument> Dom_;
  Ref<ITask> Task_;
  pugi::xml_node TaskNode_;
  MspdiNodeList NodeList_;
};

class TXmlResourceRequirementList : public Implements<CArrayList, IResourceRequirementList> {
 public:
  TXmlResourceRequirementList(std::shared_ptr<MspdiDocument> dom, const Ref<ITask>& task);

  int32_t Count() override;
  CObject get_Item(int32_t index) override;
  void set_Item(int32_t index, const CObject& value) override;
  // Null for an assignment without a resource (ResourceUID -65535).
  Ref<IResourceRequirement> get_Item_requirement(int32_t index) override;
  // NotImplementedException.
  void set_Item_requirement(int32_t index, const Ref<IResourceRequirement>& value) override;
  // Writes an Assignment (UID, TaskUID, ResourceUID, Units) for a requirement that has a
  // resource, nothing for one without; answers Count. ArgumentOutOfRangeException when value
  // holds no requirement.
  int32_t Add(const CObject& value) override;
  void AddRange(const Ref<ICollection>& c) override;
  // NotImplementedException.
  Ref<IResourceRequirement> Lookup(const CObject& resourceID) override;

 private:
  const std::vector<pugi::xml_node>& Requirements();

  std::shared_ptr<MspdiDocument> Dom_;
  Ref<ITask> Task_;
  bool HasKey_ = false;
  int64_t TaskKey_ = 0;
};

}  // namespace zelqo
