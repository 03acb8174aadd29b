/*
 * Takes a task's estimated work from its ISA-95 requirements and turns each finding of the
 * requirement check into a refusal. A task without requirements is estimated by its own duration
 * and passes the check untouched.
 */
#include "scheduler/isa95/TS95TaskLoader.h"

#include "scheduler/isa95/RequirementWork.h"
#include "scheduler/isa95/S95RequirementChecks.h"

namespace zelqo {

CTimeSpan TS95TaskLoader::EstimateTaskDuration(const Ref<ITask>& task,
                                               const Ref<ITaskScheduleInformation>& information) {
  Ref<IResourceRequirementList> requirements = information->get_ResourceRequirements();
  if (!requirements || requirements->Count() == 0) return task->get_Duration();
  return PlannedWork(requirements->get_Item_requirement(0), information->get_Status());
}

void TS95TaskLoader::ValidateResourceRequirements(const Ref<ITask>& task,
                                                  const Ref<ITaskScheduleInformation>& information) {
  Ref<IResourceRequirementList> requirements = information->get_ResourceRequirements();
  if (!requirements || requirements->Count() == 0) return;
  const RequirementChecks checks = CheckS95Requirements(requirements, information->get_Status(), CObject(task));
  // Stored before the findings are handled, so whatever Refuse sets on the information afterwards
  // stands.
  information->set_EstimatedTaskDuration(checks.Estimate);
  for (const RequirementFinding& finding : checks.Findings) Refuse(task, information, finding.Key, finding.Text);
}

}  // namespace zelqo
