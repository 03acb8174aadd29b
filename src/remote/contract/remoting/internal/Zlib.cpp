/*
 * Wraps zlib's one-shot calls for whole buffers: Deflate raises on failure, while InflateExactly
 * reports any mismatch as an empty result.
 */
#include "remote/contract/remoting/internal/Zlib.h"

#include <zlib.h>

#include "remote/contract/remoting/EROException.h"

namespace zelqo::internal {

ByteArray Deflate(std::span<const uint8_t> raw) {
  // Worst-case size for the output buffer; compress2 replaces it with the bytes really written, to
  // which the buffer is then cut.
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  ByteArray out(size);
  if (compress2(out.data(), &size, raw.data(), static_cast<uLong>(raw.size()), Z_DEFAULT_COMPRESSION) != Z_OK)
    throw EROException(CString("Could not deflate the message body"));
  out.resize(size);
  return out;
}

std::optional<ByteArray> InflateExactly(std::span<const uint8_t> stored, uint32_t rawLength) {
  ByteArray out(rawLength);
  // uncompress2 refuses an empty output buffer, and a zero-length raw body is never deflated.
  if (rawLength == 0) return std::nullopt;
  uLongf produced = rawLength;
  uLong consumed = static_cast<uLong>(stored.size());
  int rc = uncompress2(out.data(), &produced, stored.data(), &consumed);
  // A stream that ends early still gives Z_OK: with rawLength 100 and 90 bytes produced, only the
  // length comparison rejects it.
  if (rc != Z_OK || produced != rawLength || consumed != stored.size()) return std::nullopt;
  return out;
}

}  // namespace zelqo::internal
