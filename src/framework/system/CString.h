// CString: the string value of the whole framework. An immutable UTF-16 text whose
// characters live in a shared, reference-counted StringManager, so copying never copies
// characters.
//
//   CString name = u"Task 1";          // or "Task 1" (UTF-8 at the boundary)
//   if (name.Equals(other)) ...        // culture comparison, case-sensitive
//
// Null and empty differ: a default CString is null (no storage); CString(u"") is empty and
// not null. Text comparisons go through the culture comparison of the platform layer
// (platform/CultureCompare.h); identical text short-cuts to equal.
//
// Lifetime: the storage lives while a CString or a CObject refers to it. The length is read
// from the storage, so a CString taken from a CStringBuilder sees the builder's later
// in-place writes (the in-place operations at the end exist only for the builder).
// Thread rules: a CString is a value; sharing storage between threads is safe.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "framework/Forward.h"
#include "framework/system/Ref.h"
#include "framework/system/StringManager.h"

namespace zelqo {

class CString;
using StringArray = std::vector<CString>;
using CharArray = std::vector<char16_t>;

class CString {
 public:
  // The null string.
  CString() noexcept = default;
  CString(std::nullptr_t) noexcept {}
  // A new storage holding a copy (never null, also for empty text).
  CString(const char16_t* text);
  CString(std::u16string_view text);
  CString(const std::u16string& text) : CString(std::u16string_view(text)) {}
  // UTF-8 text, converted; malformed sequences become U+FFFD.
  CString(const char* utf8);
  explicit CString(std::string_view utf8);
  explicit CString(const std::string& utf8) : CString(std::string_view(utf8)) {}
  // Pointers other than character pointers must not turn into text.
  template <class T>
    requires(!std::is_same_v<std::remove_cv_t<T>, char> && !std::is_same_v<std::remove_cv_t<T>, char16_t>)
  CString(T*) = delete;

  // length characters of chars from startIndex.
  static CString Create(const char16_t* chars, int32_t startIndex, int32_t length);
  // count copies of c.
  static CString Create(char16_t c, int32_t count);
  static CString CreateWithCapacity(int32_t capacity);
  // A new empty, non-null string (fresh storage on every call).
  static CString Empty();
  // How code writes the null string as a literal: nullptr gives the null string; any other
  // pointer raises EInvalidPointer ("Invalid pointer assignment").
  static CString FromPointer(const void* p);
  // nullptr gives the null string.
  static CString FromManager(const Ref<IStringManager>& manager);

  void SetNull() noexcept { Intf_ = nullptr, Value_ = nullptr; }
  bool IsNull() const noexcept { return !Intf_; }
  static bool IsNullOrEmpty(const CString& s) noexcept { return !s.Intf_ || s.Intf_->Length() == 0; }
  // Raises NullReferenceException for the null string.
  void CheckNotNull() const;

  // Length and capacity of the storage; the null string raises NullReferenceException.
  int32_t GetLength() const {
    if (!Intf_) ThrowNull();
    return Intf_->Length();
  }
  int32_t GetCapacity() const;
  // The character at index; outside 0 .. length - 1 raises ArgumentOutOfRangeException.
  char16_t GetChars(int32_t index) const;
  char16_t operator[](int32_t index) const { return GetChars(index); }
  // The characters (not zero-terminated in general); null for the null string.
  const char16_t* Data() const noexcept { return Value_; }
  std::u16string_view View() const noexcept {
    return Intf_ ? std::u16string_view(Value_, static_cast<size_t>(Intf_->Length())) : std::u16string_view();
  }
  const Ref<StringManager>& Manager() const noexcept { return Intf_; }

  // The text; NullReferenceException for the null string.
  CString ToString() const;
  std::u16string ToNativeString() const;
  std::string ToUtf8() const;

  // Equality: both null equal; null and non-null differ; otherwise the lengths are equal
  // and the culture comparison says equal.
  friend bool operator==(const CString& a, const CString& b) { return Equals(a, b); }
  friend bool operator==(const CString& a, std::nullptr_t) noexcept { return a.IsNull(); }
  static bool Equals(const CString& a, const CString& b);
  // NullReferenceException when this string is null; false when value is null.
  bool Equals(const CString& value) const;
  // Native text: NullReferenceException when this string is null; otherwise the culture
  // comparison alone (text of different length may be equal).
  bool Equals(const char16_t* value) const;
  bool Equals(const std::u16string& value) const;

  // Two nulls 0; null sorts first; otherwise a.CompareTo(b).
  static int32_t Compare(const CString& a, const CString& b);
  // -1, 0, 1 by the culture comparison; 1 when value is null.
  int32_t CompareTo(const CString& value) const;
  static int32_t CompareIgnoreCase(const CString& a, const CString& b);

