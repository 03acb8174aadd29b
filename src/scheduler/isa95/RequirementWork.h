// How much work an ISA-95 requirement asks for, by the status of its task. A task that has
// not started is planned with its requirements' full Duration; once under way only the
// WorkRemaining is left. The loader, the requirement order and the backwards placement read
// it with PlannedWork; the forwards placement reads it with ForwardWork, which takes the
// remaining work only for a task exactly Started.
//
// A requirement that is not an ISA-95 requirement asks for no work.
#pragma once

#include "framework/system/CMath.h"
#include "framework/system/CTimeSpan.h"
#include "projectmodel/ProjectEnums.h"
#include "projectmodel/S95Interfaces.h"

namespace zelqo {

inline bool IsPlannedStatus(StatusCode status) noexcept {
  return status.Value == StatusCode::Scheduling || status.Value == StatusCode::Released;
}

// Duration for a task exactly Scheduling or Released, else WorkRemaining.
inline CTimeSpan PlannedWork(IS95ResourceRequirement* r, StatusCode status) {
  if (!r) return CTimeSpan();
  return IsPlannedStatus(status) ? r->get_Duration() : r->get_WorkRemaining();
}
inline CTimeSpan PlannedWork(const Ref<IResourceRequirement>& requirement, StatusCode status) {
  return PlannedWork(Query<IS95ResourceRequirement>(requirement).get(), status);
}

// WorkRemaining for a task exactly Started, else Duration.
inline CTimeSpan ForwardWork(IS95ResourceRequirement* r, StatusCode status) {
  if (!r) return CTimeSpan();
  return status.Value == StatusCode::Started ? r->get_WorkRemaining() : r->get_Duration();
}
inline CTimeSpan ForwardWork(const Ref<IResourceRequirement>& requirement, StatusCode status) {
  return ForwardWork(Query<IS95ResourceRequirement>(requirement).get(), status);
}

// The work placed against resources: a speed factor above 1 shortens it (halves to even).
inline CTimeSpan WorkAtSpeed(const CTimeSpan& work, double speedFactor) {
  if (speedFactor == 1.0) return work;
  return CTimeSpan(CMath::Round(static_cast<double>(work.Ticks()) / speedFactor));
}

}  // namespace zelqo
