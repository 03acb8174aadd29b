// The password digest: what the service receives and the settings keep in place of a password.
// MD5 (RFC 1321) of the password's UTF-8 bytes with leading and trailing blanks removed, as
// 32 lowercase hexadecimal digits.
//
//   PasswordDigest(u"  Secret123 ")   // "5c90b96a75d4f9d5a1cfaa6f532afdc8"
//
// Thread rules: none.
#pragma once

#include "framework/system/CString.h"

namespace zelqo {

CString PasswordDigest(const CString& password);

}  // namespace zelqo
