/*
 * Translates between the numbers of one enumeration and its names. The constructor splits the name
 * list and checks explicit values against it; afterwards nothing changes. GetName goes from number
 * to text and Parse from text to number, and both treat flag sets apart from plain enumerations.
 * Names and values are parallel lists joined by position, with the position itself or its bit
 * standing in when no values were given.
 */
#include "framework/reflection/CEnumInformation.h"

#include <string>

#include "framework/system/CException.h"

namespace zelqo {

namespace {
// A flag set holds at most the 32 bits of its Integer value.
constexpr int32_t kFlagBits = 32;

int32_t BitOf(int32_t position) {
  // Shifting by 32 or more is undefined, so later positions give 0. The shift is unsigned because
  // position 31 reaches the sign bit and gives INT32_MIN.
  return position < kFlagBits ? static_cast<int32_t>(uint32_t{1} << position) : 0;
}
}  // namespace

CEnumInformation::CEnumInformation(const Type& type, bool flags, int32_t size, const CString& names,
                                   std::span<const int32_t> values)
    : Type_(type), Flags_(flags), Size_(size) {
  if (!CString::IsNullOrEmpty(names)) Names_ = names.Split({u','});
  if (!values.empty()) {
    // Checked even without names: an empty list with two values also throws. ValueAt and GetName
    // rely on the equal lengths when they index one list by the other.
    if (values.size() != Names_.size()) throw ArgumentOutOfRangeException(CString(u"InvalidNumberOfValuesElements"));
    Values_.assign(values.begin(), values.end());
  }
}

int32_t CEnumInformation::ValueAt(int32_t position) const {
  if (!Values_.empty()) return Values_[static_cast<size_t>(position)];
  return Flags_ ? BitOf(position) : position;
}

int32_t CEnumInformation::IndexOfName(const CString& text) const {
  for (size_t i = 0; i < Names_.size(); ++i)
    if (Names_[i] == text) return static_cast<int32_t>(i);
  return -1;
}

CString CEnumInformation::GetName(int32_t value) {
  const auto count = static_cast<int32_t>(Names_.size());
  if (Flags_) {
    std::u16string text;
    text.reserve(100);
    auto append = [&](int32_t position) {
      if (!text.empty()) text += u", ";
      text += Names_[static_cast<size_t>(position)].View();
    };
    if (Values_.empty()) {
      // The value is a set of bits: scan each of the 32 once, so a value with bit 30 or 31
      // set cannot run the scan past the top bit, and skip bits that have no name.
      const auto bits = static_cast<uint32_t>(value);
      for (int32_t i = 0; i < kFlagBits && i < count; ++i)
        if (bits & (uint32_t{1} << i)) append(i);
    } else {
      // A name applies only when all its bits are set. With values 0, 1 and 6, the number 3
      // matches 0 and 1 but not 6, since 3 & 6 is 2.
      for (int32_t i = 0; i < count; ++i)
        if ((value & Values_[static_cast<size_t>(i)]) == Values_[static_cast<size_t>(i)]) append(i);
    }
    return CString(text);
  }
  if (Values_.empty()) {
    // Without explicit values the number is used as an index, so it must lie from 0 to count - 1.
    if (value < 0 || value >= count) throw ArgumentOutOfRangeException(CString(u"Value"), CString(u"ArgumentOutOfRange_Index"));
    return Names_[static_cast<size_t>(value)];
  }
  for (int32_t i = 0; i < count; ++i)
    if (Values_[static_cast<size_t>(i)] == value) return Names_[static_cast<size_t>(i)];
  return CString();
}

int32_t CEnumInformation::Parse(const CString& value) {
  int32_t result = 0;
  if (Flags_) {
    if (CString::IsNullOrEmpty(value)) return 0;
    // Pieces are trimmed, so "C, A" over the names A,B,C gives 4 | 1 = 5, and the ", " that
    // GetName writes can be read back.
    for (const CString& piece : value.Split({u','})) {
      const int32_t position = IndexOfName(piece.Trim());
      if (position >= 0) result |= ValueAt(position);
    }
    return result;
  }
  const int32_t position = IndexOfName(value.Trim());
  // 0 is also the value of the first name when values are positions, so it does not by itself tell
  // a miss from a match.
  return position >= 0 ? ValueAt(position) : 0;
}

int32_t CEnumInformation::Parse(const CString& value, bool /*ignoreCase*/) { return Parse(value); }

}  // namespace zelqo
