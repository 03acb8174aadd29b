/*
 * Gives complex values their root behaviour: a type check on assignment and the class name as
 * text.
 */
#include "remote/contract/remoting/TROComplexType.h"

#include "remote/contract/remoting/EROException.h"

namespace zelqo {

void TROComplexType::Assign(TObject* source) {
  // The cast also yields null for a null source, which then reaches the throw as "nil".
  if (dynamic_cast<TROComplexType*>(source)) return;
  std::string from = source ? source->ClassName().ToUtf8() : std::string("nil");
  throw EROException(CString("Cannot assign a " + from + " to a " + GetClass().Name()));
}

CString TROComplexType::ToString() { return CString(GetClass().Name()); }

}  // namespace zelqo
