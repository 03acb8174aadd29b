// Composite formatting: CStringBuilder::AppendFormat and the CString::Format family.
//
// A format item is {index[,alignment][:format]}; "{{" and "}}" stand for single braces.
// Each argument's text comes from the provider's custom formatter when it has one, else
// from the value's own ToString(format, provider).

#include <algorithm>

#include "framework/system/CDateTime.h"
#include "framework/system/CDouble.h"
#include "framework/system/CException.h"
#include "framework/system/CInt64.h"
#include "framework/system/CInteger.h"
#include "framework/system/CObject.h"
#include "framework/system/CString.h"
#include "framework/system/IFormatProvider.h"
#include "framework/text/CStringBuilder.h"

namespace zelqo {

namespace {

// Indexes and alignments stop being read once they reach this value; the next digit is
// then a format error.
constexpr int32_t kNumberLimit = 1000000;

[[noreturn]] void FormatError() { throw FormatException(CString(u"Format_InvalidString")); }

// The text of one argument for its format text.
CString ArgumentText(const CObject& arg, const CString& format, const Ref<IFormatProvider>& provider,
                     ICustomFormatter* custom) {
  CString text;
  if (custom) text = custom->Format(format, arg, provider);
  if (text.IsNull() && !arg.IsNull()) {
    switch (arg.GetKind()) {
      case System_Int32:
        text = CInteger(arg.ToInteger()).ToString(format, provider);
        break;
      case System_Interface:
        if (Ref<IFormattable> formattable = Query<IFormattable>(arg.ToInterface()))
          text = formattable->ToString(format, provider);
        else
          text = arg.ToString();
        break;
      case System_Int64:
        text = CInt64(arg.ToInt64()).ToString(format, provider);
        break;
      case System_DateTime:
        text = CDateTime::FromCObject(arg).ToString(format, provider);
        break;
      case System_Double:
        text = CDouble(arg.ToDouble()).ToString(format, provider);
        break;
      default:
        text = arg.ToString();
        break;
    }
  }
  return text;
}

}  // namespace

StringBuilder& CStringBuilder::AppendFormat(const Ref<IFormatProvider>& provider, const CString& format,
                                            std::span<const CObject> args) {
  if (format.IsNull()) throw ArgumentNullException(CString(u"format"));
  if (args.empty()) throw ArgumentNullException(CString(u"args"));

  Ref<ICustomFormatter> custom;
  if (provider) custom = Query<ICustomFormatter>(provider->GetFormat(Type(ICustomFormatter::IID)));

  // The format's storage never changes under us: if it is this builder's own text, the
  // builder's first write moves the builder to new storage.
  const CString formatText = format;
  const char16_t* chars = formatText.Data();
  const int32_t length = formatText.GetLength();
  int32_t pos = 0;
  std::u16string itemFormat;
  for (;;) {
    // Literal run up to a single "{" or the end; a doubled brace appends one.
    int32_t start = pos;
    char16_t ch = 0;
    while (pos < length) {
      ch = chars[pos];
      if (ch == u'{' || ch == u'}') {
        if (pos + 1 < length && chars[pos + 1] == ch) {
          AppendChars(chars + start, pos + 1 - start);
          pos += 2;
          start = pos;
          continue;
        }
        if (ch == u'}') FormatError();
        break;
      }
      ++pos;
    }
    AppendChars(chars + start, pos - start);
    if (pos == length) return *this;

    // Format item: pos stands on "{".
    ++pos;
    auto next = [&]() -> char16_t {
      if (pos >= length) FormatError();
      return chars[pos];
    };
    auto isDigit = [](char16_t c) { return c >= u'0' && c <= u'9'; };
    ch = next();
    if (!isDigit(ch)) FormatError();
    int32_t index = 0;
    do {
      index = index * 10 + (ch - u'0');
      ++pos;
      ch = next();
    } while (isDigit(ch) && index < kNumberLimit);
    if (index >= static_cast<int32_t>(args.size())) throw FormatException(CString(u"Format_IndexOutOfRange"));

    while (ch == u' ') ++pos, ch = next();
    bool leftJustify = false;
    int32_t width = 0;
    if (ch == u',') {
      ++pos;
      ch = next();
      while (ch == u' ') ++pos, ch = next();
      if (ch == u'-') {
        leftJustify = true;
        ++pos;
        ch = next();
      }
      if (!isDigit(ch)) FormatError();
      do {
        width = width * 10 + (ch - u'0');
        ++pos;
        ch = next();
      } while (isDigit(ch) && width < kNumberLimit);
    }
    while (ch == u' ') ++pos, ch = next();

    itemFormat.clear();
    bool hasFormat = false;
    if (ch == u':') {
      hasFormat = true;
      ++pos;
      for (;;) {
        ch = next();
        ++pos;
        if (ch == u'{') {
          if (pos < length && chars[pos] == u'{') {
            ++pos;
          } else {
            FormatError();
          }
        } else if (ch == u'}') {
          if (pos < length && chars[pos] == u'}') {
            ++pos;
          } else {
            --pos;
            break;
          }
        }
        itemFormat.push_back(ch);
      }
      ch = next();
    }
    if (ch != u'}') FormatError();
    ++pos;

    const CString itemFormatText = hasFormat && !itemFormat.empty() ? CString(itemFormat) : CString();
    CString text = ArgumentText(args[static_cast<size_t>(index)], itemFormatText, provider, custom.get());
    const int32_t textLength = text.IsNull() ? 0 : text.GetLength();
    const int32_t pad = width - textLength;
    if (!leftJustify && pad > 0) AppendRepeat(u' ', pad);
    if (textLength > 0) AppendChars(text.Data(), textLength);
    if (leftJustify && pad > 0) AppendRepeat(u' ', pad);
  }
}

CString CString::Format(const Ref<IFormatProvider>& provider, const CString& format, std::span<const CObject> args) {
  if (format.IsNull()) throw ArgumentNullException(CString(u"format"));
  if (args.empty()) throw ArgumentNullException(CString(u"args"));
  // Room for the format and eight characters per argument covers most messages.
  const int64_t capacity = int64_t{format.GetLength()} + 8 * static_cast<int64_t>(args.size());
  Ref<CStringBuilder> builder =
      MakeRef<CStringBuilder>(static_cast<int32_t>(std::min<int64_t>(capacity, CStringBuilder::MaxCapacity)));
  builder->AppendFormat(provider, format, args);
  return builder->ToString();
}

CString CString::Format(const CString& format, std::span<const CObject> args) { return Format(nullptr, format, args); }

CString CString::Format(const CString& format, const CObject& arg0) {
  return Format(nullptr, format, std::span<const CObject>(&arg0, 1));
}

CString CString::Format(const CString& format, const CObject& arg0, const CObject& arg1) {
  const CObject args[] = {arg0, arg1};
  return Format(nullptr, format, args);
}

CString CString::Format(const CString& format, const CObject& arg0, const CObject& arg1, const CObject& arg2) {
  const CObject args[] = {arg0, arg1, arg2};
  return Format(nullptr, format, args);
}

}  // namespace zelqo
