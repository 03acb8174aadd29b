// KnownColor: the number a CColor's knownColor field would carry. Nothing here names one;
// it converts to and from Integer unchanged (static_cast).
#pragma once

#include <cstdint>

namespace zelqo {

enum class KnownColor : int32_t {};

}  // namespace zelqo
