// Applying declarations to computed styles.
#include <string>

#include "css/TCSSParser.h"
#include "css/TCSSStyleParser.h"
#include "css/internal/DeclarationApplier.h"
#include "framework/system/Exception.h"

namespace zelqo {

void TCSSStyleParser::ApplyCssProperty(IStyle* style, IStyle* parentStyle, int32_t propertyID, const CString& value) {
  try {
    internal::DeclarationApplier(*this, *style, parentStyle).Apply(propertyID, value);
  } catch (const std::exception& e) {
    throw EAssertionFailed(__FILE__, __LINE__, ("Assertion failure: " + std::string(e.what())).c_str());
  }
}

void TCSSStyleParser::OverrideStyle(IStyle* styleClass, const CString& aStyleOverride) {
  TCSSParser parser;
  parser.Initialize(aStyleOverride);
  while (parser.GetNextCSSToken()) {
    const TokenTypeFlag type = parser.CSSTokenType();
    if ((type == TokenType_ChildNode || type == TokenType_Last) && !CString::IsNullOrEmpty(parser.CSSKey()))
      ApplyCssProperty(styleClass, nullptr, GetPropertyIndex(parser.CSSKey().ToLower()), parser.CSSValue());
  }
}

}  // namespace zelqo
