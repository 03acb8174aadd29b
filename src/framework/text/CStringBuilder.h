// CStringBuilder: builds a CString by appending into storage that grows by doubling, and
// expands composite format texts ("{0}", "{1,-8}", "{0:%.2f}") with CObject arguments.
//
//   Ref<StringBuilder> sb = MakeRef<CStringBuilder>();
//   sb->Append(u"Task ").Append(7);
//   CString text = sb->ToString();
//
// Every Append, AppendFormat and Remove returns the builder itself, for chaining; the
// caller's own reference keeps it alive. Appends are amortised constant time; characters
// are written in place. ToString hands
// out the builder's storage without copying; the builder's next write moves its text into
// new storage first, so a string once handed out never changes.
//
// Lifetime: reference-counted; thread rules: one thread at a time, nothing is locked.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "framework/system/BaseInterface.h"
#include "framework/system/CObject.h"
#include "framework/system/CString.h"
#include "framework/system/IFormatProvider.h"

namespace zelqo {

class CChar;

class StringBuilder : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{FB3C39BB-FA33-458B-89E7-E81F0FF803E1}");

  // The character at a 0-based index. Both raise ArgumentOutOfRangeException("index")
  // outside the text.
  virtual char16_t get_Chars(int32_t index) = 0;
  virtual void set_Chars(int32_t index, char16_t value) = 0;
  virtual int32_t get_Length() = 0;
  // Shrinking keeps the first value characters, growing adds U+0000 characters.
  virtual void set_Length(int32_t value) = 0;

  // A null or empty value appends nothing.
  virtual StringBuilder& Append(const CString& value) = 0;
  virtual StringBuilder& Append(std::u16string_view value) = 0;
  virtual StringBuilder& Append(char16_t value) = 0;
  virtual StringBuilder& Append(char16_t value, int32_t repeatCount) = 0;
  virtual StringBuilder& Append(const CChar& value) = 0;
  // The decimal text.
  virtual StringBuilder& Append(int32_t value) = 0;
  virtual StringBuilder& Append(const CharArray& value, int32_t startIndex, int32_t charCount) = 0;
  // The value's text; the null value appends nothing.
  virtual StringBuilder& Append(const CObject& value) = 0;
  // count characters; a null pointer appends nothing.
  virtual StringBuilder& Append(const char16_t* value, int32_t count) = 0;
  virtual StringBuilder& AppendFormat(const Ref<IFormatProvider>& provider, const CString& format,
                                          std::span<const CObject> args) = 0;
  virtual StringBuilder& Remove(int32_t startIndex, int32_t length) = 0;

  // A zero-terminated native text (a literal), so u"..." picks one overload.
  StringBuilder& Append(const char16_t* value) { return Append(std::u16string_view(value)); }
  StringBuilder& Append(const std::u16string& value) { return Append(std::u16string_view(value)); }

 protected:
  ~StringBuilder() = default;
};

class CStringBuilder : public Implements<TBaseInterfacedObject, StringBuilder> {
 public:
  static constexpr int32_t MaxCapacity = 2147483647;

  // Capacity 16.
  CStringBuilder();
  explicit CStringBuilder(int32_t capacity);
  // A copy of value (which must not be null), in storage of at least capacity characters.
  CStringBuilder(const CString& value, int32_t capacity);
  CStringBuilder(const CString& value, int32_t startIndex, int32_t length, int32_t capacity);

  char16_t get_Chars(int32_t index) override;
  void set_Chars(int32_t index, char16_t value) override;
  int32_t get_Length() override;
  void set_Length(int32_t value) override;
  int32_t GetCapacity() const;

  using StringBuilder::Append;
  StringBuilder& Append(const CString& value) override;
  StringBuilder& Append(std::u16string_view value) override;
  StringBuilder& Append(char16_t value) override;
  StringBuilder& Append(char16_t value, int32_t repeatCount) override;
  StringBuilder& Append(const CChar& value) override;
  StringBuilder& Append(int32_t value) override;
  StringBuilder& Append(const CharArray& value, int32_t startIndex, int32_t charCount) override;
  StringBuilder& Append(const CObject& value) override;
  StringBuilder& Append(const char16_t* value, int32_t count) override;
  StringBuilder& AppendFormat(const Ref<IFormatProvider>& provider, const CString& format,
                              std::span<const CObject> args) override;
  StringBuilder& Remove(int32_t startIndex, int32_t length) override;

  // The text, sharing the builder's storage until the builder's next write.
  CString ToString() override;

 private:
  void AppendChars(const char16_t* chars, int32_t count);
  void AppendRepeat(char16_t value, int32_t repeatCount);
  // Makes room for requiredLength characters and gives the builder storage of its own.
  void Prepare(int64_t requiredLength);
  void MoveToCapacity(int32_t capacity);

  CString m_stringValue;
};

}  // namespace zelqo
