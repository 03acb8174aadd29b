// TypedText: what a planner typed, read as a value of the kind a field or a cell holds, and
// the plain refusal of text that is no such value. A date is read in the current culture's
// short and general patterns ("2/22/2027 8:00 AM" for en-US) and in the sortable form
// ("2027-02-22", "2027-02-22 08:00", "2027-02-22T08:00:00"); a duration as CTimeSpan reads it
// ("1.02:00", "-2"); whole numbers in decimal digits within their 32 or 64 bits; numbers in
// the culture's notation. Blanks around the text are dropped. An empty text is no date (the
// null value: the date is cleared) and no duration or number.
//
//   CObject value;
//   if (!TypedText::TryRead(text, System_DateTime, value)) Show(TypedText::Refusal(text, System_DateTime));
//
// Thread rules: class functions only; the current culture is the calling thread's.
#pragma once

#include "framework/system/CDateTime.h"
#include "framework/system/CObject.h"
#include "framework/system/CString.h"
#include "framework/system/TTypes.h"

namespace zelqo {

class TypedText {
 public:
  TypedText() = delete;

  // The kinds TryRead reads: dates, durations, whole numbers and numbers.
  static bool Reads(TTypes kind) noexcept;
  // value := the text read as kind; false (value untouched) for text that is no such value.
  // A kind that TryRead does not read takes the text as it stands.
  static bool TryRead(const CString& text, TTypes kind, CObject& value);
  // A date with its day (a time alone is no date), in the patterns above; not on the calendar's
  // first day (1/1/0001), which is the empty date.
  static bool TryReadDate(const CString& text, CDateTime& value);
  // "Cannot convert string '{0}' to a date" (a duration, a whole number, a number), naming
  // the text; a long text is cut short so that the message stays readable. A date on the
  // calendar's first day is refused as "a date after 1/1/0001".
  static CString Refusal(const CString& text, TTypes kind);
  // The same for a value a field reads itself: "Cannot convert string '{0}' to {expected}"
  // (expected: "a constraint").
  static CString Refusal(const CString& text, const CString& expected);
  // The text as a message names it: up to MessageLength characters, then "…".
  static CString Shortened(const CString& text);

  // Characters of a value a message shows.
  static constexpr int32_t MessageLength = 60;
};

}  // namespace zelqo
