// TProjectList: the application's projects, an observable list (CObject values holding
// IProject). Projects put themselves in when their Application is set and take themselves
// out when it changes.
#pragma once

#include "framework/componentmodel/ObservableCollectionEx.h"
#include "projectmodel/ApplicationInterfaces.h"
#include "projectmodel/ProjectInterfaces.h"
#include "projectmodel/ResourceInterfaces.h"

namespace zelqo {

class TProjectList : public Implements<ObservableCollectionEx, IProjectList> {
 public:
  // Null when the item is not a project.
  Ref<IProject> get_Item_project(int32_t index) override;
  // Through the collection's item write, so its Replace is raised.
  void set_Item_project(int32_t index, const Ref<IProject>& value) override;
};

// ProjectStatistics: what a project's tasks add up to; immutable.
class ProjectStatistics : public Implements<TBaseInterfacedObject, IProjectStatistics> {
 public:
  ProjectStatistics(const Ref<IProject>& project, const TimeInterval& makeSpan, const CTimeSpan& totalWork,
                    const CTimeSpan& workRemaining, const Ref<IResourceList>& resources)
      : MakeSpan_(makeSpan), TotalWork_(totalWork), WorkRemaining_(workRemaining), Project_(project),
        Resources_(resources) {}

  TimeInterval get_MakeSpan() override { return MakeSpan_; }
  CTimeSpan get_TotalWork() override { return TotalWork_; }
  CTimeSpan get_WorkRemaining() override { return WorkRemaining_; }
  Ref<IProject> get_Project() override { return Project_; }
  Ref<IResourceList> get_Resources() override { return Resources_; }

 private:
  TimeInterval MakeSpan_;
  CTimeSpan TotalWork_;
  CTimeSpan WorkRemaining_;
  Ref<IProject> Project_;
  Ref<IResourceList> Resources_;
};

}  // namespace zelqo
