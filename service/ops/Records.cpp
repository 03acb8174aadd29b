/*
 * Turns stored user records into contract structs, with UTF-8 text converted to CString on the
 * way, and offers a cheap plausibility test for addresses.
 */
#include "service/ops/Records.h"

namespace zelqo::service {

CString Text(const std::string& utf8) { return CString(std::string_view(utf8)); }

std::string Utf8(const CString& text) { return Utf16ToUtf8(text.View()); }

bool LooksLikeEmail(const std::string& email) {
  const size_t at = email.find('@');
  // "a@b" passes: at is 1 and 2 < 3. "a@" fails because 2 < 2 is false, "@b" because at is 0.
  return at != std::string::npos && at > 0 && at + 1 < email.size() && email.find('@', at + 1) == std::string::npos;
}

Ref<contract::User> UserStruct(const StoredUser& user, bool insideMySpace) {
  auto result = MakeRef<contract::User>();
  result->set_ID(user.Id);
  result->set_ContainsData(true);
  result->set_FirstName(Text(user.FirstName));
  result->set_LastName(Text(user.LastName));
  result->set_Email(Text(user.Email));
  result->set_Initials(Text(user.Initials));
  result->set_Organization(Text(user.Organization));
  result->set_InsideMySpace(insideMySpace);
  return result;
}

}  // namespace zelqo::service
