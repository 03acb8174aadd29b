// A task's dates that come in pairs, a start and its stop (Start and Stop; ActualStart and
// ActualStop): the stop a planner gives never lies before its start, the same in the task grid
// and in the task properties, typed or picked. A stop before its start made a negative
// duration that was saved.
//
//   const CString refusal = PairedDateRefusal(u"ActualStop", stop, actualStart);
//   if (!refusal.IsNull()) throw FormatException(refusal);
//
// GUI-free; the caller's thread.
#pragma once

#include "framework/system/CDateTime.h"
#include "framework/system/CString.h"

namespace zelqo {

// The other date of field's pair; null for a field of no pair.
const char16_t* PairedDateField(const CString& field);

// The refusal of value for field when other, the pair's other date (the empty date: none),
// makes a stop that lies before its start; null when value is taken.
CString PairedDateRefusal(const CString& field, const CDateTime& value, const CDateTime& other);

}  // namespace zelqo
