/*
 * Gives the interval array its length control and checked access; Get and Set share one index
 * check.
 */
#include "projectmodel/TimeIntervalObjects.h"

#include "framework/system/CException.h"

namespace zelqo {

namespace {
void CheckIndex(int32_t index, size_t size) {
  // The sign is tested before the cast to the unsigned type. An empty array rejects index 0 as
  // well.
  if (index < 0 || static_cast<size_t>(index) >= size)
    throw ArgumentOutOfRangeException(u"index", u"ArgumentOutOfRange_Index");
}
}  // namespace

void TimeIntervalArray::SetLength(int32_t length) {
  if (length < 0) throw ArgumentOutOfRangeException(u"length", u"ArgumentOutOfRange_NeedNonNegNum");
  // Shrinking drops the tail; growing keeps the existing intervals.
  Data.resize(static_cast<size_t>(length));
}

TimeInterval TimeIntervalArray::Get(int32_t index) const {
  CheckIndex(index, Data.size());
  return Data[static_cast<size_t>(index)];
}

void TimeIntervalArray::Set(int32_t index, const TimeInterval& value) {
  CheckIndex(index, Data.size());
  Data[static_cast<size_t>(index)] = value;
}

}  // namespace zelqo
