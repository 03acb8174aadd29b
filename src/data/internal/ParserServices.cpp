#include "data/internal/ParserServices.h"

#include "framework/globalization/CultureInfo.h"
#include "framework/globalization/NumberFormatInfo.h"
#include "framework/resources/ZelqoResources.h"

namespace zelqo::internal {

CString ParserCatalogueText(ParserText key) {
  switch (key) {
    case ParserText::BraceError: return ZelqoResources::BraceError();
    case ParserText::FunctionError: return ZelqoResources::FunctionError();
    case ParserText::SyntaxError: return ZelqoResources::SyntaxError();
    case ParserText::WrongParamCount: return ZelqoResources::WrongParamCount();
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
