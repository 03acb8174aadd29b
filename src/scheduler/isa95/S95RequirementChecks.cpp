/*
 * Sorts the list, then goes through it once: the first requirement gives the estimate and the
 * duration the others are held against, and each rule a requirement breaks adds a finding. The
 * sort must come first, because index 0 is taken as the leader from then on. Order and estimate
 * follow the task's status, while the duration and offset rules read Duration whatever the status.
 * Nothing stops at the first finding, so one requirement can add several.
 */
#include "scheduler/isa95/S95RequirementChecks.h"

#include "framework/resources/ZelqoResources.h"
#include "framework/system/Exception.h"
#include "projectmodel/S95Interfaces.h"
#include "scheduler/core/ScheduleMessageKeys.h"
#include "scheduler/isa95/S95MessageKeys.h"
#include "scheduler/isa95/RequirementWork.h"
#include "scheduler/isa95/RequirementsSorter.h"

namespace zelqo {

namespace {

CTimeSpan LeadingEstimate(const Ref<IS95ResourceRequirement>& leading, StatusCode status) {
  if (!leading) return CTimeSpan();
  switch (status.Value) {
    case StatusCode::Scheduling:
    case StatusCode::Released:
      return leading->get_Duration();
    case StatusCode::Started:
    case StatusCode::Paused:
      return leading->get_WorkRemaining();
    // The sort still ranks such a task's requirements by WorkRemaining; its estimate is zero all
    // the same.
    default:
      return CTimeSpan();
  }
}

// A requirement that names neither a resource nor a class could never be placed.
bool NamesNothing(const Ref<IResourceRequirement>& requirement) {
  if (requirement->get_Resource()) return false;
  Ref<IS95ResourceRequirementByClass> byClass = Query<IS95ResourceRequirementByClass>(requirement);
  return !byClass || !byClass->get_ResourceClass();
}

}  // namespace

RequirementChecks CheckS95Requirements(const Ref<IResourceRequirementList>& requirements, StatusCode status,
                                       const CObject& task) {
  ZELQO_ASSERT(requirements && requirements->Count() > 0);
  if (requirements->Count() >= 2) requirements->Sort(MakeRef<TRequirementsSorter>(status));

  RequirementChecks checks;
  auto report = [&checks](const char16_t* key, const CString& format, const CObject& subject) {
    checks.Findings.push_back({CString(key), CString::Format(format, subject)});
  };
  CTimeSpan leadingDuration;
  for (int32_t i = 0, n = requirements->Count(); i < n; ++i) {
    Ref<IResourceRequirement> requirement = requirements->get_Item_requirement(i);
    Ref<IS95ResourceRequirement> s95 = Query<IS95ResourceRequirement>(requirement);
    const CObject subject(requirement);
    const CTimeSpan duration = s95 ? s95->get_Duration() : CTimeSpan();
    using namespace ScheduleMessageKey;
    if (NamesNothing(requirement)) report(ResourceMustBeSet, ZelqoResources::ResourceMustBeSet(), task);
    // A requirement that is not an ISA-95 one has zero duration here, so it is reported too.
    // Asking for more than zero also catches negative durations.
    if (!(duration > CTimeSpan())) report(NoRequirementDuration, ZelqoResources::NoRequirementDuration(), subject);
    if (!(requirement->get_Units() > 0)) report(UnitsMustBeSet, ZelqoResources::UnitsMustBeSet(), subject);
    if (i == 0) {
      checks.Estimate = LeadingEstimate(s95, status);
      leadingDuration = duration;
    } else if (s95 && s95->get_LoadingOffset() + duration > leadingDuration) {
      // Ending together with the leader is allowed: behind a 10 h leader, a 4 h offset plus 6 h
      // passes, while 5 h plus 6 h makes 11 h and is reported.
      report(LoadingOffsetGreaterThanDuration, ZelqoResources::LoadingOffsetGreaterThanDuration(), subject);
    }
  }
  return checks;
}

}  // namespace zelqo
