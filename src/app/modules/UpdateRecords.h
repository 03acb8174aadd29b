// The change records of a project data module: one per recorded change, kept in the module's
// change cache in the order the changes happened and turned into service updates by SaveData.
// Each record holds a snapshot or the object it names, the modification ID of its change and
// whether a save has already dealt with it.
//
//   Ref<TaskUpdate> r = MakeRef<TaskUpdate>(module.NextModificationID(), snapshotRow, ListChangedType::ItemChanged);
//   cache->Add(CObject(Ref<IDataUpdate>(r)));
//
// Records of one class are the same change target when their keys (Key()) are equal; the
// project record has no key and is compared by identity only.
#pragma once

#include <cstdint>
#include <utility>

#include "data/IDataModel.h"
#include "framework/componentmodel/ListChangedEventArgs.h"
#include "framework/system/BaseInterface.h"
#include "framework/system/CObject.h"
#include "projectmodel/DependencyInterfaces.h"
#include "projectmodel/ProjectData.h"
#include "projectmodel/RequirementInterfaces.h"
#include "projectmodel/S95Interfaces.h"

namespace zelqo {

class IDataUpdate : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{0A29EFED-A413-4215-A8A2-739EAE0F5D61}");

  virtual ListChangedType get_ChangedType() = 0;
  virtual bool get_IsHandled() = 0;
  virtual void set_IsHandled(bool value) = 0;
  virtual int32_t get_UpdateID() = 0;

 protected:
  ~IDataUpdate() = default;
};

class IProjectUpdate : public virtual IDataUpdate {
 public:
  static constexpr GUID IID = Guid("{A4363E4B-0535-4050-A9E5-171F7A333904}");
  virtual const ProjectData& get_ProjectData() = 0;

 protected:
  ~IProjectUpdate() = default;
};

class ITaskUpdate : public virtual IDataUpdate {
 public:
  static constexpr GUID IID = Guid("{847B65B2-2D24-4EC1-8F0A-9B7739A6AD38}");
  virtual Ref<IDataRow> get_DataRow() = 0;

 protected:
  ~ITaskUpdate() = default;
};

class ITaskDependencyUpdate : public virtual IDataUpdate {
 public:
  static constexpr GUID IID = Guid("{309F3BB2-FC44-414F-A93B-5D5298D10274}");
  virtual Ref<ITaskDependency> get_TaskDependency() = 0;

 protected:
  ~ITaskDependencyUpdate() = default;
};

class IResourceRequirementUpdate : public virtual IDataUpdate {
 public:
  static constexpr GUID IID = Guid("{82B45FA5-00E8-43A8-B60D-C429A3B5A47F}");
  virtual Ref<IResourceRequirement> get_ResourceRequirement() = 0;

 protected:
  ~IResourceRequirementUpdate() = default;
};

class IResourceRequirementPropertyUpdate : public virtual IDataUpdate {
 public:
  static constexpr GUID IID = Guid("{91A997D2-427A-4AD2-B09D-68FE0F291AB3}");
  virtual Ref<IResourceRequirement> get_ResourceRequirement() = 0;
  virtual Ref<IS95ResourceRequirementProperty> get_ResourceRequirementProperty() = 0;

 protected:
  ~IResourceRequirementPropertyUpdate() = default;
};

// The record classes SaveData knows, for its index of records by class and key.
enum class UpdateKind { Project, Task, Dependency, Requirement, RequirementProperty };

class DataUpdate : public Implements<TBaseInterfacedObject, IDataUpdate> {
 public:
  DataUpdate(int32_t updateID, ListChangedType changedType) : UpdateID_(updateID), ChangedType_(changedType) {}

  ListChangedType get_ChangedType() override { return ChangedType_; }
  bool get_IsHandled() override { return IsHandled_; }
  void set_IsHandled(bool value) override { IsHandled_ = value; }
  int32_t get_UpdateID() override { return UpdateID_; }

