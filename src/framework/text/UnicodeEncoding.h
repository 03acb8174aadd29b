// UTF-16 as bytes: two bytes per code unit, least significant first unless created big-endian.
// Used for resource names and for text files that start with a UTF-16 byte-order mark.
//
// Decoding keeps surrogates as they are (no validation); a trailing odd byte is dropped by
// GetChars and kept for the next piece by the decoder.
#pragma once

#include "framework/text/CEncoding.h"

namespace zelqo {

class UnicodeEncoding final : public CEncoding {
 public:
  // byteOrderMark has no effect on decoding.
  UnicodeEncoding(bool bigEndian, bool byteOrderMark);

  // Writes byteCount div 2 code units; ArgumentException "Argument_ConversionOverflow"
  // when chars has no room for them.
  int32_t GetChars(std::span<const uint8_t> bytes, int32_t byteIndex, int32_t byteCount, std::span<char16_t> chars,
                   int32_t charIndex) override;
  using CEncoding::GetChars;
  int32_t GetCharCount(std::span<const uint8_t> bytes, int32_t index, int32_t count) override;
  int32_t GetMaxCharCount(int32_t byteCount) override;
  Ref<Decoder> GetDecoder() override;

  bool IsBigEndian() const { return bigEndian_; }

 private:
  bool bigEndian_;
};

}  // namespace zelqo
