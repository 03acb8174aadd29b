// ResourceLocator: what a resource set remembers of one name it looked up: the entry's data
// offset and, for values worth keeping, the value itself (null when not cached).
#pragma once

#include <cstdint>

#include "framework/resources/ResourceTypeCode.h"
#include "framework/system/BaseInterface.h"
#include "framework/system/CObject.h"

namespace zelqo {

class ResourceLocator final : public TObject {
 public:
  ResourceLocator(int32_t dataPos, const CObject& value) : _dataPos(dataPos), _value(value) {}

  // Null, strings, Booleans, characters, numbers, date-times and time spans are kept; byte
  // arrays, streams and user types (bitmaps) are read anew each time.
  static bool IsCacheable(ResourceTypeCode typeCode) { return typeCode.ToInteger() <= ResourceTypeCode::LastPrimitive; }

  int32_t _dataPos;
  CObject _value;
};

}  // namespace zelqo
