// The e-mail address check that the login dialog and the resource editor use: a scan of the
// text, character by character, through the states of an address (local part as atoms or
// quoted text, '@', domain parts of letters, digits and inner hyphens). Code points 33 to
// 255 can be atom characters; anything above 255 stops the scan.
//
//   IsValidEmailAddress(u"john.doe@my-host.example.com")   // true
//   IsValidEmailAddress(u"a@b")                             // false: one domain part
//
// Thread rules: none.
#pragma once

#include "framework/system/CString.h"

namespace zelqo {

bool IsValidEmailAddress(const CString& text);

}  // namespace zelqo
