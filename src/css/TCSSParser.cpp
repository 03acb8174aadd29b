#include "css/TCSSParser.h"

namespace zelqo {

namespace {
bool IsBlank(char16_t c) { return c < 33; }
}  // namespace

bool TCSSParser::Initialize(const CString& text) {
  ParseString_ = text;
  IEndChar_ = 0;
  IFinalChar_ = CString::IsNullOrEmpty(text) ? -1 : text.GetLength() - 1;
  BFinal_ = false;
  return IFinalChar_ >= 0;
}

bool TCSSParser::HasTextAt(int32_t index, std::u16string_view text) const {
  return ParseString_.View().substr(static_cast<size_t>(index)).starts_with(text);
}

bool TCSSParser::EndToken(TokenTypeFlag type, int32_t length, bool split) {
  CssTokenType_ = type;
  CssToken_ = ParseString_.Substring(IStartChar_, IEndChar_ - IStartChar_).Trim();
  if (split) SplitDeclaration();
  IEndChar_ += length;
  return true;
}

bool TCSSParser::ReadComment() {
  // The "*" of "/*" can also close it: "/*/" is a whole comment. A "*" before the "/" cannot.
  const std::u16string_view text = ParseString_.View();
  const int32_t opening = IEndChar_;
  do {
    ++IEndChar_;
  } while (IEndChar_ <= IFinalChar_ &&
           !(IEndChar_ - 2 > opening && text[IEndChar_ - 2] == u'*' && text[IEndChar_ - 1] == u'/'));
  if (IEndChar_ > IFinalChar_) IEndChar_ = IFinalChar_;
  return EndToken(TokenType_Comment, 0, false);
}

bool TCSSParser::GetNextCSSToken() {
  CssToken_.SetNull();
  CssKey_.SetNull();
  CssValue_.SetNull();
  IStartChar_ = IEndChar_;
  if (IEndChar_ < 0 || IEndChar_ > IFinalChar_) return false;
  const std::u16string_view text = ParseString_.View();
  int32_t depth = 0;
  // The very last character is never a delimiter: it belongs to the rest of the text.
  while (IEndChar_ < IFinalChar_) {
    switch (text[IEndChar_]) {
      case u'[':
        ++depth;
        break;
      case u']':
        --depth;
        break;
      case u';':
        if (depth <= 0) return EndToken(TokenType_ChildNode, 1, true);
        break;
      case u'{':
        return EndToken(TokenType_ParentNode, 1, false);
      case u'}':
        return EndToken(TokenType_Last, 1, false);
      case u'/':
        if (text[IEndChar_ + 1] == u'*') return ReadComment();
        break;
      case u'<':
        if (HasTextAt(IEndChar_, u"<!--")) return EndToken(TokenType_ChildNode, 4, false);
        break;
      case u'-':
        if (HasTextAt(IEndChar_, u"-->")) return EndToken(TokenType_ChildNode, 3, false);
        break;
      default:
        break;
    }
    ++IEndChar_;
  }
  return ReadRest();
}

bool TCSSParser::ReadRest() {
  if (BFinal_) return false;
  const std::u16string_view text = ParseString_.View();
  int32_t begin = IStartChar_;
  int32_t end = IEndChar_;
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && (IsBlank(text[end]) || text[end] == u';')) --end;
  CssTokenType_ = TokenType_Last;
  BFinal_ = true;
  if (begin == end && end == IFinalChar_) return false;
  CssToken_ = ParseString_.Substring(begin, end - begin + 1);
  SplitDeclaration();
  return true;
}

void TCSSParser::SplitDeclaration() {
  const int32_t k = CssToken_.IndexOf(u':');
  if (k <= 0) return;
  CssKey_ = CssToken_.Substring(0, k).TrimEnd();
  if (k < CssToken_.GetLength() - 1) CssValue_ = CssToken_.Substring(k + 1).Trim();
}

}  // namespace zelqo
