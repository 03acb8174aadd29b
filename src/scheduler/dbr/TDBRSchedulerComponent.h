// TDBRSchedulerComponent: the drum-buffer-rope engine on a data module. Reschedule loads a
// project, builds the capacity-constrained-resource profiles, sorts in the drum order and
// places with the ISA-95 placement; BuildCCRProfiles and TaskLoadFactorList give the
// profiles and load factors of a project without placing it.
//
//   TDBRSchedulerComponent engine(nullptr);
//   engine.set_Application(application);
//   StatusCode filter(StatusCode::Scheduling);
//   Ref<ICCRProfileDictionary> profiles = engine.BuildCCRProfiles(project, filter);
//   Ref<ITaskLoadFactorList> factors = engine.TaskLoadFactorList();
//
// Lifetime and thread rules: as TSchedulerComponent's; it keeps the loader of its last
// BuildCCRProfiles (not one of a Reschedule) for TaskLoadFactorList.
#pragma once

#include "projectmodel/CCRInterfaces.h"
#include "projectmodel/DBRInterfaces.h"
#include "scheduler/components/TSchedulerComponent.h"

namespace zelqo {

class TDBRSchedulerComponent : public TSchedulerComponent {
 public:
  explicit TDBRSchedulerComponent(platform::TComponent* owner) : TSchedulerComponent(owner) {}

  // Per resource, the tasks of the last run and the work each of their requirements asks.
  void Analyse() override;
  // Not reset first; every loaded task is profiled, whatever its project's status.
  void Reschedule(const Ref<IProject>& project) override;
  // Resets the scheduler, loads project and builds its profiles with filter.
  Ref<ICCRProfileDictionary> BuildCCRProfiles(const Ref<IProject>& project, StatusCode& filter);
  // The load factors of the last BuildCCRProfiles; CException "Profiles are not loaded, you
  // need to call BuildCCRProfiles first" before one.
  Ref<ITaskLoadFactorList> TaskLoadFactorList();

  double get_CCRThreshold() const { return CCRThreshold_; }
  void set_CCRThreshold(double value) { CCRThreshold_ = value; }
  CCRLevelFlag get_CCRScheduleLevel() const { return CCRScheduleLevel_; }
  void set_CCRScheduleLevel(CCRLevelFlag value) { CCRScheduleLevel_ = value; }

 private:
  double CCRThreshold_ = 0.0;
  CCRLevelFlag CCRScheduleLevel_ = CCRLevel_Resource;
  Ref<IDBRTask_Loader> TaskLoader_;
};

}  // namespace zelqo
