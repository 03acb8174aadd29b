// ByteArray: the dynamic byte array that streams, readers and encodings exchange.
#pragma once

#include <cstdint>
#include <vector>

namespace zelqo {

using ByteArray = std::vector<uint8_t>;

}  // namespace zelqo
