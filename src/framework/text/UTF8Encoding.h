// UTF-8 (RFC 3629): length-prefixed strings of the resource format and, by default, text
// files. Malformed input decodes to U+FFFD, one per maximal invalid subsequence; it never
// fails.
#pragma once

#include "framework/text/CEncoding.h"

namespace zelqo {

class UTF8Encoding final : public CEncoding {
 public:
  // The flag (write a byte-order mark when encoding) has no effect on decoding.
  explicit UTF8Encoding(bool encoderShouldEmitUTF8Identifier);

  // Uses the room after charIndex in chars as capacity and answers the code units written,
  // or 0 (writing nothing) when they do not fit. A sequence cut off at the end of the bytes
  // decodes to U+FFFD: use a decoder for text that arrives in pieces.
  int32_t GetChars(std::span<const uint8_t> bytes, int32_t byteIndex, int32_t byteCount, std::span<char16_t> chars,
                   int32_t charIndex) override;
  using CEncoding::GetChars;
  int32_t GetCharCount(std::span<const uint8_t> bytes, int32_t index, int32_t count) override;
  int32_t GetMaxCharCount(int32_t byteCount) override;
  // A decoder that completes a sequence split between two pieces.
  Ref<Decoder> GetDecoder() override;
};

}  // namespace zelqo
