/*
 * Compares hit results through their bars; the point, row and dependency line play no part in the
 * answer.
 */
#include "gantt/TGanttHitInfo.h"

namespace zelqo {

bool TGanttHitInfo::Equals(const CObject& other) {
  if (!Bar_ || other.IsNull()) return false;
  Ref<IGanttHitInfo> hit = Query<IGanttHitInfo>(other.ToInterface());
  if (!hit) return false;
  Ref<IGanttBar> bar = hit->get_Bar();
  return bar && Bar_->Equals(CObject(bar));
}

}  // namespace zelqo
