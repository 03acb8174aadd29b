/*
 * Turns typed text into a boxed value of a requested kind, or into the message that refuses it.
 * TryRead trims the text, settles empty input and then hands it to the parser of the kind; dates
 * go through ReadsAsDate, which tries the sortable forms before the culture's patterns. Refusal
 * runs the same date reading again, so that a well-formed date on the calendar's first day gets a
 * different message from text that is no date.
 */
#include "framework/globalization/TypedText.h"

#include "framework/globalization/DateTimeConversion.h"
#include "framework/globalization/DateTimeParse.h"
#include "framework/system/CDouble.h"
#include "framework/system/CException.h"
#include "framework/system/CInt64.h"
#include "framework/system/CInteger.h"
#include "framework/system/CTimeSpan.h"
#include "framework/system/Exception.h"

namespace zelqo {

namespace {

// The sortable forms, the longest first; read with the invariant culture's digits.
constexpr const char16_t* SortableForms[] = {u"yyyy-MM-ddTHH:mm:ss", u"yyyy-MM-dd HH:mm:ss", u"yyyy-MM-ddTHH:mm",
                                             u"yyyy-MM-dd HH:mm", u"yyyy-MM-dd"};

bool TryReadSortable(const CString& text, CDateTime& value) {
  const Ref<DateTimeFormatInfo> invariant = CDateTimeFormatInfo::InvariantInfo();
  for (const char16_t* form : SortableForms) {
    DateTimeResult result;
    // The whole text has to match one form: "2027-02-22 08:00" fails the two forms with seconds
    // and the one with T, then matches the fourth.
    if (!DateTimeParse::TryParseExact(text, CString(form), invariant, DateTimeStyles::None, result)) continue;
    value = result.parsedDate;
    return true;
  }
  return false;
}

// What a refusal says is expected.
const char16_t* ExpectedOf(TTypes kind) {
  switch (kind) {
    case System_DateTime:
      return u"a date";
    case System_TimeSpan:
      return u"a duration";
    case System_Int32:
    case System_Int64:
      return u"a whole number";
    case System_Double:
      return u"a number";
    default:
      return u"a value";
  }
}

// Runs a parse that raises for text it does not read; false then.
template <class F>
bool Reading(F&& parse) {
  // The assignment sits inside the callable and follows the parse, so a raise leaves the caller's
  // value as it was. Exceptions of other types pass through.
  try {
    parse();
    return true;
  } catch (const EConvertError&) {
    return false;
  } catch (const FormatException&) {
    return false;
  } catch (const OverflowException&) {
    return false;
  }
}

}  // namespace

bool TypedText::Reads(TTypes kind) noexcept {
  switch (kind) {
    case System_DateTime:
    case System_TimeSpan:
    case System_Int32:
    case System_Int64:
    case System_Double:
      return true;
    default:
      return false;
  }
}

namespace {

// The text names a date in one of the forms, whatever its day.
bool ReadsAsDate(const CString& text, CDateTime& value) {
  // Null is refused before Trim is called on it.
  if (text.IsNull()) return false;
  const CString trimmed = text.Trim();
  // The sortable forms come first, so 2027-02-22 reads the same under each culture; text such as
  // 3/5 falls through to the culture's patterns.
  return TryReadSortable(trimmed, value) ||
         DateTimeConversion::TryStrToDate(trimmed, CDateTimeFormatInfo::CurrentInfo(), value);
}

// The first day of the calendar is the empty date of every model: a date on it would clear the
// field.
bool IsEmptyDatesDay(const CDateTime& date) { return date.Date() == CDateTime::MinValue(); }

}  // namespace

bool TypedText::TryReadDate(const CString& text, CDateTime& value) {
  CDateTime read;
  // Reading into a local keeps the caller's value untouched on refusal. The day is compared
  // without its time, so 0001-01-01 08:00 is refused too.
  if (!ReadsAsDate(text, read) || IsEmptyDatesDay(read)) return false;
  value = read;
  return true;
}

bool TypedText::TryRead(const CString& text, TTypes kind, CObject& value) {
  if (!Reads(kind)) {
    value = CObject(text);
    return true;
  }
  // Null counts as empty text from here on.
  const CString trimmed = text.IsNull() ? CString::Empty() : text.Trim();
  if (trimmed.GetLength() == 0) {
    // An empty date succeeds with a null object, which clears the field; the other kinds have no
    // empty value and refuse.
    if (kind != System_DateTime) return false;
    value = CObject();
    return true;
  }
  switch (kind) {
    case System_DateTime: {
      CDateTime date;
      if (!TryReadDate(trimmed, date)) return false;
      value = date.ToCObject();
      return true;
    }
    case System_TimeSpan: {
      CTimeSpan span;
      if (!CTimeSpan::TryParse(trimmed, span)) return false;
      value = span.ToCObject();
      return true;
    }
    case System_Int32:
      // 99999999999999 does not fit 32 bits, so the parse raises and Reading gives false; the
      // Int64 case takes the same text.
      return Reading([&] { value = CObject(CInteger::Parse(trimmed).ToInteger()); });
    case System_Int64:
      return Reading([&] { value = CObject(CInt64::Parse(trimmed).ToInt64()); });
    // System_Double alone arrives here, because Reads has turned away the unlisted kinds. A kind
    // added to Reads needs its own case, or it would be parsed as a double.
    default:
      return Reading([&] { value = CObject(CDouble::Parse(trimmed).ToDouble()); });
  }
}

CString TypedText::Shortened(const CString& text) {
  if (text.IsNull()) return CString::Empty();
  if (text.GetLength() <= MessageLength) return text;
  int32_t length = MessageLength;
  // A surrogate pair stays whole.
  const char16_t last = text.View()[static_cast<size_t>(length - 1)];
  // A high surrogate in the last kept place has its partner beyond the cut, so it is dropped too:
  // 59 units and the ellipsis remain instead of 60 and the ellipsis.
  if (last >= 0xD800 && last <= 0xDBFF) --length;
  return CString::Concat(text.Substring(0, length), CString(u"\u2026"));
}

CString TypedText::Refusal(const CString& text, TTypes kind) {
  CDateTime date;
  // Reached after a failed read, this tells the two causes apart: 1/1/0001 is a readable date on
  // the excluded day, while hello is no date. Both calls below pass a CString and so go to the
  // other overload, not back into this one.
  if (kind == System_DateTime && ReadsAsDate(text, date) && IsEmptyDatesDay(date))
    return Refusal(text, CString::Concat(CString(u"a date after "), CDateTime::MinValue().ToString(CString(u"d"))));
  return Refusal(text, CString(ExpectedOf(kind)));
}

CString TypedText::Refusal(const CString& text, const CString& expected) {
  return CString::Format(CString(u"Cannot convert string '{0}' to {1}"), CObject(Shortened(text)), CObject(expected));
}

}  // namespace zelqo
