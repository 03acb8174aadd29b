// zlib deflate and inflate of message bodies (zlib format, RFC 1950).
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "framework/io/ByteArray.h"

namespace zelqo::internal {

ByteArray Deflate(std::span<const uint8_t> raw);
// The inflated bytes when the stream is valid, uses all of its input and inflates to exactly
// rawLength bytes; otherwise nothing. Allocates rawLength bytes, which the caller has capped.
std::optional<ByteArray> InflateExactly(std::span<const uint8_t> stored, uint32_t rawLength);

}  // namespace zelqo::internal
