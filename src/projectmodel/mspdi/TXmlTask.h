// TXmlTask: a Task element of a Microsoft Project XML document presented as a task (UID,
// Name, OutlineLevel, Start, Finish, Milestone, PercentComplete, Duration, Priority). What the
// exchange does not carry reads as the empty value and is ignored on writing; the schedule
// status is not available at all. A milestone's Stop is its Start. The parent is found by
// outline level; the children are not known to an element.
//
//   Ref<IXmlTask> t = MakeRef<TXmlTask>(doc, element);
//   t->GetParent();   // the nearest earlier task one level up
//
// Lifetime: holds its document alive; two adapters over one element see the same data.
#pragma once

#include <memory>
#include <vector>

#include <pugixml.hpp>

#include "framework/system/BaseInterface.h"
#include "framework/system/IComparable.h"
#include "data/IDataModel.h"
#include "projectmodel/DependencyInterfaces.h"
#include "projectmodel/IntervalInterfaces.h"
#include "projectmodel/ProjectInterfaces.h"
#include "projectmodel/RequirementInterfaces.h"
#include "projectmodel/TaskInterfaces.h"
#include "projectmodel/mspdi/MspdiDocument.h"
#include "projectmodel/mspdi/XmlInterfaces.h"

namespace zelqo {

class TXmlTask
    : public Implements<TBaseInterfacedObject, IXmlTask, ITask, IInterfaceWithID, IComparable, IXMLDOMNode> {
 public:
  // How the adapter finds its fields: among the element's children at every read, or all of
  // them in one pass at the first read and kept (its own writes look them up again). Kept
  // fields are for a reader that leaves the element unchanged while the adapter lives, as
  // the import without handlers: another adapter that removed a field would leave this one
  // holding a removed node.
  enum class FieldLookUp { EveryRead, OnceKept };
  // A null node creates a new, detached Task element. links: with OnceKept, the pass of the
  // first read also appends the task's PredecessorLink elements to it, once (the import
  // gathers every task's links so, in the walk over its children it makes anyway).
  TXmlTask(std::shared_ptr<MspdiDocument> dom, pugi::xml_node node, FieldLookUp lookUp = FieldLookUp::EveryRead,
           std::vector<pugi::xml_node>* links = nullptr);

  pugi::xml_node get_Node() override { return Node_; }
  int32_t get_OutlineLevel() override;
  void set_OutlineLevel(int32_t value) override;

  CObject get_ID() override;
  void set_ID(const CObject& value) override;
  CDateTime get_ActualStart() override { return CDateTime(); }
  void set_ActualStart(const CDateTime&) override {}
  CDateTime get_ActualStop() override { return CDateTime(); }
  void set_ActualStop(const CDateTime&) override {}
  Constraint get_Constraint() override { return Constraint(); }
  void set_Constraint(Constraint) override {}
  CDateTime get_ConstraintDate() override { return CDateTime(); }
  void set_ConstraintDate(const CDateTime&) override {}
  CString get_Description() override;
  void set_Description(const CString& value) override;
  CTimeSpan get_Duration() override;
  void set_Duration(const CTimeSpan& value) override;
  ScheduleResult get_Flags() override { return ScheduleResult(); }
  void set_Flags(ScheduleResult) override {}
  Ref<IResourceRequirementList> get_ResourceRequirements() override;
  Ref<IScheduledIntervalList> get_ScheduledIntervals() override { return nullptr; }
  void set_ScheduledIntervals(const Ref<IScheduledIntervalList>&) override {}
  // NotImplementedException: a file holds no schedule status.
  StatusCode get_ScheduleStatus() override;
  StatusCode get_Status() override;
  void set_Status(StatusCode) override {}
  Ref<IList> get_Successors() override { return nullptr; }
  TaskType get_TaskType() override { return TaskType(); }
  void set_TaskType(TaskType) override {}
  int32_t get_Progress() override;
  void set_Progress(int32_t value) override;
  Ref<ITaskDependencyList> get_Predecessors() override;
  int32_t get_Priority() override;
  void set_Priority(int32_t value) override;
  Ref<IProject> get_Project() override { return nullptr; }
  Ref<IDataRow> get_Row() override { return nullptr; }
  void set_Row(const Ref<IDataRow>&) override {}
  CObject get_Tag() override { return CObject(); }
  void set_Tag(const CObject&) override {}
  // An empty Start element gives the empty date.
  CDateTime get_Start() override;
  void set_Start(const CDateTime& value) override;
  CDateTime get_Stop() override;
  void set_Stop(const CDateTime& value) override;
  int32_t ChildCount() override { return -1; }
  Ref<ITaskList> GetChildren() override { return nullptr; }
  bool HasChildren() override { return false; }
  // Null at level 1 or less; ImportException "Failed to locate parent for Task '...'." when
  // no earlier task stands one level up.
  Ref<ITask> GetParent() override;

  bool IsMilestone();
  // The UID element as the reads find it; null when absent.
  pugi::xml_node UIDNode() { return FieldNode(UID); }

  bool Equals(const CObject&) override { return false; }
  int32_t CompareTo(const CObject&) override { return 0; }
  CString ToString() override { return get_Description(); }

 private:
  enum Field { UID, Name, OutlineLevel, Start, Finish, Milestone, PercentComplete, Duration, Priority, FieldCount };
  pugi::xml_node FieldNode(Field field);
  // Nothing kept any more: the element's fields are looked up again at the next read.
  void Changed() { FieldsKept_ = false; }

  std::shared_ptr<MspdiDocument> Dom_;
  pugi::xml_node Node_;
  FieldLookUp LookUp_;
  bool FieldsKept_ = false;
  pugi::xml_node Fields_[FieldCount];
  // Where the first pass appends the links; null after it.
  std::vector<pugi::xml_node>* Links_;
};

}  // namespace zelqo
