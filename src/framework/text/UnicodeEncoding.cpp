/*
 * Turns pairs of bytes into UTF-16 code units in either byte order. The encoding converts a
 * complete block in one call and keeps no state between calls, while the decoder it creates
 * carries an odd byte over to the next piece. Both check their ranges and the room in the output
 * before they write.
 */
#include "framework/text/UnicodeEncoding.h"

#include <algorithm>

#include "framework/system/CException.h"
#include "framework/text/internal/EncodingChecks.h"

namespace zelqo {

namespace {

// Bytes 0x41 0x00 give 0x0041 in little-endian order and 0x4100 in big-endian order.
char16_t Unit(uint8_t first, uint8_t second, bool bigEndian) {
  return bigEndian ? static_cast<char16_t>((first << 8) | second) : static_cast<char16_t>(first | (second << 8));
}

// Keeps the odd byte of a piece, so a code unit split between two reads is decoded whole.
class UnicodeDecoder final : public Implements<TBaseInterfacedObject, Decoder> {
 public:
  explicit UnicodeDecoder(bool bigEndian) : BigEndian_(bigEndian) {}

  int32_t GetChars(std::span<const uint8_t> bytes, int32_t byteIndex, int32_t byteCount, std::span<char16_t> chars,
                   int32_t charIndex) override {
    return GetChars(bytes, byteIndex, byteCount, chars, charIndex, false);
  }

  int32_t GetChars(std::span<const uint8_t> bytes, int32_t byteIndex, int32_t byteCount, std::span<char16_t> chars,
                   int32_t charIndex, bool flush) override {
    internal::CheckByteRange(bytes, byteIndex, byteCount);
    internal::CheckCharIndex(chars, charIndex);
    const uint8_t* p = bytes.data() + byteIndex;
    // A byte kept from the last piece counts as input: with 4 new bytes the total is 5, which
    // makes 2 units and leaves one byte over.
    size_t total = static_cast<size_t>(byteCount) + (HasPending_ ? 1 : 0);
    size_t units = total / 2;
    bool dangling = total % 2 != 0 && flush;  // a lone last byte at the end of the text
    // Thrown before any output or state changes, so the caller can repeat the call with the same
    // bytes and a larger buffer.
    if (units + (dangling ? 1 : 0) > chars.size() - static_cast<size_t>(charIndex)) internal::ThrowConversionOverflow();
    char16_t* out = chars.data() + charIndex;
    size_t i = 0;
    // The kept byte is the first half of a unit and p[0] the second. An empty piece must leave it
    // waiting.
    if (HasPending_ && byteCount > 0) {
      *out++ = Unit(Pending_, p[0], BigEndian_);
      HasPending_ = false;
      i = 1;
    }
    for (; i + 2 <= static_cast<size_t>(byteCount); i += 2) *out++ = Unit(p[i], p[i + 1], BigEndian_);
    // At most one byte is left, and the slot is free because any earlier byte was used up above.
    if (i < static_cast<size_t>(byteCount)) {
      Pending_ = p[i];
      HasPending_ = true;
    }
    // Also covers a final call with no bytes, where the lone byte came from an earlier piece. The
    // room for this unit was counted as dangling.
    if (flush && HasPending_) {
      *out++ = u'\uFFFD';
      HasPending_ = false;
    }
    return static_cast<int32_t>(out - (chars.data() + charIndex));
  }

  // Pending_ can keep its old value, since it is read only while HasPending_ is set.
  void Reset() override { HasPending_ = false; }

 private:
  bool BigEndian_;
  bool HasPending_ = false;
  uint8_t Pending_ = 0;
};

}  // namespace

UnicodeEncoding::UnicodeEncoding(bool bigEndian, bool) : bigEndian_(bigEndian) {}

int32_t UnicodeEncoding::GetChars(std::span<const uint8_t> bytes, int32_t byteIndex, int32_t byteCount,
                                  std::span<char16_t> chars, int32_t charIndex) {
  internal::CheckByteRange(bytes, byteIndex, byteCount);
  internal::CheckCharIndex(chars, charIndex);
  size_t units = static_cast<size_t>(byteCount) / 2;
  if (units > chars.size() - static_cast<size_t>(charIndex)) internal::ThrowConversionOverflow();
  const uint8_t* p = bytes.data() + byteIndex;
  for (size_t i = 0; i < units; ++i) chars[static_cast<size_t>(charIndex) + i] = Unit(p[2 * i], p[2 * i + 1], bigEndian_);
  return static_cast<int32_t>(units);
}

int32_t UnicodeEncoding::GetCharCount(std::span<const uint8_t> bytes, int32_t index, int32_t count) {
  internal::CheckByteRange(bytes, index, count);
  // Rounds down as GetChars does, so 5 bytes count as 2 units.
  return count / 2;
}

int32_t UnicodeEncoding::GetMaxCharCount(int32_t byteCount) {
  if (byteCount < 0) throw ArgumentOutOfRangeException(u"byteCount", u"ArgumentOutOfRange_NeedNonNegNum");
  // The product is formed in 64 bits and capped: 1,500,000,000 bytes answer INT32_MAX instead of
  // overflowing.
  return static_cast<int32_t>(std::min<int64_t>(int64_t{byteCount} * 2, INT32_MAX));
}

Ref<Decoder> UnicodeEncoding::GetDecoder() { return MakeRef<UnicodeDecoder>(bigEndian_); }

}  // namespace zelqo
