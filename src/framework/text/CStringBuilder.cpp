/*
 * Keeps the text under construction in one CString, m_stringValue, and edits that string's storage
 * in place. Appends run through AppendChars or AppendRepeat, which make sure there is room and
 * that no other string shares the storage before they write. Prepare does both jobs for the slower
 * paths and for edits that do not lengthen the text. ToString merely shares the storage, so the
 * reference count is what tells the next write to move to a copy first.
 */
#include "framework/text/CStringBuilder.h"

#include <algorithm>
#include <cstring>

#include "framework/system/CChar.h"
#include "framework/system/CException.h"
#include "framework/system/CInteger.h"

namespace zelqo {

namespace {

// Also used when a caller asks for capacity 0, so doubling never starts from zero.
constexpr int32_t kDefaultCapacity = 16;

// The exception text shows the key first and the parameter second, as in "ArgumentOutOfRange_Index
// - index".
[[noreturn]] void ThrowOutOfRange(const char16_t* paramName, const char16_t* key) {
  throw ArgumentOutOfRangeException(CString(paramName), CString(key));
}

}  // namespace

CStringBuilder::CStringBuilder() : CStringBuilder(kDefaultCapacity) {}

CStringBuilder::CStringBuilder(int32_t capacity) {
  if (capacity < 0) ThrowOutOfRange(u"capacity", u"ArgumentOutOfRange_MustBePositive");
  m_stringValue = CString::CreateWithCapacity(capacity == 0 ? kDefaultCapacity : capacity);
}

CStringBuilder::CStringBuilder(const CString& value, int32_t capacity)
    : CStringBuilder(value, 0, value.GetLength(), capacity) {}

// The checks run in a fixed order, so a call with several bad arguments reports capacity first,
// then length, then startIndex.
CStringBuilder::CStringBuilder(const CString& value, int32_t startIndex, int32_t length, int32_t capacity) {
  if (capacity < 0) ThrowOutOfRange(u"capacity", u"ArgumentOutOfRange_MustBePositive");
  if (length < 0) ThrowOutOfRange(u"length", u"ArgumentOutOfRange_MustBeNonNegNum");
  if (startIndex < 0) ThrowOutOfRange(u"startIndex", u"ArgumentOutOfRange_StartIndex");
  // Both numbers are non-negative here, so the subtraction cannot overflow as startIndex + length
  // could. For "abc" with start 2 and length 2, 2 > 1 raises.
  if (startIndex > value.GetLength() - length) ThrowOutOfRange(u"length", u"ArgumentOutOfRange_IndexLength");
  int32_t start = capacity == 0 ? kDefaultCapacity : capacity;
  while (start < length) {
    // Doubling from 2^30 would pass the 32-bit range, so the exact length is taken instead. Below
    // that, a capacity of 3 for 5 characters becomes 6.
    if (start >= (int32_t{1} << 30)) {
      start = length;
      break;
    }
    start *= 2;
  }
  m_stringValue = value.CopyWithCapacity(start, startIndex, length);
}

int32_t CStringBuilder::GetCapacity() const { return m_stringValue.GetCapacity(); }

// Copies the text into new storage; other strings that hold the old storage keep it alive. Callers
// pass at least the current capacity, so the text fits.
void CStringBuilder::MoveToCapacity(int32_t capacity) {
  m_stringValue = m_stringValue.CopyWithCapacity(capacity);
}

// Takes 64 bits so that callers can add length and count without wrapping. A requiredLength of 0
// asks only for unshared storage. Growing copies the text anyway, so sharing needs checking only
// when there is room already.
void CStringBuilder::Prepare(int64_t requiredLength) {
  const int32_t capacity = m_stringValue.GetCapacity();
  if (requiredLength > capacity) {
    // Lengths are 32-bit: anything past that range is the 32-bit overflow.
    if (requiredLength > MaxCapacity) throw OutOfMemoryException();
    // Capacity 16 with 17 needed gives 32; capacity 4 with 100 needed gives 100, since 8 is too
    // small.
    int64_t newCapacity = std::max<int64_t>(int64_t{capacity} * 2, requiredLength);
    // Doubling may pass the limit, but requiredLength is already known not to, so the capped value
    // still holds the text.
    newCapacity = std::min<int64_t>(newCapacity, MaxCapacity);
    if (newCapacity <= 0) ThrowOutOfRange(u"newCapacity", u"ArgumentOutOfRange_NegativeCapacity");
    MoveToCapacity(static_cast<int32_t>(newCapacity));
  } else if (m_stringValue.Manager()->GetRefCount() > 1) {
    // A string handed out by ToString still uses this storage: leave it unchanged.
    MoveToCapacity(capacity);
  }
}

char16_t CStringBuilder::get_Chars(int32_t index) {
  // Checked like the write: an unchecked read past the text would read outside the storage.
  if (index < 0 || index >= m_stringValue.GetLength()) ThrowOutOfRange(u"index", u"ArgumentOutOfRange_Index");
  return m_stringValue.Data()[index];
}

void CStringBuilder::set_Chars(int32_t index, char16_t value) {
  if (index < 0 || index >= m_stringValue.GetLength()) ThrowOutOfRange(u"index", u"ArgumentOutOfRange_Index");
  // Detaches the text from strings returned earlier. It comes after the index check, so a bad
  // index costs no copy.
  Prepare(0);
  m_stringValue.SetCharUnchecked(index, value);
}

int32_t CStringBuilder::get_Length() { return m_stringValue.GetLength(); }

void CStringBuilder::set_Length(int32_t value) {
  if (value < 0) ThrowOutOfRange(u"newlength", u"ArgumentOutOfRange_NegativeLength");
  const int32_t length = m_stringValue.GetLength();
  // An unchanged length leaves even shared storage alone.
  if (value == length) return;
  if (value > m_stringValue.GetCapacity()) {
    // Grows to exactly value, without doubling. The new storage belongs to the builder alone, so
    // Prepare is not needed on this path.
    MoveToCapacity(value);
  } else {
    Prepare(0);
  }
  // The places past the old end may still hold characters cut off earlier, so they are overwritten
  // with zeros before they count as text.
  if (value > length) m_stringValue.AppendInPlace(u'\0', value - length);
  m_stringValue.SetLength(value);
  // After shrinking, an old character stands where the text now ends: cutting "hello" to 2 leaves
  // an "l" there.
  m_stringValue.NullTerminate();
}

// A null pointer or a count of zero or less is ignored without an error; callers that want one
// must check first.
void CStringBuilder::AppendChars(const char16_t* chars, int32_t count) {
  if (!chars || count <= 0) return;
  // Borrowed pointer: Prepare may replace this storage, so it is not used after that call.
  StringManager* storage = m_stringValue.Manager().get();
  const int32_t length = storage->Length();
  // The common case: room in storage no one else sees.
  if (count <= storage->Capacity() - length && storage->GetRefCount() == 1) {
    char16_t* end = storage->MutableData() + length;
    if (count == 1) {
      *end = *chars;
    } else {
      std::memcpy(end, chars, static_cast<size_t>(count) * sizeof(char16_t));
    }
    storage->SetLength(length + count);
    return;
  }
  // chars may point into the storage being left, as when AppendFormat is given this builder's own
  // text. The string that the caller holds keeps those characters valid during the copy.
  Prepare(int64_t{length} + count);
  m_stringValue.AppendInPlace(chars, count);
}

void CStringBuilder::AppendRepeat(char16_t value, int32_t repeatCount) {
  if (repeatCount < 0) ThrowOutOfRange(u"repeatCount", u"ArgumentOutOfRange_NegativeCount");
  if (repeatCount == 0) return;
  // With one character present and a repeatCount of 2147483647 the sum is 2147483648, which
  // Prepare refuses before allocating.
  Prepare(int64_t{m_stringValue.GetLength()} + repeatCount);
  m_stringValue.AppendInPlace(value, repeatCount);
}

StringBuilder& CStringBuilder::Append(const CString& value) {
  if (!CString::IsNullOrEmpty(value)) AppendChars(value.Data(), value.GetLength());
  return *this;
}

StringBuilder& CStringBuilder::Append(std::u16string_view value) {
  // Must come before the narrowing cast: a size of 2^32 + 1 would otherwise turn into 1 and append
  // a single character.
  if (value.size() > static_cast<size_t>(MaxCapacity)) throw OutOfMemoryException();
  AppendChars(value.data(), static_cast<int32_t>(value.size()));
  return *this;
}

StringBuilder& CStringBuilder::Append(char16_t value) {
  AppendChars(&value, 1);
  return *this;
}

StringBuilder& CStringBuilder::Append(char16_t value, int32_t repeatCount) {
  AppendRepeat(value, repeatCount);
  return *this;
}

StringBuilder& CStringBuilder::Append(const CChar& value) { return Append(value.ToChar()); }

StringBuilder& CStringBuilder::Append(int32_t value) { return Append(CInteger(value).ToString()); }

StringBuilder& CStringBuilder::Append(const CharArray& value, int32_t startIndex, int32_t charCount) {
  // An empty array is treated as a null one: only start 0 with count 0 is accepted.
  if (value.empty()) {
    if (startIndex != 0 || charCount != 0) throw ArgumentNullException(CString(u"value"));
    return *this;
  }
  // Returns before startIndex is looked at, so any start passes when nothing is to be copied.
  if (charCount == 0) return *this;
  if (startIndex < 0) ThrowOutOfRange(u"startIndex", u"ArgumentOutOfRange_GenericPositive");
  if (charCount < 0) ThrowOutOfRange(u"count", u"ArgumentOutOfRange_GenericPositive");
  // Added in 64 bits, so two large arguments cannot wrap round and pass the check.
  if (int64_t{startIndex} + charCount > static_cast<int64_t>(value.size()))
    ThrowOutOfRange(u"count", u"ArgumentOutOfRange_Index");
  AppendChars(value.data() + startIndex, charCount);
  return *this;
}

StringBuilder& CStringBuilder::Append(const CObject& value) {
  if (!value.IsNull()) Append(value.ToString());
  return *this;
}

StringBuilder& CStringBuilder::Append(const char16_t* value, int32_t count) {
  if (value) {
    AppendChars(value, count);
    m_stringValue.NullTerminate();
  }
  return *this;
}

StringBuilder& CStringBuilder::Remove(int32_t startIndex, int32_t length) {
  if (length < 0) ThrowOutOfRange(u"length", u"ArgumentOutOfRange_NegativeLength");
  if (startIndex < 0) ThrowOutOfRange(u"startIndex", u"ArgumentOutOfRange_StartIndex");
  // Also catches a start past the end, even for length 0, because the right side is then negative.
  if (length > m_stringValue.GetLength() - startIndex) ThrowOutOfRange(u"index", u"ArgumentOutOfRange_Index");
  if (length > 0) {
    // The removal shifts characters within the storage, so a shared one has to be copied first.
    Prepare(0);
    m_stringValue.RemoveInPlace(startIndex, length);
    m_stringValue.NullTerminate();
  }
  return *this;
}

// The returned CString raises the reference count. If it is gone again before the next write, that
// write needs no copy.
CString CStringBuilder::ToString() { return m_stringValue; }

}  // namespace zelqo
