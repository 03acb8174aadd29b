// TCSSParser: cuts a style-sheet text, or an inline style text, into tokens: selectors (ended
// by "{"), declarations (ended by ";"), text ended by "}" or by the end of the text, and
// comments. Quotes mean nothing here; only ";" is protected inside square brackets, so that an
// attribute filter with several conditions stays one selector.
//
//   TCSSParser parser;
//   parser.Initialize(u"a { color: red; }");
//   while (parser.GetNextCSSToken()) Use(parser.CSSTokenType(), parser.CSSKey(), parser.CSSValue());
//
// Lifetime: owned by the routine that reads with it, for one reading.
// Thread rules: one thread at a time.
#pragma once

#include <cstdint>

#include "framework/system/BaseInterface.h"
#include "framework/system/CString.h"

namespace zelqo {

enum TokenTypeFlag : uint8_t {
  TokenType_ParentNode = 0,  // a selector, ended by "{"
  TokenType_ChildNode = 1,   // a declaration ended by ";", or an HTML comment marker
  TokenType_Last = 2,        // text ended by "}", or the rest of the text
  TokenType_Comment = 3,
};

class TCSSParser : public TObject {
 public:
  // Starts a reading of text; false when there is nothing to read.
  bool Initialize(const CString& text);
  // Reads the next token into the four properties; false when there is none.
  bool GetNextCSSToken();

  TokenTypeFlag CSSTokenType() const noexcept { return CssTokenType_; }
  // The token's text, trimmed.
  const CString& CSSToken() const noexcept { return CssToken_; }
  // A declaration's name and value; null when the token holds none.
  const CString& CSSKey() const noexcept { return CssKey_; }
  const CString& CSSValue() const noexcept { return CssValue_; }

 private:
  bool EndToken(TokenTypeFlag type, int32_t length, bool split);
  bool ReadComment();
  bool ReadRest();
  bool HasTextAt(int32_t index, std::u16string_view text) const;
  void SplitDeclaration();

  CString ParseString_;
  int32_t IStartChar_ = 0;
  int32_t IEndChar_ = 0;
  int32_t IFinalChar_ = -1;
  bool BFinal_ = false;
  TokenTypeFlag CssTokenType_ = TokenType_ParentNode;
  CString CssToken_;
  CString CssKey_;
  CString CssValue_;
};

}  // namespace zelqo
