// The product's name, process-wide: the settings file and its key are named after it
// ("Zarn.xml", "Zarn.key"). It is "Zarn" until the program's entry sets it, first thing.
//
// Thread rules: set before a second thread exists; reading is free afterwards.
#pragma once

#include "framework/system/CString.h"

namespace zelqo {

CString ProductName();
void SetProductName(const CString& value);

}  // namespace zelqo
