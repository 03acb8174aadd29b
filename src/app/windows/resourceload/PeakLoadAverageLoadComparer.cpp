/*
 * Reduces two comparisons of doubles to one signed result, reading the average loads only when the
 * peaks tie.
 */
#include "app/windows/resourceload/PeakLoadAverageLoadComparer.h"

namespace zelqo {

namespace {

// Comparing instead of subtracting keeps fractions: 0.2 against 0.5 gives -1, not 0.
int32_t Order(double a, double b) { return a < b ? -1 : (a > b ? 1 : 0); }

}  // namespace

int32_t PeakLoadAverageLoadComparer::Compare(const Ref<IProfileStatistics>& left,
                                             const Ref<IProfileStatistics>& right) {
  const int32_t peak = Order(left->get_PeakLoad(), right->get_PeakLoad());
  return peak != 0 ? peak : Order(left->get_AverageLoad(), right->get_AverageLoad());
}

}  // namespace zelqo
