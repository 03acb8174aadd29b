#include "framework/text/UTF8Encoding.h"

#include <algorithm>

#include "framework/system/CException.h"
#include "framework/text/internal/EncodingChecks.h"

namespace zelqo {

namespace {

// The UTF-8 decoding state between bytes: what the current sequence still needs and which
// range its next byte must fall in (this excludes overlong forms, surrogates and values above
// U+10FFFF). A byte that breaks a sequence gives one U+FFFD for the bytes before it and is
// then read again on its own, the "maximal subpart" practice of the Unicode standard.
struct Utf8State {
  uint32_t CodePoint = 0;
  int Needed = 0;
  int Seen = 0;
  uint8_t Lower = 0x80;
  uint8_t Upper = 0xBF;

  bool Pending() const { return Needed != 0; }

  // Calls emit(code unit) for every UTF-16 unit that completes.
  template <class Emit>
  void Feed(uint8_t b, Emit&& emit) {
    if (Needed != 0) {
      if (b < Lower || b > Upper) {
        *this = Utf8State();
        emit(u'\uFFFD');
      } else {
        Lower = 0x80;
        Upper = 0xBF;
        CodePoint = (CodePoint << 6) | (b & 0x3Fu);
        if (++Seen == Needed) {
          uint32_t cp = CodePoint;
          *this = Utf8State();
          if (cp >= 0x10000) {
            cp -= 0x10000;
            emit(static_cast<char16_t>(0xD800 + (cp >> 10)));
            emit(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
          } else {
            emit(static_cast<char16_t>(cp));
          }
        }
        return;
      }
    }
    if (b < 0x80) {
      emit(static_cast<char16_t>(b));
    } else if (b >= 0xC2 && b <= 0xDF) {
      Needed = 1, CodePoint = b & 0x1Fu;
    } else if (b >= 0xE0 && b <= 0xEF) {
      if (b == 0xE0) Lower = 0xA0;
      if (b == 0xED) Upper = 0x9F;
      Needed = 2, CodePoint = b & 0x0Fu;
    } else if (b >= 0xF0 && b <= 0xF4) {
      if (b == 0xF0) Lower = 0x90;
      if (b == 0xF4) Upper = 0x8F;
      Needed = 3, CodePoint = b & 0x07u;
    } else {
      emit(u'\uFFFD');
    }
  }

  // The end of the text: an unfinished sequence becomes U+FFFD.
  template <class Emit>
  void Flush(Emit&& emit) {
    if (Needed != 0) {
      *this = Utf8State();
      emit(u'\uFFFD');
    }
  }
};

// Counts the units that bytes decode to from a given state, without changing it.
size_t CountUnits(Utf8State state, const uint8_t* p, size_t n, bool flush) {
  size_t count = 0;
  auto emit = [&](char16_t) { ++count; };
  for (size_t i = 0; i < n; ++i) state.Feed(p[i], emit);
  if (flush) state.Flush(emit);
  return count;
}

class Utf8Decoder final : public Implements<TBaseInterfacedObject, Decoder> {
 public:
  int32_t GetChars(std::span<const uint8_t> bytes, int32_t byteIndex, int32_t byteCount, std::span<char16_t> chars,
                   int32_t charIndex) override {
    return GetChars(bytes, byteIndex, byteCount, chars, charIndex, false);
  }

  int32_t GetChars(std::span<const uint8_t> bytes, int32_t byteIndex, int32_t byteCount, std::span<char16_t> chars,
                   int32_t charIndex, bool flush) override {
    internal::CheckByteRange(bytes, byteIndex, byteCount);
    internal::CheckCharIndex(chars, charIndex);
    const uint8_t* p = bytes.data() + byteIndex;
    size_t room = chars.size() - static_cast<size_t>(charIndex);
    if (CountUnits(State_, p, static_cast<size_t>(byteCount), flush) > room) internal::ThrowConversionOverflow();
    char16_t* out = chars.data() + charIndex;
    char16_t* start = out;
    auto emit = [&](char16_t c) { *out++ = c; };
    for (int32_t i = 0; i < byteCount; ++i) State_.Feed(p[i], emit);
    if (flush) State_.Flush(emit);
    return static_cast<int32_t>(out - start);
  }

  void Reset() override { State_ = Utf8State(); }

 private:
  Utf8State State_;
};

}  // namespace

UTF8Encoding::UTF8Encoding(bool) {}

int32_t UTF8Encoding::GetChars(std::span<const uint8_t> bytes, int32_t byteIndex, int32_t byteCount,
                               std::span<char16_t> chars, int32_t charIndex) {
  internal::CheckByteRange(bytes, byteIndex, byteCount);
  internal::CheckCharIndex(chars, charIndex);
  const uint8_t* p = bytes.data() + byteIndex;
  size_t room = chars.size() - static_cast<size_t>(charIndex);
  if (CountUnits(Utf8State(), p, static_cast<size_t>(byteCount), true) > room) return 0;
  Utf8State state;
  char16_t* out = chars.data() + charIndex;
  char16_t* start = out;
  auto emit = [&](char16_t c) { *out++ = c; };
  for (int32_t i = 0; i < byteCount; ++i) state.Feed(p[i], emit);
  state.Flush(emit);
  return static_cast<int32_t>(out - start);
}

int32_t UTF8Encoding::GetCharCount(std::span<const uint8_t> bytes, int32_t index, int32_t count) {
  internal::CheckByteRange(bytes, index, count);
  return static_cast<int32_t>(CountUnits(Utf8State(), bytes.data() + index, static_cast<size_t>(count), true));
}

int32_t UTF8Encoding::GetMaxCharCount(int32_t byteCount) {
  if (byteCount < 0) throw ArgumentOutOfRangeException(u"byteCount", u"ArgumentOutOfRange_NeedNonNegNum");
  return static_cast<int32_t>(std::min<int64_t>(int64_t{byteCount} * 2, INT32_MAX));
}

Ref<Decoder> UTF8Encoding::GetDecoder() { return MakeRef<Utf8Decoder>(); }

}  // namespace zelqo
