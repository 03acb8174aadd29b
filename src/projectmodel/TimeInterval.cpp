/*
 * Both operations compare the ends of two intervals through Later and Earlier, which return
 * references to their own arguments.
 */
#include "projectmodel/TimeInterval.h"

namespace zelqo {

namespace {
const CDateTime& Later(const CDateTime& a, const CDateTime& b) noexcept { return a < b ? b : a; }
const CDateTime& Earlier(const CDateTime& a, const CDateTime& b) noexcept { return b < a ? b : a; }
}  // namespace

TimeInterval TimeInterval::Intersect(const TimeInterval& a, const TimeInterval& b) noexcept {
  const CDateTime& start = Later(a.Start_, b.Start_);
  const CDateTime& stop = Earlier(a.Stop_, b.Stop_);
  // For 8 to 10 and 12 to 16, start is 12 and stop is 10, so a gap ends here too.
  if (stop <= start) return Empty();
  return Create(start, stop);
}

TimeInterval TimeInterval::Union(const TimeInterval& a, const TimeInterval& b) noexcept {
  if (a.IsEmpty()) return b;
  // Earlier would pick the 0-tick date over b's real start.
  if (a.Start_.Ticks() == 0) return Create(b.Start_, Later(a.Stop_, b.Stop_));
  return Create(Earlier(a.Start_, b.Start_), Later(a.Stop_, b.Stop_));
}

}  // namespace zelqo
