/*
 * Computes how array capacities grow and raises an EROException for an index or a size outside its
 * range.
 */
#include "remote/contract/remoting/TROArray.h"

#include <string>

#include "remote/contract/remoting/EROException.h"

namespace zelqo {

// From 0 the steps give 4, 8, 12, 28, 44, 60, 76 and 95; a quarter of 0 would add nothing, so
// small arrays need the fixed steps.
int32_t TROArray::GrownCapacity(int32_t capacity) noexcept {
  if (capacity <= 8) return capacity + 4;
  if (capacity <= 64) return capacity + 16;
  return capacity + capacity / 4;
}

void TROArray::CheckIndex(int32_t index, int32_t count) {
  if (index < 0 || index >= count)
    throw EROException(CString("Array index out of bounds (" + std::to_string(index) + ")."));
}

void TROArray::CheckDeleteIndex(int32_t index, int32_t count) {
  if (index < 0 || index >= count) throw EROException(CString("Invalid index " + std::to_string(index)));
}

void TROArray::CheckSize(int32_t count) {
  if (count < 0) throw EROException(CString("Invalid array size " + std::to_string(count)));
}

}  // namespace zelqo
