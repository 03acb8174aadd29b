/*
 * Holds the argument checks for decoding and the parts of an encoding that do not depend on its
 * byte format. GetString relies on the GetChars that answers an array, which in turn measures with
 * GetCharCount and fills through the virtual GetChars of the concrete class. Those two virtual
 * methods must therefore agree on the length of the same bytes.
 */
#include "framework/text/CEncoding.h"

#include "framework/system/CException.h"
#include "framework/text/UTF8Encoding.h"
#include "framework/text/internal/EncodingChecks.h"
#include "framework/text/UnicodeEncoding.h"

namespace zelqo {

namespace internal {

void CheckByteRange(std::span<const uint8_t> bytes, int32_t index, int32_t count) {
  if (index < 0) throw ArgumentOutOfRangeException(u"byteIndex", u"ArgumentOutOfRange_NeedNonNegNum");
  if (count < 0) throw ArgumentOutOfRangeException(u"byteCount", u"ArgumentOutOfRange_NeedNonNegNum");
  // The negative checks above make these casts valid. Testing index first keeps the subtraction
  // from wrapping, and subtracting avoids the overflow that index + count could cause. With 10
  // bytes and index 4, a count of 6 passes and 7 raises.
  if (static_cast<size_t>(index) > bytes.size() || bytes.size() - static_cast<size_t>(index) < static_cast<size_t>(count))
    throw ArgumentOutOfRangeException(u"bytes", u"ArgumentOutOfRange_IndexCountBuffer");
}

void CheckCharIndex(std::span<char16_t> chars, int32_t charIndex) {
  // An index equal to the size is allowed: it leaves no room but is a valid end position.
  if (charIndex < 0 || static_cast<size_t>(charIndex) > chars.size())
    throw ArgumentOutOfRangeException(u"charIndex", u"ArgumentOutOfRange_Index");
}

void ThrowConversionOverflow() { throw ArgumentException(u"Argument_ConversionOverflow"); }

}  // namespace internal

CString CEncoding::GetString(std::span<const uint8_t> bytes, int32_t index, int32_t count) {
  CharArray chars = GetChars(bytes, index, count);
  if (chars.empty()) return CString::Empty();
  return CString(std::u16string_view(chars.data(), chars.size()));
}

CharArray CEncoding::GetChars(std::span<const uint8_t> bytes, int32_t index, int32_t count) {
  CharArray chars(static_cast<size_t>(GetCharCount(bytes, index, count)));
  int32_t written = GetChars(bytes, index, count, chars, 0);
  // Trims the array to what was really written, should that be less than the measured count.
  chars.resize(static_cast<size_t>(written));
  return chars;
}

// The decoder holds a counted reference, so this encoding lives at least as long as it.
Ref<Decoder> CEncoding::GetDecoder() { return MakeRef<DefaultDecoder>(Ref<Encoding>::Retain(this)); }

Ref<Encoding> CEncoding::Unicode() {
  // A function-local static: created once on first use, whichever thread comes first.
  static const Ref<Encoding> instance = MakeRef<UnicodeEncoding>(false, true);
  return instance;
}

Ref<Encoding> CEncoding::UTF8() {
  static const Ref<Encoding> instance = MakeRef<UTF8Encoding>(true);
  return instance;
}

int32_t CEncoding::DefaultDecoder::GetChars(std::span<const uint8_t> bytes, int32_t byteIndex, int32_t byteCount,
                                            std::span<char16_t> chars, int32_t charIndex) {
  return m_encoding->GetChars(bytes, byteIndex, byteCount, chars, charIndex);
}

int32_t CEncoding::DefaultDecoder::GetChars(std::span<const uint8_t> bytes, int32_t byteIndex, int32_t byteCount,
                                            std::span<char16_t> chars, int32_t charIndex, bool) {
  return m_encoding->GetChars(bytes, byteIndex, byteCount, chars, charIndex);
}

}  // namespace zelqo
