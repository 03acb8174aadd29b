// Argument checks shared by the encodings and their decoders.
#pragma once

#include <cstdint>
#include <span>

namespace zelqo::internal {

// ArgumentOutOfRangeException for a negative index or count, or a range outside bytes.
void CheckByteRange(std::span<const uint8_t> bytes, int32_t index, int32_t count);
// ArgumentOutOfRangeException for a charIndex outside 0 .. chars.size().
void CheckCharIndex(std::span<char16_t> chars, int32_t charIndex);
// ArgumentException "Argument_ConversionOverflow": the output does not fit.
[[noreturn]] void ThrowConversionOverflow();

}  // namespace zelqo::internal
