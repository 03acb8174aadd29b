// Reading a style sheet into rules.
#include "css/TCSSParser.h"
#include "css/TCSSStyleParser.h"
#include "css/TCssClass.h"
#include "css/TCssClassList.h"
#include "css/TCssPropertyValue.h"

namespace zelqo {

// The delegate is made on first request, so a parser nobody listens to has none and
// OnPropertyChanged returns at once.
Ref<PropertyChangedEventHandler> TCSSStyleParser::get_PropertyChanged() {
  if (!PropertyChanged_) PropertyChanged_ = MakeRef<PropertyChangedDelegate>();
  return PropertyChanged_;
}

void TCSSStyleParser::OnPropertyChanged(const CString& name) {
  if (!PropertyChanged_) return;
  PropertyChangedEventArgs e(name);
  PropertyChanged_->Invoke(this, &e);
}

// New objects replace the old tables instead of clearing them, so whoever still holds the former
// list or cache keeps it unchanged.
void TCSSStyleParser::NewSheetTables() {
  CssClassList_ = MakeRef<TCssClassList>();
  StyleCache_ = MakeRef<TStyleSelectorListDictionary>();
  ImageCache_ = MakeRef<TImageDictionary>();
  ResourceManagers_ = MakeRef<CHashtable>();
}

// The event is raised after the reading and on every outcome, so listeners see the finished rules.
// False means an empty text or a fault, and the former rules are gone in both cases.
bool TCSSStyleParser::Initialize(const CString& cssInputString) {
  NewSheetTables();
  CssInputString_ = cssInputString;
  bool read = false;
  if (!CString::IsNullOrEmpty(cssInputString)) {
    try {
      ReadSheet(cssInputString);
      read = true;
    } catch (const std::exception&) {
      // A fault ends the reading; the rules read before it stay.
    }
  }
  OnPropertyChanged(u"CssString");
  return read;
}

void TCSSStyleParser::ReadSheet(const CString& text) {
  TCssClassList& rules = *CssClassList_;
  TCSSParser parser;
  parser.Initialize(text);
  CString ruleName;
  Ref<ICssClass> rule;
  // A "}" does not end the rule: a declaration after it still joins the rule before it.
  while (parser.GetNextCSSToken()) {
    if (parser.CSSTokenType() == TokenType_ParentNode) {
      ruleName = parser.CSSToken().ToLower();
      rule = MakeRef<TCssClass>(ruleName);
      // The rule joins the list before its declarations are read, so a later fault leaves it there
      // with those read so far.
      rules.AddUnique(rule);
    } else if (parser.CSSTokenType() == TokenType_ChildNode && !CString::IsNullOrEmpty(ruleName) &&
               !CString::IsNullOrEmpty(parser.CSSKey())) {
      // A non-empty ruleName implies that rule is set; declarations before the first selector are
      // dropped.
      rule->CssProperties()->Add(
          MakeRef<TCssPropertyValue>(GetPropertyIndex(parser.CSSKey().ToLower()), parser.CSSValue()));
    }
  }
}

}  // namespace zelqo
