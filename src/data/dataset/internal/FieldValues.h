// Conversions of field values between the kinds a value source may hand out (numbers,
// text, booleans, dates) and the kind a field holds. Text is read in the invariant form
// ("12", "1.5", "True").
#pragma once

#include <cstdint>

#include "framework/system/CDateTime.h"
#include "framework/system/CObject.h"

namespace zelqo::dataset_internal {

// Each raises EConvertError for text that is no such value; value must not be null.
int64_t IntegerOf(const CObject& value);
double DoubleOf(const CObject& value);
bool BooleanOf(const CObject& value);
CDateTime DateTimeOf(const CObject& value);
CString TextOf(const CObject& value);

}  // namespace zelqo::dataset_internal
