/*
 * Looks up a date field in a small table of start and stop pairs, to name its partner or to word a
 * refusal when the two dates are out of order. Both functions search the same table, so a new pair
 * needs only a new row.
 */
#include "app/modules/TaskDatePairs.h"

#include "framework/globalization/TypedText.h"

namespace zelqo {

namespace {

struct DatePair {
  const char16_t* Start;
  const char16_t* Stop;
  // As a refusal names them.
  const char16_t* StartName;
  const char16_t* StopName;
};

constexpr DatePair Pairs[] = {
    {u"Start", u"Stop", u"the start", u"the stop"},
    {u"ActualStart", u"ActualStop", u"the actual start", u"the actual stop"},
};

}  // namespace

const char16_t* PairedDateField(const CString& field) {
  for (const DatePair& pair : Pairs) {
    if (field == CString(pair.Start)) return pair.Stop;
    if (field == CString(pair.Stop)) return pair.Start;
  }
  return nullptr;
}

CString PairedDateRefusal(const CString& field, const CDateTime& value, const CDateTime& other) {
  // An empty date on either side leaves nothing to compare.
  if (value == CDateTime::MinValue() || other == CDateTime::MinValue()) return CString();
  for (const DatePair& pair : Pairs) {
    const bool isStart = field == CString(pair.Start);
    if (!isStart && field != CString(pair.Stop)) continue;
    // Equal dates pass. A stop of 3 March against a start of 4 March is refused, and the text
    // names the start and its date.
    if (isStart ? !(other < value) : !(value < other)) return CString();
    const CString expected = CString::Format(CString(isStart ? u"a date not after {0} {1}" : u"a date not before {0} {1}"),
                                             CObject(CString(isStart ? pair.StopName : pair.StartName)),
                                             CObject(other.ToString()));
    return TypedText::Refusal(value.ToString(), expected);
  }
  return CString();
}

}  // namespace zelqo
