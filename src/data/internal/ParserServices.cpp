#include "data/internal/ParserServices.h"

#include "framework/globalization/CultureInfo.h"
#include "framework/globalization/NumberFormatInfo.h"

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

char16_t ParserDecimalSeparator() {
  // The current culture hands out its number format only when one was set; asking through
  // GetInstance falls back to the process-wide default, never to nothing.
  const Ref<IFormatProvider> culture = Query<IFormatProvider>(CCultureInfo::CurrentCulture());
  const CString separator = CNumberFormatInfo::GetInstance(culture)->GetNumberDecimalSeparator();
  return CString::IsNullOrEmpty(separator) ? u'\0' : separator.View()[0];
}

}  // namespace zelqo::internal
