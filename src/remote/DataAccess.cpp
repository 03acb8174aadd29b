/*
 * Builds user records and the one-line text that shows a user by name or e-mail address.
 */
#include "remote/DataAccess.h"

namespace zelqo {

// The texts are set to the empty string rather than left null, and InsideMySpace_ keeps its false
// initializer.
User::User(int64_t id)
    : Implements(CObject(id)),
      FirstName_(CString::Empty()),
      LastName_(CString::Empty()),
      Email_(CString::Empty()),
      Initials_(CString::Empty()),
      Organization_(CString::Empty()) {}

User::User(int64_t id, const CString& firstName, const CString& lastName, const CString& email,
           const CString& initials, const CString& organization, bool insideMySpace)
    : Implements(CObject(id)),
      FirstName_(firstName),
      LastName_(lastName),
      Email_(email),
      Initials_(initials),
      Organization_(organization),
      InsideMySpace_(insideMySpace) {}

CString User::ToString() {
  bool first = !CString::IsNullOrEmpty(FirstName_);
  bool last = !CString::IsNullOrEmpty(LastName_);
  CString text;
  if (first && last)
    text = FirstName_ + CString(u" ") + LastName_;
  else if (first)
    text = FirstName_;
  else if (last)
    text = LastName_;
  else
    text = Email_;
  if (!CString::IsNullOrEmpty(Organization_)) text = CString::Concat(text, CString(u", "), Organization_);
  return text;
}

}  // namespace zelqo