  // Null or empty operands give the other operand itself (no copy).
  static CString Concat(const CString& a, const CString& b);
  // Null operands count as empty; always a new string.
  static CString Concat(const CString& a, const CString& b, const CString& c);
  static CString Concat(const CString& a, const CString& b, const CString& c, const CString& d);
  // ArgumentNullException("values") for an empty list.
  static CString Concat(std::span<const CString> values);
  static CString Concat(std::initializer_list<CString> values) {
    return Concat(std::span<const CString>(values.begin(), values.size()));
  }
  friend CString operator+(const CString& a, const CString& b) { return Concat(a, b); }

  // Searching: 0-based positions, -1 when absent; ordinal (code units).
  int32_t IndexOf(char16_t value) const;
  // ArgumentNullException("value") when value is null; an empty value gives -1.
  int32_t IndexOf(const CString& value) const;
  bool Contains(const CString& value) const { return IndexOf(value) >= 0; }
  // The hit's offset from startIndex. An empty anyOf raises ArgumentNullException.
  int32_t IndexOfAny(std::span<const char16_t> anyOf) const { return IndexOfAny(anyOf, 0); }
  int32_t IndexOfAny(std::span<const char16_t> anyOf, int32_t startIndex) const;
  int32_t IndexOfAny(std::span<const char16_t> anyOf, int32_t startIndex, int32_t count) const;
  int32_t LastIndexOf(char16_t value) const;
  // Scans count characters backwards from startIndex.
  int32_t LastIndexOf(char16_t value, int32_t startIndex, int32_t count) const;
  int32_t LastIndexOfAny(std::span<const char16_t> anyOf) const;
  int32_t LastIndexOfAny(std::span<const char16_t> anyOf, int32_t startIndex, int32_t count) const;

  CString Substring(int32_t startIndex) const;
  CString Substring(int32_t startIndex, int32_t length) const;
  CString Remove(int32_t startIndex, int32_t count) const;
  // The pieces between separator characters; an empty string gives no pieces.
  StringArray Split(std::span<const char16_t> separators) const;
  StringArray Split(std::initializer_list<char16_t> separators) const {
    return Split(std::span<const char16_t>(separators.begin(), separators.size()));
  }
  // Strip characters U+0020 and below; the null string gives an empty string.
  CString Trim() const;
  CString TrimStart() const;
  CString TrimEnd() const;
  CString ToUpper() const;
  CString ToLower() const;
  CharArray ToCharArray(int32_t startIndex, int32_t length) const;

  // The string hash; NullReferenceException for the null string.
  int32_t GetHashCode() const;

  // Composite formatting with "{0}" placeholders (defined with CStringBuilder).
  static CString Format(const CString& format, const CObject& arg0);
  static CString Format(const CString& format, const CObject& arg0, const CObject& arg1);
  static CString Format(const CString& format, const CObject& arg0, const CObject& arg1, const CObject& arg2);
  static CString Format(const CString& format, std::span<const CObject> args);
  static CString Format(const Ref<IFormatProvider>& provider, const CString& format, std::span<const CObject> args);

  // In-place operations, for CStringBuilder on storage it owns. None resets the cached hash.
  void SetLength(int32_t length);
  // ArgumentOutOfRangeException("index") at or past the length.
  void SetChars(int32_t index, char16_t value);
  void SetCharUnchecked(int32_t index, char16_t value) { Intf_->MutableData()[index] = value; }
  void NullTerminate();
  // A new storage of the given capacity holding the text, or length characters of it
  // from startIndex.
  CString CopyWithCapacity(int32_t capacity) const;
  CString CopyWithCapacity(int32_t capacity, int32_t startIndex, int32_t length) const;
  // Copies value into the storage at index; IndexOutOfRangeException past the capacity.
  void FillSubstring(int32_t index, const CString& value);
  // Append at the length; IndexOutOfRangeException past the capacity.
  void AppendInPlace(const CString& value);
  void AppendInPlace(char16_t value);
  void AppendInPlace(char16_t value, int32_t count);
  void AppendInPlace(const char16_t* chars, int32_t count);
  // Moves the tail after [startIndex, startIndex + count) down.
  void RemoveInPlace(int32_t startIndex, int32_t count);

 private:
  friend class CObject;
  explicit CString(Ref<StringManager> m) noexcept : Value_(m ? m->GetValue() : nullptr), Intf_(std::move(m)) {}
  [[noreturn]] static void ThrowNull();
  int32_t Length() const noexcept { return Intf_->Length(); }
  void Reserve(int32_t required) const;

  char16_t* Value_ = nullptr;
  Ref<StringManager> Intf_;
};

// UTF-8 <-> UTF-16 at library and file boundaries; malformed input becomes U+FFFD.
std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);

}  // namespace zelqo
