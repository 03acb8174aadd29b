/*
 * Runs the drum-buffer-rope steps on the scheduler held by the base component. A full run loads
 * the tasks, builds the loader's profiles, hands that loader to a sorter together with the level
 * and threshold, sorts, and then places; each step works on what the one before it left behind.
 * Building profiles alone stops after the second step and keeps the loader, which the load factor
 * query later reads against the scheduler's current data. The analysis walks the same schedule
 * data and collects requirement durations per resource.
 */
#include "scheduler/dbr/TDBRSchedulerComponent.h"

#include "framework/collections/generic/CObjectCast.h"
#include "framework/system/CException.h"
#include "projectmodel/S95Interfaces.h"
#include "projectmodel/TResourceAnalyse.h"
#include "scheduler/core/internal/InterfaceAs.h"
#include "scheduler/dbr/TDBRScheduler.h"
#include "scheduler/dbr/TDBRTask_Loader.h"
#include "scheduler/dbr/TDBRTask_Sorter.h"

namespace zelqo {

void TDBRSchedulerComponent::Reschedule(const Ref<IProject>& project) {
  Ref<TDBRTask_Loader> loader = MakeRef<TDBRTask_Loader>();
  Scheduler_->Load(loader, project);
  // Every task the run loaded is profiled, whatever its project's status.
  StatusCode filter(StatusCode::Scheduling | StatusCode::Released | StatusCode::Started | StatusCode::Completed |
                    StatusCode::Paused | StatusCode::Aborted);
  loader->BuildCCRProfiles(Scheduler_, project, filter);
  Ref<TDBRTask_Sorter> sorter = MakeRef<TDBRTask_Sorter>(loader);
  sorter->set_CCRScheduleLevel(CCRScheduleLevel_);
  sorter->set_CCRThreshold(CCRThreshold_);
  Scheduler_->Sort(sorter, SortDirection_);
  Scheduler_->Schedule(MakeRef<TDBRScheduler>());
}

Ref<ICCRProfileDictionary> TDBRSchedulerComponent::BuildCCRProfiles(const Ref<IProject>& project,
                                                                    StatusCode& filter) {
  Scheduler_->Reset();
  Ref<TDBRTask_Loader> loader = MakeRef<TDBRTask_Loader>();
  // Kept before loading starts: if Load or the build throws, the component already refers to this
  // new loader and no longer to the profiles of the build before.
  TaskLoader_ = loader;
  Scheduler_->Load(loader, project);
  return loader->BuildCCRProfiles(Scheduler_, project, filter);
}

Ref<ITaskLoadFactorList> TDBRSchedulerComponent::TaskLoadFactorList() {
  if (!TaskLoader_)
    throw CException(CString(u"Profiles are not loaded, you need to call BuildCCRProfiles first"));
  return TaskLoader_->GetTaskLoadFactorList(Scheduler_);
}

void TDBRSchedulerComponent::Analyse() {
  // A new dictionary on each call, so analysing the same data twice does not add its durations
  // twice.
  ResourceAnalyseData_ = MakeRef<TResourceAnalyseDictionary>();
  for (Ref<IDictionaryEnumerator> e = Query<IDictionaryEnumerator>(Scheduler_->get_ScheduleData()->GetEnumerator());
       e->MoveNext();) {
    Ref<ITaskScheduleInformation> information = internal::As<ITaskScheduleInformation>(e->Value());
    Ref<IResourceRequirementList> requirements = information->get_ResourceRequirements();
    if (!requirements) continue;
    Ref<ITask> task = internal::As<ITask>(e->Key());
    for (int32_t i = 0; i < requirements->Count(); ++i) {
      Ref<IS95ResourceRequirementByClass> requirement =
          internal::As<IS95ResourceRequirementByClass>(requirements->get_Item(i));
      Ref<IResource> resource = requirement->get_Resource();
      // A requirement by class names no resource to analyse.
      if (resource) AddToAnalyse(resource, task, requirement->get_Duration());
    }
  }
}

}  // namespace zelqo
