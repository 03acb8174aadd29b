#include "data/internal/ParserServices.h"

namespace zelqo::internal {

CString ParserCatalogueText(ParserText key) {
  // The message catalogue's texts for these keys.
  switch (key) {
    case ParserText::BraceError: return CString(u"Braces do not match in '{0}'.");
    case ParserText::FunctionError: return CString(u"Error in function '{0}'.");
    case ParserText::SyntaxError: return CString(u"Syntax error.");
    case ParserText::WrongParamCount: return CString(u"Wrong number of parameters.");
  }
  return CString();
}

char16_t ParserDecimalSeparator() { return u'.'; }

}  // namespace zelqo::internal
