// TProjectScheduleInformation: one project's state in a run (its schedule window, set by the
// loader), and the dictionary project -> information of an engine's last load.
//
// Lifetime: reference-counted; an information holds its project.
#pragma once

#include "framework/collections/CHashtable.h"
#include "projectmodel/ProjectInterfaces.h"
#include "projectmodel/ScheduleInformationInterfaces.h"

namespace zelqo {

class TProjectScheduleInformation : public Implements<TBaseInterfacedObject, IProjectScheduleInformation> {
 public:
  explicit TProjectScheduleInformation(const Ref<IProject>& project) : Project_(project) {}

  Ref<IProject> get_Project() override { return Project_; }
  TimeInterval get_Window() override { return Window_; }
  void set_Window(const TimeInterval& value) override { Window_ = value; }

  // Equality and hash are the project's.
  bool Equals(const CObject& other) override { return Project_->Equals(other); }
  int32_t GetHashCode() override { return Project_->GetHashCode(); }

 private:
  Ref<IProject> Project_;
  TimeInterval Window_;
};

class TProjectScheduleInformationDictionary
    : public Implements<CHashtable, IProjectScheduleInformationDictionary> {
 public:
  // Null for a project without information.
  Ref<IProjectScheduleInformation> get_Item_information(const Ref<IProject>& project) override;
  void set_Item_information(const Ref<IProject>& project, const Ref<IProjectScheduleInformation>& value) override;
  using CHashtable::TryGetValue;
  // False with a null information for a project without one.
  bool TryGetValue(const Ref<IProject>& project, Ref<IProjectScheduleInformation>& value) override;
};

}  // namespace zelqo
