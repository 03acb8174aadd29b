// The border, margin and padding declarations: the side long-hands and the shorthands that
// hand their words to the sides.
#include "css/TCSSStyleParser.h"
#include "css/internal/DeclarationApplier.h"

namespace zelqo::internal {

namespace {

// A group's four side codes follow the order of AllSides, so the distance from the first code is
// the index: code 12 with first code 10 gives 2, Right. The code must lie within three of
// firstCode, as the index is not checked here.
BoxSide SideOf(int32_t code, int32_t firstCode) { return AllSides[code - firstCode]; }

bool AnyInherit(const std::vector<CString>& words) {
  for (const CString& word : words)
    if (word.Equals(u"inherit")) return true;
  return false;
}

}  // namespace

// Takes the value as written because the colour long-hands pass it on unchanged, while widths and
// styles use the trimmed, lower-cased text. The result tells whether the code belongs to the
// border group, not whether the value was usable.
bool DeclarationApplier::ApplyBorder(int32_t propertyID, const CString& value) {
  const CString text = value.Trim().ToLower();
  const bool fromParent = text.Equals(u"inherit") && Parent_;
  if (propertyID == 2) {
    ApplyBorderShorthand(0, 3, value);
  } else if (propertyID >= 3 && propertyID <= 6) {
    ApplyBorderShorthand(propertyID - 3, propertyID - 3, value);
  } else if (propertyID == 7) {
    ApplyBorderWidths(value);
  } else if (propertyID == 8) {
    ApplyBorderStyles(value);
  } else if (propertyID == 9) {
    ApplyBorderColors(value);
  } else if (propertyID >= 10 && propertyID <= 13) {  // border-*-width
    const BoxSide side = SideOf(propertyID, 10);
    if (fromParent)
      Line(Style_, side)->set_Width(Line(*Parent_, side)->get_Width());
    else
      Line(Style_, side)->SetWidthViaString(text, CurrentFont(), Parser_.MulPixelsToPoints());
  } else if (propertyID >= 14 && propertyID <= 17) {  // border-*-style
    const BoxSide side = SideOf(propertyID, 14);
    // Without a parent, "inherit" matches neither branch and the side keeps its style.
    if (fromParent)
      Line(Style_, side)->set_Style(Line(*Parent_, side)->get_Style());
    else if (!text.Equals(u"inherit"))
      Line(Style_, side)->SetStyleViaString(text);
  } else if (propertyID >= 18 && propertyID <= 21) {  // border-*-color, the text as written
    const BoxSide side = SideOf(propertyID, 18);
    // Colours need no inherit branch: StringToColor gets the parent's colour for this side as
    // second argument and the style's own text colour as third. Without a parent the own colour
    // stands in for both.
    const CColor own = Style_.get_CColor();
    Line(Style_, side)->set_CColor(
        TCSSStyleParser::StringToColor(value, Parent_ ? Line(*Parent_, side)->get_CColor() : own, own));
  } else {
    return false;
  }
  return true;
}

void DeclarationApplier::ApplyBorderShorthand(int32_t firstSide, int32_t lastSide, const CString& value) {
  // Words are told apart by what they are: style first, then colour, then width. A used word is
  // emptied rather than erased, so later loops pass over it and it cannot fill two parts. "2px
  // solid red" gives width 2px, style solid and colour red.
  std::vector<CString> words = SplitWords(value, 3);
  CString width = CString::Empty(), style = CString::Empty(), color = CString::Empty();
  if (words.size() == 1 && words[0].Equals(u"inherit")) {
    width = style = color = words[0];
  } else {
    // Worked out before the loops start emptying words. With "2px inherit" the width is 2px, and
    // the style and colour still empty afterwards become "inherit".
    const bool inherit = words.size() >= 2 && AnyInherit(words);
    IBorderLineStyle& left = *Line(Style_, BoxSide::Left);
    // A line style in first position is read as the width text: "none" alone gives width 0.
    for (size_t i = 0; i < words.size(); ++i) {
      if (!left.isValidStyleString(words[i], false)) continue;
      (i == 0 ? width : style) = words[i];
      words[i] = CString::Empty();
      break;
    }
    for (CString& word : words) {
      if (word.GetLength() == 0 || !Parser_.IsColorText(word, false)) continue;
      color = word;
      word = CString::Empty();
      break;
    }
    for (CString& word : words) {
      if (word.GetLength() == 0 || !left.isValidWidthString(word, false)) continue;
      width = word;
      word = CString::Empty();
      break;
    }
    if (inherit) {
      for (CString* part : {&width, &style, &color})
        if (part->GetLength() == 0) *part = u"inherit";
    }
  }
  for (int32_t side = firstSide; side <= lastSide; ++side) {
    // Width goes before style because an inherited none or hidden style passes through set_Style,
    // which zeroes the width; in the other order the width would be put back.
    Apply(10 + side, width);
    Apply(14 + side, style);
    Apply(18 + side, color);
  }
}

void DeclarationApplier::ApplyBorderWidths(const CString& value) {
  const std::vector<CString> words = SplitWords(value, 4);
  if (words.empty()) {
    for (BoxSide side : AllSides) Line(Style_, side)->set_Width(3);
    return;
  }
  for (const SideGroup& group : SideGroups(words)) {
    // The first side parses the word and the others copy the resulting number. With "inherit" the
    // whole group therefore takes the parent's width of its first side. The reference outlasts the
    // temporary Ref, so the style itself has to hold the line.
    IBorderLineStyle& first = *Line(Style_, group.Sides[0]);
    if (group.Word.Equals(u"inherit") && Parent_)
      first.set_Width(Line(*Parent_, group.Sides[0])->get_Width());
    else
      first.SetWidthViaString(group.Word, CurrentFont(), Parser_.MulPixelsToPoints());
    for (size_t i = 1; i < group.Sides.size(); ++i) Line(Style_, group.Sides[i])->set_Width(first.get_Width());
  }
}

void DeclarationApplier::ApplyBorderStyles(const CString& value) {
  std::vector<CString> words = SplitWords(value, 4);
  if (words.empty()) words.push_back(u"none");
  // The first side takes the word as text; the others copy its style through the setter,
  // which zeroes the width of a none or hidden line.
  for (const SideGroup& group : SideGroups(words)) {
    IBorderLineStyle& first = *Line(Style_, group.Sides[0]);
    if (group.Word.Equals(u"inherit") && Parent_)
      first.set_Style(Line(*Parent_, group.Sides[0])->get_Style());
    else
      first.SetStyleViaString(group.Word);
    for (size_t i = 1; i < group.Sides.size(); ++i) Line(Style_, group.Sides[i])->set_Style(first.get_Style());
  }
}

void DeclarationApplier::ApplyBorderColors(const CString& value) {
  const std::vector<CString> words = SplitWords(value, 4);
  const CColor own = Style_.get_CColor();
  if (words.empty()) {
    for (BoxSide side : AllSides) Line(Style_, side)->set_CColor(own);
    return;
  }
  for (const SideGroup& group : SideGroups(words)) {
    // Unlike widths and styles, colours inherit side by side: each side in the group reads the
    // parent's colour for that same side.
    for (BoxSide side : group.Sides) {
      Line(Style_, side)->set_CColor(group.Word.Equals(u"inherit") && Parent_
                                         ? Line(*Parent_, side)->get_CColor()
                                         : TCSSStyleParser::StringToColor(group.Word, own, own));
    }
  }
}

bool DeclarationApplier::ApplyBox(int32_t propertyID, const CString& text) {
  if (propertyID < 47 || propertyID > 56) return false;
  // Margin has codes 47 to 50 for the sides and 51 for the shorthand; padding has 52 to 55 and 56.
  // Code 54 less 52 gives 2, the right padding.
  const bool margin = propertyID <= 51;
  IBox& box = margin ? *Style_.get_Margin() : *Style_.get_Padding();
  Ref<IBox> parentBox = !Parent_ ? nullptr : margin ? Parent_->get_Margin() : Parent_->get_Padding();
  const int32_t firstCode = margin ? 47 : 52;
  if (propertyID == firstCode + 4) {
    ApplyBoxShorthand(box, parentBox.get(), text);
  } else if (!text.Equals(u"inherit")) {
    SetBoxValue(box, SideOf(propertyID, firstCode), Size(text));
  } else if (parentBox) {
    SetBoxValue(box, SideOf(propertyID, firstCode), BoxValue(*parentBox, SideOf(propertyID, firstCode)));
  }
  return true;
}

void DeclarationApplier::ApplyBoxShorthand(IBox& box, IBox* parentBox, const CString& value) {
  const std::vector<CString> words = SplitWords(value, 4);
  for (const SideGroup& group : SideGroups(words)) {
    // With several words an inheriting side takes the parent's value for that same side; without a
    // parent it stays as it is.
    if (!group.Word.Equals(u"inherit")) {
      const int32_t size = Size(group.Word);
      for (BoxSide side : group.Sides) SetBoxValue(box, side, size);
    } else if (parentBox) {
      // A single "inherit" gives every side the parent's left value.
      for (BoxSide side : group.Sides)
        SetBoxValue(box, side, BoxValue(*parentBox, words.size() == 1 ? BoxSide::Left : side));
    }
  }
}

}  // namespace zelqo::internal
