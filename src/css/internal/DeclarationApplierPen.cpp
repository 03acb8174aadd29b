// The pen and shadow declarations.
#include "css/TCSSStyleParser.h"
#include "css/internal/DeclarationApplier.h"

namespace zelqo::internal {

namespace {

bool Has(const std::vector<CString>& words, const char16_t* word) {
  for (const CString& w : words)
    if (w.Equals(word)) return true;
  return false;
}

// With two or more words of which one is "inherit", the texts still empty inherit.
void InheritEmpty(const std::vector<CString>& words, std::initializer_list<CString*> parts) {
  // Needs the words as they were written, since Take empties those it uses. A lone "inherit" is
  // dealt with by the callers before they get here.
  if (words.size() < 2 || !Has(words, u"inherit")) return;
  for (CString* part : parts)
    if (part->GetLength() == 0) *part = u"inherit";
}

// Takes the first word that passes, emptying it.
template <class Test>
CString Take(std::vector<CString>& words, Test passes) {
  // The word is emptied in place, not erased, so the others keep their positions; the shadow
  // shorthand relies on that. An empty result means that no word passed.
  for (CString& word : words) {
    if (word.GetLength() == 0 || !passes(word)) continue;
    CString taken = word;
    word = CString::Empty();
    return taken;
  }
  return CString::Empty();
}

}  // namespace

// Expects lower-cased text, since keywords compare exactly. False means the code is neither a pen
// nor a shadow code.
bool DeclarationApplier::ApplyPenOrShadow(int32_t propertyID, const CString& text) {
  const bool fromParent = text.Equals(u"inherit") && Parent_;
  IPen& pen = *Style_.get_Pen();
  IShadow& shadow = *Style_.get_Shadow();
  switch (propertyID) {
    case 75:
      ApplyPenShorthand(text);
      return true;
    case 76:  // pen-color: "inherit" is the parent's text colour
      if (fromParent)
        pen.set_CColor(Parent_->get_CColor());
      else if (!text.Equals(u"inherit"))
        pen.set_CColor(TCSSStyleParser::StringToColor(text, CColor::Black(), CColor::Black()));
      return true;
    case 77:
      if (fromParent)
        pen.set_Width(Parent_->get_Pen()->get_Width());
      else
        pen.SetWidthViaString(text, CurrentFont(), Parser_.MulPixelsToPoints());
      return true;
    case 78:
      if (fromParent)
        pen.set_Style(Parent_->get_Pen()->get_Style());
      else
        pen.SetStyleViaString(text);
      return true;
    case 84:
      ApplyShadowShorthand(text);
      return true;
    case 85:
      // The parent's shadow colour, or black without a parent, goes in as an argument, so
      // "inherit" needs no branch here.
      shadow.set_CColor(TCSSStyleParser::StringToColor(text, Parent_ ? Parent_->get_Shadow()->get_CColor() : CColor::Black(),
                                                       CColor::Black()));
      return true;
    case 86: {  // shadow-offset: one word serves for both
      std::vector<CString> words = SplitWords(text, 2);
      // An empty value leaves both offsets unchanged. With one word, "3px" is parsed for X and
      // again for Y.
      if (words.empty()) return true;
      if (words.size() == 1) words.push_back(words[0]);
      Ref<IShadow> parentShadow = Parent_ ? Parent_->get_Shadow() : nullptr;
      shadow.set_OffsetX(Parser_.ParseSize(words[0], CurrentFont(), parentShadow ? parentShadow->get_OffsetX() : 0, 0));
      shadow.set_OffsetY(Parser_.ParseSize(words[1], CurrentFont(), parentShadow ? parentShadow->get_OffsetY() : 0, 0));
      return true;
    }
    default:
      return false;
  }
}

void DeclarationApplier::ApplyPenShorthand(const CString& value) {
  std::vector<CString> words = SplitWords(value, 3);
  CString color = CString::Empty(), width = CString::Empty(), style = CString::Empty();
  if (words.size() == 1 && words[0].Equals(u"inherit")) {
    color = width = style = words[0];
  } else if (Has(words, u"none")) {
    Style_.get_Pen()->set_CColor(CColor::Empty());
    return;
  } else {
    // The copy keeps the written words for InheritEmpty. As the words are picked by kind, they may
    // come in any order.
    const std::vector<CString> written = words;
    IPen& pen = *Style_.get_Pen();
    color = Take(words, [&](const CString& w) { return Parser_.IsColorText(w, false); });
    style = Take(words, [&](const CString& w) { return pen.isValidStyleString(w, false); });
    width = Take(words, [&](const CString& w) { return Parser_.IsNumberText(w, false); });
    InheritEmpty(written, {&color, &width, &style});
  }
  // A part that no word filled is still applied, as empty text, so its long-hand code decides what
  // becomes of it.
  Apply(76, color);
  Apply(77, width);
  Apply(78, style);
}

void DeclarationApplier::ApplyShadowShorthand(const CString& value) {
  std::vector<CString> words = SplitWords(value, 3);
  CString color = CString::Empty(), offsetX = CString::Empty(), offsetY = CString::Empty();
  if (words.size() == 1 && words[0].Equals(u"inherit")) {
    color = offsetX = offsetY = words[0];
  } else if (Has(words, u"none")) {
    Style_.get_Shadow()->set_CColor(CColor::Empty());
    return;
  } else {
    const std::vector<CString> written = words;
    IShadow& shadow = *Style_.get_Shadow();
    color = Take(words, [&](const CString& w) { return Parser_.IsColorText(w, false); });
    // The first free offset among the first two words is X and the next is Y; a third word can
    // only be Y. In "red 2px 3px" the colour empties position 0, so 2px becomes X and 3px, in
    // third place, Y.
    for (size_t i = 0; i < words.size() && i < 2; ++i) {
      if (words[i].GetLength() == 0 || !shadow.isValidOffsetString(words[i])) continue;
      (offsetX.GetLength() == 0 ? offsetX : offsetY) = words[i];
    }
    if (words.size() == 3 && words[2].GetLength() > 0 && shadow.isValidOffsetString(words[2])) offsetY = words[2];
    InheritEmpty(written, {&color, &offsetX, &offsetY});
  }
  Apply(85, color);
  // Both offsets travel as one text. With "2px" alone Y is empty, the long-hand finds a single
  // word and uses it for both.
  Apply(86, offsetX + u" " + offsetY);
}

}  // namespace zelqo::internal
