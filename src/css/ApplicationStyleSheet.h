// The program's one style sheet: the application's own sheet ("ApplicationStyle" in the
// ApplicationResources blob), a carriage return and line feed, then the customer's sheet
// ("CustomStyle" in CustomResources), which may override it. The main window gives this
// text to its TStylesheet at start-up.
//
//   sheet->set_FileName(CString());
//   sheet->set_CssString(ApplicationStyleSheetText());
#pragma once

#include "framework/system/CString.h"

namespace zelqo {

CString ApplicationStyleSheetText();

}  // namespace zelqo
