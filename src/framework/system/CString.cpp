/*
 * Implements a UTF-16 string value whose text lives in a separate storage object: Intf_ refers to
 * that object, which knows length and capacity, and Value_ points at its characters. A value
 * without storage is null, which is not the same as an empty string, so methods that need the
 * characters call CheckNotNull before touching either field. Methods that assemble text, such as
 * Concat and Remove, work out the total first, call CreateWithCapacity once and fill the result
 * with AppendInPlace. Appending does not enlarge the buffer: Reserve rejects what does not fit,
 * then the characters are written and the new length is set on Intf_. Equality and ordering follow
 * the current culture, while searching, splitting and trimming look at plain UTF-16 units.
 */
#include "framework/system/CString.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "framework/system/CException.h"
#include "framework/system/Environment.h"
#include "platform/CaseMapping.h"
#include "platform/CultureCompare.h"

namespace zelqo {

namespace {

// key is the name of a resource text, not the message itself; it is looked up when the exception
// is built.
[[noreturn]] void ThrowOutOfRange(const char16_t* paramName, const char16_t* key) {
  throw ArgumentOutOfRangeException(CString(paramName), Environment::GetResourceString(CString(key)));
}

// Callers deal with null operands first, because null has its own ordering rules outside this
// helper.
int CultureCompare(const CString& a, const CString& b, bool ignoreCase) {
  std::u16string_view x = a.View(), y = b.View();
  // Identical text is equal in every culture: no virtual call, no collator.
  if (x.size() == y.size() && (x.data() == y.data() || std::memcmp(x.data(), y.data(), x.size() * sizeof(char16_t)) == 0))
    return 0;
  return platform::CurrentCultureCompare().Compare(x.data(), static_cast<int32_t>(x.size()), y.data(),
                                                   static_cast<int32_t>(y.size()), ignoreCase);
}

bool InSet(std::span<const char16_t> set, char16_t c) {
  return std::find(set.begin(), set.end(), c) != set.end();
}

// Lengths are int32_t throughout the class, so a larger size_t must be refused before the cast,
// which could otherwise yield a negative or truncated length.
int32_t CheckedLength(size_t n) {
  if (n > static_cast<size_t>(std::numeric_limits<int32_t>::max())) throw OutOfMemoryException();
  return static_cast<int32_t>(n);
}

}  // namespace

// --- UTF-8 / UTF-16 --------------------------------------------------------------------

std::u16string Utf8ToUtf16(std::string_view s) {
  std::u16string out;
  // The byte count is an upper bound for the result: sequences of one to three bytes give one
  // unit, four bytes give two, and a replacement character uses up at least one byte. The loop
  // therefore does not reallocate.
  out.reserve(s.size());
  size_t i = 0;
  const size_t n = s.size();
  while (i < n) {
    auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
      out.push_back(b0);
      ++i;
      continue;
    }
    int extra;
    char32_t cp;
    // Smallest code point that needs a sequence of this length. It exposes overlong forms: C0 80
    // decodes to 0, which is below 0x80, and is replaced.
    char32_t min;
    if ((b0 & 0xE0) == 0xC0) extra = 1, cp = b0 & 0x1F, min = 0x80;
    else if ((b0 & 0xF0) == 0xE0) extra = 2, cp = b0 & 0x0F, min = 0x800;
    else if ((b0 & 0xF8) == 0xF0) extra = 3, cp = b0 & 0x07, min = 0x10000;
    else {
      // A stray continuation byte (80 to BF) or a lead byte from F8 up cannot start a sequence, so
      // it alone is replaced and decoding resumes at the next byte.
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    size_t j = i + 1;
    bool ok = true;
    for (int k = 0; k < extra; ++k, ++j) {
      // Stops at the end of input or at the first byte that is not of the form 10xxxxxx, leaving j
      // on that byte so it can be decoded afresh.
      if (j >= n || (static_cast<unsigned char>(s[j]) & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      // Each continuation byte adds six bits. E2 82 AC starts with 2, becomes 0x82 and ends as
      // 0x20AC.
      cp = (cp << 6) | (static_cast<unsigned char>(s[j]) & 0x3F);
    }
    // Rejects cut-off sequences, overlong forms, values above the Unicode range and encoded
    // surrogates; letting the last through would put unpaired surrogates in the output.
    if (!ok || cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out.push_back(0xFFFD);
      // One replacement character stands for all the bytes consumed so far. E2 82 41 gives U+FFFD
      // and then 'A', because 41 broke the sequence and is read again; ED A0 80 is complete but
      // encodes a surrogate, so its three bytes give a single U+FFFD.
      i = ok ? j : std::max(j, i + 1);
      continue;
    }
    if (cp >= 0x10000) {
      // Splits the remaining 20 bits over a surrogate pair. For 0x1F600 the rest is 0xF600, whose
      // high ten bits 0x3D give D83D and low ten bits 0x200 give DE00.
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
    i = j;
  }
  return out;
}

std::string Utf16ToUtf8(std::u16string_view s) {
  std::string out;
  // Only a lower bound, since a unit may need up to three bytes; the string grows when the text is
  // not ASCII.
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    char32_t cp = s[i];
    // The test on i + 1 keeps a high surrogate at the very end from reading past the view; it then
    // falls to the next branch and becomes U+FFFD.
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
      // Reverses the split in Utf8ToUtf16: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
      // 0x1F600. The extra increment skips the low half, which would otherwise be seen again as a
      // lone surrogate.
      cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = 0xFFFD;  // a lone surrogate
    }
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

// --- construction -----------------------------------------------------------------------

CString::CString(const char16_t* text) : CString(std::u16string_view(text ? text : u"")) {}
CString::CString(std::u16string_view text) : CString(MakeRef<StringManager>(text)) {}
// A null pointer gives an empty string, not a null one, just as in the char16_t constructor.
CString::CString(const char* utf8) : CString(std::string_view(utf8 ? utf8 : "")) {}
CString::CString(std::string_view utf8) : CString(std::u16string_view(Utf8ToUtf16(utf8))) {}

// Only the signs of the arguments and a null pointer can be checked here; the caller must
// guarantee that chars holds startIndex + length units. Null is accepted when length is 0.
CString CString::Create(const char16_t* chars, int32_t startIndex, int32_t length) {
  if (startIndex < 0) ThrowOutOfRange(u"startIndex", u"ArgumentOutOfRange_StartIndex");
  if (length < 0) ThrowOutOfRange(u"length", u"ArgumentOutOfRange_NegativeLength");
  if (!chars && length > 0) throw ArgumentNullException(CString(u"value"));
  return CString(MakeRef<StringManager>(chars, startIndex, length));
}

CString CString::Create(char16_t c, int32_t count) {
  if (count < 0) ThrowOutOfRange(u"count", u"ArgumentOutOfRange_NegativeCount");
  return CString(MakeRef<StringManager>(c, count));
}

// Starting point for building text: the AppendInPlace calls that follow must stay within this
// capacity, as nothing here grows it later.
CString CString::CreateWithCapacity(int32_t capacity) {
  if (capacity < 0) ThrowOutOfRange(u"capacity", u"ArgumentOutOfRange_NegativeCapacity");
  return CString(MakeRef<StringManager>(capacity));
}

// Makes new storage on each call instead of handing out a shared instance.
CString CString::Empty() { return CString(MakeRef<StringManager>(0)); }

// Accepts nothing but a null pointer, for which it returns a default-constructed value; any other
// pointer throws.
CString CString::FromPointer(const void* p) {
  if (p) throw EInvalidPointer();
  return CString();
}

// Wraps the same storage object instead of copying its characters, so an in-place edit through the
// result is also visible through manager.
CString CString::FromManager(const Ref<IStringManager>& manager) {
  if (!manager) return CString();
  // Every storage is a StringManager; the interface exists for the value's reference part.
  auto* concrete = dynamic_cast<StringManager*>(manager.get());
  ZELQO_ASSERT(concrete != nullptr);
  return CString(Ref<StringManager>::Retain(concrete));
}

void CString::ThrowNull() { throw NullReferenceException(); }

void CString::CheckNotNull() const {
  if (!Intf_) ThrowNull();
}

int32_t CString::GetCapacity() const {
  CheckNotNull();
  return Intf_->Capacity();
}

char16_t CString::GetChars(int32_t index) const {
  CheckNotNull();
  if (index < 0 || index >= Length()) ThrowOutOfRange(u"index", u"ArgumentOutOfRange_Index");
  return Value_[index];
}

CString CString::ToString() const {
  CheckNotNull();
  return *this;
}

std::u16string CString::ToNativeString() const {
  CheckNotNull();
  return std::u16string(View());
}

std::string CString::ToUtf8() const {
  CheckNotNull();
  return Utf16ToUtf8(View());
}

// --- equality and ordering --------------------------------------------------------------

bool CString::Equals(const CString& a, const CString& b) {
  // Two null values are equal, but null does not equal an empty string.
  if (!a.Intf_ || !b.Intf_) return !a.Intf_ && !b.Intf_;
  // Strings of different length are unequal even where the culture's rules would match them, for
  // instance a precomposed letter against a base letter plus combining mark. CompareTo has no such
  // test and may return 0 for that pair.
  if (a.Length() != b.Length()) return false;
  return CultureCompare(a, b, false) == 0;
}

bool CString::Equals(const CString& value) const {
  CheckNotNull();
  if (!value.Intf_) return false;
  return Equals(*this, value);
}

// A null pointer is compared as empty text, unlike a null CString, which the overload above
// reports as unequal.
bool CString::Equals(const char16_t* value) const {
  CheckNotNull();
  return Equals(std::u16string(value ? value : u""));
}

bool CString::Equals(const std::u16string& value) const {
  CheckNotNull();
  std::u16string_view x = View();
  return platform::CurrentCultureCompare().Compare(x.data(), static_cast<int32_t>(x.size()), value.data(),
                                                   static_cast<int32_t>(value.size()), false) == 0;
}

// Null sorts before any string, the empty one included: null against "" gives -1, the reverse
// gives 1, and two nulls give 0.
int32_t CString::Compare(const CString& a, const CString& b) {
  if (!a.Intf_) return b.Intf_ ? -1 : 0;
  if (!b.Intf_) return 1;
  return a.CompareTo(b);
}

int32_t CString::CompareTo(const CString& value) const {
  CheckNotNull();
  if (!value.Intf_) return 1;
  return CultureCompare(*this, value, false);
}

// Unlike Compare, this throws when either operand is null instead of ordering it.
int32_t CString::CompareIgnoreCase(const CString& a, const CString& b) {
  a.CheckNotNull();
  b.CheckNotNull();
  return CultureCompare(a, b, true);
}

// --- concatenation ----------------------------------------------------------------------

CString CString::Concat(const CString& a, const CString& b) {
  // With one side null or empty the other is returned and no text is copied into a new buffer
  // here; if both are, the result is Empty() and not null.
  if (IsNullOrEmpty(a)) return IsNullOrEmpty(b) ? Empty() : b;
  if (IsNullOrEmpty(b)) return a;
  return Concat(std::initializer_list<CString>{a, b});
}

CString CString::Concat(const CString& a, const CString& b, const CString& c) {
  const CString* parts[] = {&a, &b, &c};
  int64_t total = 0;
  // Summing in 64 bits cannot overflow for three strings, so a single CheckedLength on the total
  // is enough.
  for (const CString* p : parts) total += p->View().size();
  CString result = CreateWithCapacity(CheckedLength(static_cast<size_t>(total)));
  for (const CString* p : parts) result.AppendInPlace(p->View().data(), static_cast<int32_t>(p->View().size()));
  return result;
}

CString CString::Concat(const CString& a, const CString& b, const CString& c, const CString& d) {
  return Concat(std::initializer_list<CString>{a, b, c, d});
}

CString CString::Concat(std::span<const CString> values) {
  // An empty list is an error, whereas a list of empty strings yields an empty string.
  if (values.empty()) throw ArgumentNullException(CString(u"values"));
  int64_t total = 0;
  for (const CString& v : values) {
    total += static_cast<int64_t>(v.View().size());
    // Checked inside the loop, so the sum stops soon after passing the int32_t limit and the cast
    // below is exact.
    if (total > std::numeric_limits<int32_t>::max()) throw OutOfMemoryException();
  }
  CString result = CreateWithCapacity(static_cast<int32_t>(total));
  for (const CString& v : values) result.AppendInPlace(v.View().data(), static_cast<int32_t>(v.View().size()));
  return result;
}

// --- searching --------------------------------------------------------------------------

int32_t CString::IndexOf(char16_t value) const {
  CheckNotNull();
  std::u16string_view v = View();
  size_t at = v.find(value);
  return at == std::u16string_view::npos ? -1 : static_cast<int32_t>(at);
}

int32_t CString::IndexOf(const CString& value) const {
  if (value.IsNull()) throw ArgumentNullException(CString(u"value"));
  CheckNotNull();
  if (value.Length() == 0) return -1;
  // Matches unit by unit, without culture rules, so it can miss text that Equals or CompareTo
  // would treat as equal.
  size_t at = View().find(value.View());
  return at == std::u16string_view::npos ? -1 : static_cast<int32_t>(at);
}

int32_t CString::IndexOfAny(std::span<const char16_t> anyOf, int32_t startIndex) const {
  CheckNotNull();
  // A startIndex beyond the length makes the count negative, which the longer overload rejects.
  return IndexOfAny(anyOf, startIndex, Length() - startIndex);
}

int32_t CString::IndexOfAny(std::span<const char16_t> anyOf, int32_t startIndex, int32_t count) const {
  CheckNotNull();
  if (anyOf.empty()) throw ArgumentNullException();
  // Written as a subtraction because startIndex + count could overflow; the sign tests must come
  // first to keep Length() - count in range.
  if (startIndex < 0 || count < 0 || startIndex > Length() - count) throw ArgumentOutOfRangeException();
  for (int32_t i = 0; i < count; ++i)
    if (InSet(anyOf, Value_[startIndex + i])) return i;
  return -1;
}

int32_t CString::LastIndexOf(char16_t value) const {
  CheckNotNull();
  return LastIndexOf(value, Length() - 1, Length());
}

int32_t CString::LastIndexOf(char16_t value, int32_t startIndex, int32_t count) const {
  CheckNotNull();
  // The last check keeps the backward scan inside the string.
  if (startIndex < 0 || startIndex >= Length() || count < 0 || count > Length() || startIndex - count + 1 < 0)
    throw ArgumentOutOfRangeException();
  // startIndex is the high end of the window: with startIndex 4 and count 3 the units at 4, 3 and
  // 2 are examined. The result is an index into the whole string.
  for (int32_t i = startIndex; i > startIndex - count; --i)
    if (Value_[i] == value) return i;
  return -1;
}

int32_t CString::LastIndexOfAny(std::span<const char16_t> anyOf) const {
  CheckNotNull();
  return LastIndexOfAny(anyOf, 0, Length());
}

// startIndex is the low end of the window here, unlike in LastIndexOf; the scan starts at
// startIndex + count - 1 and moves down to it.
int32_t CString::LastIndexOfAny(std::span<const char16_t> anyOf, int32_t startIndex, int32_t count) const {
  CheckNotNull();
  if (anyOf.empty()) throw ArgumentNullException();
  if (startIndex < 0 || count < 0 || startIndex > Length() - count) throw ArgumentOutOfRangeException();
  for (int32_t i = count - 1; i >= 0; --i)
    if (InSet(anyOf, Value_[startIndex + i])) return i;
  return -1;
}

// --- extraction -------------------------------------------------------------------------

CString CString::Substring(int32_t startIndex) const {
  CheckNotNull();
  return Substring(startIndex, Length() - startIndex);
}

CString CString::Substring(int32_t startIndex, int32_t length) const {
  CheckNotNull();
  const int32_t n = Length();
  if (startIndex < 0) ThrowOutOfRange(u"startIndex", u"ArgumentOutOfRange_StartIndex");
  if (startIndex > n) ThrowOutOfRange(u"startIndex", u"ArgumentOutOfRange_StartIndexLargerThanLength");
  if (length < 0) ThrowOutOfRange(u"length", u"ArgumentOutOfRange_NegativeLength");
  // Both values are known to be non-negative by now, so n - length cannot overflow. With n = 5,
  // startIndex 3 and length 4, 3 > 1 throws.
  if (startIndex > n - length) ThrowOutOfRange(u"length", u"ArgumentOutOfRange_IndexLength");
  if (length == 0) return Empty();
  // The full range needs no new storage, so the string itself is returned.
  if (startIndex == 0 && length == n) return *this;
  return CString(MakeRef<StringManager>(Value_, startIndex, length));
}

CString CString::Remove(int32_t startIndex, int32_t count) const {
  CheckNotNull();
  const int32_t n = Length();
  if (startIndex < 0) ThrowOutOfRange(u"startIndex", u"ArgumentOutOfRange_StartIndex");
  // A negative count would copy past the end.
  if (count < 0) ThrowOutOfRange(u"count", u"ArgumentOutOfRange_NegativeCount");
  if (startIndex > n - count) ThrowOutOfRange(u"startIndex+Count", u"ArgumentOutOfRange_StartIndexLessThanLength");
  if (count == n) return Empty();
  // The exact final size is known, so the two appends fill the buffer completely. Removing 2 units
  // at 1 from "abcdef" appends "a", then the 3 units from index 3, giving "adef".
  CString result = CreateWithCapacity(n - count);
  result.AppendInPlace(Value_, startIndex);
  result.AppendInPlace(Value_ + startIndex + count, n - startIndex - count);
  return result;
}

// Each separator ends a piece, and empty pieces are kept: "a,,b" split at a comma gives "a", ""
// and "b", and "a," gives "a" and "". An empty string gives no pieces at all, and without
// separators the whole text comes back as one piece.
StringArray CString::Split(std::span<const char16_t> separators) const {
  CheckNotNull();
  StringArray pieces;
  const int32_t n = Length();
  if (n == 0) return pieces;
  int32_t start = 0;
  for (int32_t i = 0; i < n; ++i) {
    if (InSet(separators, Value_[i])) {
      pieces.push_back(Substring(start, i - start));
      start = i + 1;
    }
  }
  pieces.push_back(Substring(start, n - start));
  return pieces;
}

namespace {
enum TrimSides { TrimHead = 1, TrimTail = 2 };

// Null becomes an empty string instead of an exception. Blank means any unit up to U+0020, so
// control characters go too while U+00A0 stays. For "  ab " first stops at 2 and last at 4, giving
// Substring(2, 2); in an all-blank string the bounds meet and the result is empty.
CString TrimImpl(const CString& s, int sides) {
  if (s.IsNull()) return CString::Empty();
  std::u16string_view v = s.View();
  size_t first = 0, last = v.size();
  if (sides & TrimHead)
    while (first < last && v[first] <= u' ') ++first;
  if (sides & TrimTail)
    while (last > first && v[last - 1] <= u' ') --last;
  return s.Substring(static_cast<int32_t>(first), static_cast<int32_t>(last - first));
}
}  // namespace

CString CString::Trim() const { return TrimImpl(*this, TrimHead | TrimTail); }
CString CString::TrimStart() const { return TrimImpl(*this, TrimHead); }
CString CString::TrimEnd() const { return TrimImpl(*this, TrimTail); }

CString CString::ToUpper() const {
  CheckNotNull();
  // The mapping overwrites its buffer, so it must run on a copy or this string would change. It
  // works within the existing length.
  CString result = CopyWithCapacity(Length());
  platform::ToUpperInPlace(result.Value_, result.Length());
  return result;
}

CString CString::ToLower() const {
  CheckNotNull();
  CString result = CopyWithCapacity(Length());
  platform::ToLowerInPlace(result.Value_, result.Length());
  return result;
}

CharArray CString::ToCharArray(int32_t startIndex, int32_t length) const {
  CheckNotNull();
  const int32_t n = Length();
  if (startIndex < 0 || startIndex > n || startIndex > n - length)
    ThrowOutOfRange(u"startIndex", u"ArgumentOutOfRange_Index");
  if (length < 0) ThrowOutOfRange(u"length", u"ArgumentOutOfRange_Index");
  return CharArray(Value_ + startIndex, Value_ + startIndex + length);
}

int32_t CString::GetHashCode() const {
  CheckNotNull();
  return Intf_->GetStringHashCode();
}

// --- in place ---------------------------------------------------------------------------

void CString::Reserve(int32_t required) const {
  if (required < 0 || required > Intf_->Capacity()) throw IndexOutOfRangeException();
}

void CString::SetLength(int32_t length) {
  CheckNotNull();
  if (length < 0) ThrowOutOfRange(u"length", u"ArgumentOutOfRange_NegativeLength");
  // Lengthening is allowed only up to the capacity; beyond it this throws and the length stays as
  // it was.
  Reserve(length);
  Intf_->SetLength(length);
}

void CString::SetChars(int32_t index, char16_t value) {
  CheckNotNull();
  // The limit is the current length, not the capacity, so a string cannot be extended by setting
  // characters.
  if (index < 0 || index >= Length()) ThrowOutOfRange(u"index", u"ArgumentOutOfRange_Index");
  Value_[index] = value;
}

void CString::NullTerminate() {
  CheckNotNull();
  // The buffer always has one character beyond the capacity.
  Value_[Length()] = 0;
}

CString CString::CopyWithCapacity(int32_t capacity) const {
  CheckNotNull();
  return CopyWithCapacity(capacity, 0, Length());
}

CString CString::CopyWithCapacity(int32_t capacity, int32_t startIndex, int32_t length) const {
  CheckNotNull();
  if (startIndex < 0 || length < 0 || startIndex > Length() - length)
    ThrowOutOfRange(u"startIndex", u"ArgumentOutOfRange_Index");
  // The capacity may exceed the copied length, which leaves room for later appends, but a smaller
  // one is refused before anything is allocated.
  if (capacity < length) ThrowOutOfRange(u"capacity", u"ArgumentOutOfRange_SmallCapacity");
  CString result = CreateWithCapacity(capacity);
  result.AppendInPlace(Value_ + startIndex, length);
  return result;
}

void CString::FillSubstring(int32_t index, const CString& value) {
  CheckNotNull();
  const int32_t n = static_cast<int32_t>(value.View().size());
  // The limit is the capacity, not the length, and the length is left unchanged, so characters
  // written past it need a SetLength to count as text. With capacity 10 and a value of 4 units the
  // last valid index is 6.
  if (index < 0 || index > Intf_->Capacity() - n) throw IndexOutOfRangeException();
  if (n > 0) std::memmove(Value_ + index, value.Value_, static_cast<size_t>(n) * sizeof(char16_t));
}

void CString::AppendInPlace(const CString& value) {
  AppendInPlace(value.Value_, static_cast<int32_t>(value.View().size()));
}

void CString::AppendInPlace(char16_t value) { AppendInPlace(value, 1); }

void CString::AppendInPlace(char16_t value, int32_t count) {
  CheckNotNull();
  if (count < 0) ThrowOutOfRange(u"count", u"ArgumentOutOfRange_NegativeCount");
  const int32_t n = Length();
  // An overflowing sum is passed as -1, which Reserve rejects with the same exception as a lack of
  // room.
  Reserve(n > std::numeric_limits<int32_t>::max() - count ? -1 : n + count);
  std::fill_n(Value_ + n, count, value);
  Intf_->SetLength(n + count);
}

void CString::AppendInPlace(const char16_t* chars, int32_t count) {
  CheckNotNull();
  if (count < 0) ThrowOutOfRange(u"count", u"ArgumentOutOfRange_NegativeCount");
  // Returning early means chars may be null when there is nothing to copy.
  if (count == 0) return;
  const int32_t n = Length();
  Reserve(n > std::numeric_limits<int32_t>::max() - count ? -1 : n + count);
  // memmove and not memcpy, because chars may point into this same buffer, as when a string is
  // appended to itself.
  std::memmove(Value_ + n, chars, static_cast<size_t>(count) * sizeof(char16_t));
  Intf_->SetLength(n + count);
}

void CString::RemoveInPlace(int32_t startIndex, int32_t count) {
  CheckNotNull();
  const int32_t n = Length();
  if (startIndex < 0 || count < 0 || startIndex > n - count) ThrowOutOfRange(u"index", u"ArgumentOutOfRange_Index");
  // Slides the tail down over the gap; the ranges can overlap, hence memmove. Removing 2 units at
  // 1 from "abcdef" moves 3 units from index 3 to 1, and the length then drops to 4. The move must
  // come before the length changes.
  std::memmove(Value_ + startIndex, Value_ + startIndex + count,
               static_cast<size_t>(n - startIndex - count) * sizeof(char16_t));
  Intf_->SetLength(n - count);
}

}  // namespace zelqo
