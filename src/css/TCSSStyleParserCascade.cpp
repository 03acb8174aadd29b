// The cascade: selector chains to computed styles, with the style cache.
#include "css/CStyle.h"
#include "css/TCSSStyleParser.h"
#include "css/TStyleSelector.h"
#include "css/TStyleSelectorList.h"
#include "drawing/Font.h"

namespace zelqo {

Ref<IStyle> TCSSStyleParser::NewStyle() { return MakeRef<CStyle>(this); }

Ref<IStyle> TCSSStyleParser::GetStyle(const Ref<IStyleSelectorList>& selectors) {
  if (!CssClassList_ || !selectors) return nullptr;
  Ref<IStyle> parent;
  const int32_t count = selectors->Count();
  const int32_t cached = FindCachedSelectorPrefix(*selectors, parent);
  if (cached >= count) return parent;
  for (int32_t position = cached; position < count; ++position) {
    Ref<IStyleSelector> element = selectors->get_Item_selector(position);
    Ref<IStyle> style = NewStyle();
    if (parent) {
      style->InheritFrom(parent.get());
      style->set_StyleName(CString::Concat(parent->get_StyleName(), u".", element->ToString()));
    } else {
      style->set_StyleName(element->ToString());
    }
    Ref<IList> names = GetCandidateRuleNames(element.get());
    std::vector<Ref<ICssClass>> matching;
    for (int32_t n = 0; n < names->Count(); ++n) {
      const CString name = names->get_Item(n).ToCString();
      if (FindMatchingRules(name, element.get(), matching))
        for (const Ref<ICssClass>& rule : matching) ApplyRule(*rule, style.get(), parent.get());
      style->set_Hover(ApplyPseudoClassRules(style.get(), style->get_Hover(), name + u":hover", element.get()));
      style->set_Active(ApplyPseudoClassRules(style.get(), style->get_Active(), name + u":active", element.get()));
    }
    // The variants keep the rules' values: the inline style reaches only the style itself.
    const CString inlineStyle = element->get_StyleOverride();
    if (!CString::IsNullOrEmpty(inlineStyle)) OverrideStyle(style.get(), inlineStyle);
    if (position < count - 1) CacheSelectorPrefix(*selectors, position + 1, style);
    parent = style;
  }
  StyleCache_->Add(CacheKey(*selectors, count), parent);
  return parent;
}

int32_t TCSSStyleParser::FindCachedSelectorPrefix(IStyleSelectorList& selectors, Ref<IStyle>& cached) {
  return StyleCache_->FindLongestPrefix(&selectors, cached);
}

bool TCSSStyleParser::FindMatchingRules(const CString& name, IStyleSelector* element,
                                        std::vector<Ref<ICssClass>>& matching) {
  matching.clear();
  const std::vector<Ref<ICssClass>>* rules = CssClassList_->RulesNamed(name);
  if (!rules) return false;
  for (const Ref<ICssClass>& rule : *rules)
    if (rule->Matches(element)) matching.push_back(rule);
  return true;
}

void TCSSStyleParser::ApplyRule(ICssClass& rule, IStyle* style, IStyle* parentStyle) {
  style->set_ClassExists(true);
  Ref<ICssPropertyValueList> declarations = rule.CssProperties();
  for (int32_t i = 0; i < declarations->Count(); ++i) {
    Ref<ICssPropertyValue> declaration = declarations->get_PropertyValue(i);
    ApplyCssProperty(style, parentStyle, declaration->PropertyID(), declaration->Value());
  }
}

Ref<IStyle> TCSSStyleParser::ApplyPseudoClassRules(IStyle* style, const Ref<IStyle>& current, const CString& name,
                                                   IStyleSelector* element) {
  std::vector<Ref<ICssClass>> rules;
  if (!FindMatchingRules(name, element, rules)) return current;
  Ref<IStyle> variant = NewStyle();
  variant->Assign(current ? current.get() : style);
  variant->set_StyleName(CString::Concat(style->get_StyleName(), u".", name));
  for (const Ref<ICssClass>& rule : rules) ApplyRule(*rule, variant.get(), style);
  return variant;
}

void TCSSStyleParser::CacheSelectorPrefix(IStyleSelectorList& selectors, int32_t count, const Ref<IStyle>& style) {
  StyleCache_->Add(CacheKey(selectors, count), style);
}

Ref<TStyleSelectorList> TCSSStyleParser::CacheKey(IStyleSelectorList& selectors, int32_t count) {
  // The cache lives as long as the sheet (the program's, for all of its run): a source kept in
  // its keys (a chart's row, with the task it shows) would outlive its window and project.
  Ref<TStyleSelectorList> key = MakeRef<TStyleSelectorList>();
  for (int32_t i = 0; i < count; ++i) {
    Ref<IStyleSelector> element = selectors.get_Item_selector(i);
    key->Add(element->get_Source().IsNull() ? CObject(element)
                                            : CObject(Ref<IStyleSelector>(TStyleSelector::WithoutSource(*element))));
  }
  return key;
}

}  // namespace zelqo