  virtual UpdateKind Kind() const = 0;
  // The ID of the object the record is about; null for the project record.
  virtual CObject Key() = 0;
  // Same class and an equal key; identity for keyless records.
  bool Equals(const CObject& other) override;

 private:
  int32_t UpdateID_;
  ListChangedType ChangedType_;
  bool IsHandled_ = false;
};

class ProjectUpdate : public Implements<DataUpdate, IProjectUpdate> {
 public:
  ProjectUpdate(int32_t updateID, const ProjectData& data, ListChangedType changedType)
      : Implements(updateID, changedType), ProjectData_(data) {}
  const ProjectData& get_ProjectData() override { return ProjectData_; }
  UpdateKind Kind() const override { return UpdateKind::Project; }
  CObject Key() override { return CObject(); }

 private:
  ProjectData ProjectData_;
};

class TaskUpdate : public Implements<DataUpdate, ITaskUpdate> {
 public:
  TaskUpdate(int32_t updateID, const Ref<IDataRow>& row, ListChangedType changedType)
      : Implements(updateID, changedType), DataRow_(row) {}
  Ref<IDataRow> get_DataRow() override { return DataRow_; }
  UpdateKind Kind() const override { return UpdateKind::Task; }
  // The ID of the task that is the row's data.
  CObject Key() override;
  Ref<ITask> Task();

 private:
  Ref<IDataRow> DataRow_;
};

class TaskDependencyUpdate : public Implements<DataUpdate, ITaskDependencyUpdate> {
 public:
  TaskDependencyUpdate(int32_t updateID, const Ref<ITaskDependency>& dependency, ListChangedType changedType)
      : Implements(updateID, changedType), TaskDependency_(dependency) {}
  Ref<ITaskDependency> get_TaskDependency() override { return TaskDependency_; }
  UpdateKind Kind() const override { return UpdateKind::Dependency; }
  CObject Key() override { return TaskDependency_->get_ID(); }

 private:
  Ref<ITaskDependency> TaskDependency_;
};

class ResourceRequirementUpdate : public Implements<DataUpdate, IResourceRequirementUpdate> {
 public:
  ResourceRequirementUpdate(int32_t updateID, const Ref<IResourceRequirement>& requirement,
                            ListChangedType changedType)
      : Implements(updateID, changedType), ResourceRequirement_(requirement) {}
  Ref<IResourceRequirement> get_ResourceRequirement() override { return ResourceRequirement_; }
  UpdateKind Kind() const override { return UpdateKind::Requirement; }
  CObject Key() override { return ResourceRequirement_->get_ID(); }

 private:
  Ref<IResourceRequirement> ResourceRequirement_;
};

class ResourceRequirementPropertyUpdate : public Implements<DataUpdate, IResourceRequirementPropertyUpdate> {
 public:
  ResourceRequirementPropertyUpdate(const Ref<IResourceRequirement>& requirement, int32_t updateID,
                                    ListChangedType changedType,
                                    const Ref<IS95ResourceRequirementProperty>& property)
      : Implements(updateID, changedType), ResourceRequirement_(requirement), Property_(property) {}
  Ref<IResourceRequirement> get_ResourceRequirement() override { return ResourceRequirement_; }
  Ref<IS95ResourceRequirementProperty> get_ResourceRequirementProperty() override { return Property_; }
  UpdateKind Kind() const override { return UpdateKind::RequirementProperty; }
  CObject Key() override { return Property_->get_ID(); }

 private:
  Ref<IResourceRequirement> ResourceRequirement_;
  Ref<IS95ResourceRequirementProperty> Property_;
};

// The record class behind a cache element; nullptr for anything else.
DataUpdate* AsDataUpdate(const CObject& element);

// An object whose struct SaveData sends: the kind of its record and its wire ID.
using UpdatedObject = std::pair<UpdateKind, int64_t>;
// The object whose struct the record makes SaveData send: a condition travels inside its
// requirement's struct, the project record names the project (projectID).
UpdatedObject SentObjectOf(DataUpdate& record, const CObject& projectID);

}  // namespace zelqo
