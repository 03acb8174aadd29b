#include "framework/drawing/CSize.h"

#include "framework/system/CMath.h"

namespace zelqo {

CSize CSize::Ceiling(const CSizeF& size) {
  return Create(static_cast<int32_t>(CMath::Ceiling(size.Width())), static_cast<int32_t>(CMath::Ceiling(size.Height())));
}

CSize CSize::Truncate(const CSizeF& size) {
  // The drawing code keeps the low 32 bits of the 64-bit truncation.
  return Create(static_cast<int32_t>(CMath::Truncate(size.Width())), static_cast<int32_t>(CMath::Truncate(size.Height())));
}

}  // namespace zelqo
