/*
 * Turns one CSS declaration, given as a numeric property ID and its text, into changes on a style.
 * Apply normalises the text and offers it to a series of handlers; the first that knows the ID
 * returns true and ends the search. ApplyPlain covers the properties that need one value each and
 * takes "inherit" from Parent_, which may be null. The free functions split shorthand values and
 * reach a single side of a border or box. Declarations act on the style as earlier ones left it,
 * so their order counts.
 */
#include "css/internal/DeclarationApplier.h"

#include "css/TCSSStyleParser.h"
#include "css/internal/LengthText.h"
#include "drawing/Font.h"
#include "framework/system/CInteger.h"

namespace zelqo::internal {

// Cuts the lower-cased text at spaces and returns at most maxWords words; null or blank text gives
// none. With a limit of 2, " Solid  1PX red" gives "solid" and "1px", and "red" is dropped.
std::vector<CString> SplitWords(const CString& value, size_t maxWords) {
  std::vector<CString> words;
  CString rest = value.IsNull() ? CString::Empty() : value.ToLower().Trim();
  for (int32_t space = rest.IndexOf(u' '); space >= 0 && words.size() < maxWords; space = rest.IndexOf(u' ')) {
    words.push_back(rest.Substring(0, space));
    // Trimming the remainder swallows repeated spaces, so no empty word arises between two others.
    rest = rest.Substring(space + 1).Trim();
  }
  // The loop ends either at the last word, which has no space after it and is added here, or at
  // the limit, when the remainder is left out.
  if (rest.GetLength() > 0 && words.size() < maxWords) words.push_back(rest);
  return words;
}

Ref<IBorderLineStyle> Line(IStyle& style, BoxSide side) {
  IBorderStyle& border = *style.get_Border();
  switch (side) {
    case BoxSide::Left: return border.get_Left();
    case BoxSide::Top: return border.get_Top();
    case BoxSide::Right: return border.get_Right();
    case BoxSide::Bottom: return border.get_Bottom();
  }
  // Reached only for a value outside the four sides; BoxValue answers 0 in that case and
  // SetBoxValue does nothing.
  return nullptr;
}

int32_t BoxValue(IBox& box, BoxSide side) {
  switch (side) {
    case BoxSide::Left: return box.get_Left();
    case BoxSide::Top: return box.get_Top();
    case BoxSide::Right: return box.get_Right();
    case BoxSide::Bottom: return box.get_Bottom();
  }
  return 0;
}

void SetBoxValue(IBox& box, BoxSide side, int32_t value) {
  switch (side) {
    case BoxSide::Left: box.set_Left(value); break;
    case BoxSide::Top: box.set_Top(value); break;
    case BoxSide::Right: box.set_Right(value); break;
    case BoxSide::Bottom: box.set_Bottom(value); break;
  }
}

// Spreads a shorthand over the sides by the number of words, as CSS does. "1 2 3" puts 1 on top, 2
// on left and right, and 3 at the bottom.
std::vector<DeclarationApplier::SideGroup> DeclarationApplier::SideGroups(const std::vector<CString>& words) {
  using enum BoxSide;
  switch (words.size()) {
    case 0: return {};
    case 1: return {{words[0], {Left, Top, Right, Bottom}}};
    case 2: return {{words[0], {Top, Bottom}}, {words[1], {Left, Right}}};
    case 3: return {{words[0], {Top}}, {words[1], {Left, Right}}, {words[2], {Bottom}}};
    // Four words run clockwise from the top. Further words are ignored, since longer lists land
    // here as well.
    default: return {{words[0], {Top}}, {words[1], {Right}}, {words[2], {Bottom}}, {words[3], {Left}}};
  }
}

Font* DeclarationApplier::CurrentFont() const { return Style_.get_Font().get(); }

// The font is fetched at each call, so a length is parsed with the font that earlier declarations
// have set.
int32_t DeclarationApplier::Size(const CString& text) const { return Parser_.ParseSize(text, CurrentFont(), 0, 0); }

void DeclarationApplier::Apply(int32_t propertyID, const CString& value) {
  // Two forms are kept: written has the author's case and spacing, for the handlers that need it,
  // and text is trimmed and lower-cased for keyword comparison. Null becomes empty so that both
  // can be made without a special case.
  const CString written = value.IsNull() ? CString::Empty() : value;
  const CString text = written.Trim().ToLower();
  if (propertyID == 105) {  // image: resource names are case-sensitive
    // The keyword is compared in lower case, so "INHERIT" counts too; without a parent it leaves
    // the image as it was.
    if (!text.Equals(u"inherit"))
      Style_.set_ImageUrl(written.Trim());
    else if (Parent_)
      Style_.set_ImageUrl(Parent_->get_ImageUrl());
  } else if (propertyID == 108) {  // hierarchy-indent
    // Handlers are tried from left to right and stop at the first true. ApplyBorder alone gets the
    // text as written; ApplyPenOrShadow takes what the others decline.
    Style_.get_Hierarchy()->set_Indent(Size(written.Trim()));
  } else if (!ApplyPlain(propertyID, text) && !ApplyFont(propertyID, text) && !ApplyBorder(propertyID, written) &&
             !ApplyBox(propertyID, text)) {
    ApplyPenOrShadow(propertyID, text);
  }
}

// The result tells whether the ID belongs here, not whether the value was understood: a known
// property with an unusable text still returns true, which keeps the later handlers from seeing
// it.
bool DeclarationApplier::ApplyPlain(int32_t propertyID, const CString& text) {
  const bool inherit = text.Equals(u"inherit");
  // Kept apart from inherit because a root style has no parent. Many cases then leave the property
  // alone, but some read the word as an ordinary value.
  const bool fromParent = inherit && Parent_;
  switch (propertyID) {
    case 0:  // color
      if (fromParent)
        Style_.set_CColor(Parent_->get_CColor());
      else if (!inherit)
        Style_.set_CColor(TCSSStyleParser::StringToColor(text, CColor::Black(), CColor::Black()));
      return true;
    case 1:  // background-color: an unknown text clears the colour
      // There is no branch for "inherit" here: the parent's colour, or transparent without a
      // parent, goes into StringToColor as its second argument.
      Style_.get_Background()->set_CColor(TCSSStyleParser::StringToColor(
          text, Parent_ ? Parent_->get_Background()->get_CColor() : CColor::Transparent(), CColor::Empty()));
      return true;
    case 26:  // background-image
      if (fromParent)
        Style_.get_Background()->set_Image(Parent_->get_Background()->get_Image());
      else if (!inherit)
        Style_.get_Background()->set_Image(text);
      return true;
    // Both IDs set the same field, so the later declaration wins. A word that is not listed keeps
    // the present alignment.
    case 27:
    case 107:  // text-align, horizontal-align
      if (fromParent)
        Style_.set_HorizontalAlign(Parent_->get_HorizontalAlign());
      else if (text.Equals(u"left"))
        Style_.set_HorizontalAlign(Alignment_Left);
      else if (text.Equals(u"center"))
        Style_.set_HorizontalAlign(Alignment_Center);
      else if (text.Equals(u"right"))
        Style_.set_HorizontalAlign(Alignment_Right);
      return true;
    case 28:  // vertical-align
      if (fromParent)
        Style_.set_VerticalAlign(Parent_->get_VerticalAlign());
      else if (text.Equals(u"middle"))
        Style_.set_VerticalAlign(Alignment_Middle);
      else if (text.Equals(u"bottom"))
        Style_.set_VerticalAlign(Alignment_Bottom);
      else if (text.Equals(u"top"))
        Style_.set_VerticalAlign(Alignment_Top);
      return true;
    case 29:
    case 30:
    case 31:
    case 32: {  // min-height, max-height, min-width, max-width: "inherit" gives 0
      // "auto" is stored as -1, which keeps it distinct from a length of 0.
      const int32_t size = text.Equals(u"auto") ? -1 : Size(text);
      if (propertyID == 29) Style_.set_MinHeight(size);
      if (propertyID == 30) Style_.set_MaxHeight(size);
      if (propertyID == 31) Style_.set_MinWidth(size);
      if (propertyID == 32) Style_.set_MaxWidth(size);
      return true;
    }
    case 33:  // z-index: a bad number raises to the caller
      Style_.set_ZIndex(text.Equals(u"auto") ? -1 : CInteger::Parse(text).ToInteger());
      return true;
    // Only the four known words change anything. "repeat-x" sets X and clears Y, and "no-repeat"
    // clears both; another word leaves the two flags as they are.
    case 41: {  // background-repeat
      IBackground& background = *Style_.get_Background();
      if (fromParent) {
        background.set_RepeatX(Parent_->get_Background()->get_RepeatX());
        background.set_RepeatY(Parent_->get_Background()->get_RepeatY());
      } else if (text.Equals(u"repeat") || text.Equals(u"repeat-x") || text.Equals(u"repeat-y") ||
                 text.Equals(u"no-repeat")) {
        background.set_RepeatX(text.Equals(u"repeat") || text.Equals(u"repeat-x"));
        background.set_RepeatY(text.Equals(u"repeat") || text.Equals(u"repeat-y"));
      }
      return true;
    }
    case 43:
    case 44: {  // colspan, rowspan
      // An empty optional means that the span stays unchanged, as for "inherit" without a parent.
      std::optional<int32_t> span = fromParent ? std::optional<int32_t>(propertyID == 43 ? Parent_->get_ColSpan()
                                                                                         : Parent_->get_RowSpan())
                                               : inherit ? std::nullopt : ReadInteger(text);
      if (span && propertyID == 43) Style_.set_ColSpan(*span);
      if (span && propertyID == 44) Style_.set_RowSpan(*span);
      return true;
    }
    // Only "true" allows wrapping; another text, even an empty one, turns it off.
    case 46:  // wrapable
      if (fromParent)
        Style_.set_Wrapable(Parent_->get_Wrapable());
      else if (!inherit)
        Style_.set_Wrapable(text.Equals(u"true"));
      return true;
    case 69:
    case 70:
    case 71:
    case 72: {  // left, top, right, bottom: without a parent "inherit" gives 0
      // The array must follow the order of the IDs, because the side is found by subtraction: 71 -
      // 69 = 2 gives Right.
      static constexpr BoxSide sides[] = {BoxSide::Left, BoxSide::Top, BoxSide::Right, BoxSide::Bottom};
      const BoxSide side = sides[propertyID - 69];
      int32_t position = text.Equals(u"auto") ? 0 : Size(text);
      // The parent's value replaces the one computed above, side by side: left from left, top from
      // top.
      if (fromParent) {
        position = side == BoxSide::Left ? Parent_->get_Left()
                   : side == BoxSide::Top ? Parent_->get_Top()
                   : side == BoxSide::Right ? Parent_->get_Right()
                                            : Parent_->get_Bottom();
      }
      if (side == BoxSide::Left) Style_.set_Left(position);
      if (side == BoxSide::Top) Style_.set_Top(position);
      if (side == BoxSide::Right) Style_.set_Right(position);
      if (side == BoxSide::Bottom) Style_.set_Bottom(position);
      return true;
    }
    case 73:  // width: a negative length leaves Width
      if (fromParent) {
        Style_.set_Width(Parent_->get_Width());
      } else if (!inherit) {
        const int32_t width = text.Equals(u"auto") ? 0 : Size(text);
        if (width >= 0) Style_.set_Width(width);
      }
      return true;
    // Unlike width, "auto" is kept as -1 here and a negative length is stored, not skipped.
    case 74:  // height
      if (fromParent)
        Style_.set_Height(Parent_->get_Height());
      else if (!inherit)
        Style_.set_Height(text.Equals(u"auto") ? -1 : Size(text));
      return true;
    // The inherited ticks are copied as a value into this style's own ticks object, whereas
    // scaling below takes over the parent's object.
    case 79:  // ticks
      if (fromParent)
        Style_.get_Ticks()->set_Ticks(Parent_->get_Ticks()->get_Ticks());
      else
        Style_.get_Ticks()->SetTicksViaString(text, CurrentFont(), Parser_.MulPixelsToPoints());
      return true;
    case 80:  // scaling: the parent's object itself is shared
      if (fromParent)
        Style_.set_Scaling(Parent_->get_Scaling());
      else
        Style_.get_Scaling()->SetScalingViaString(text);
      return true;
    // A text that yields no number leaves the value as it was.
    case 81:
    case 82: {  // scaling-step, snap-size: numbers written with "."
      std::optional<double> number = fromParent ? std::optional<double>(propertyID == 81 ? Parent_->get_ScalingStep()
                                                                                         : Parent_->get_SnapSize())
                                                : ReadDecimal(text);
      if (number && propertyID == 81) Style_.set_ScalingStep(*number);
      if (number && propertyID == 82) Style_.set_SnapSize(*number);
      return true;
    }
    case 83:  // unit-size
      if (fromParent) {
        Style_.set_UnitSize(Parent_->get_UnitSize());
      } else {
        const int32_t unitSize = Size(text);
        // Zero is accepted; a negative result keeps the earlier unit size.
        if (unitSize >= 0) Style_.set_UnitSize(unitSize);
      }
      return true;
    case 87:  // visibility: any text but "hidden" shows
      if (fromParent)
        Style_.set_visibility(Parent_->get_visibility());
      else if (!inherit)
        Style_.set_visibility(!text.Equals(u"hidden"));
      return true;
    // "inherit" has no branch here, nor in hierarchy-layout and position below, so it matches no
    // word and changes nothing.
    case 100:  // border-collapse
      if (text.Equals(u"collapse")) Style_.get_Border()->set_Collapse(BorderCollapse_Collapse);
      if (text.Equals(u"separate")) Style_.get_Border()->set_Collapse(BorderCollapse_Separate);
      return true;
    case 101:  // hierarchy-layout
      if (text.Equals(u"none")) Style_.get_Hierarchy()->set_Layout(HierarchyLayout_None);
      if (text.Equals(u"indented")) Style_.get_Hierarchy()->set_Layout(HierarchyLayout_Indented);
      if (text.Equals(u"groupheader")) Style_.get_Hierarchy()->set_Layout(HierarchyLayout_GroupHeader);
      return true;
    case 106: {  // position
      static constexpr std::pair<const char16_t*, PositionFlag> positions[] = {
          {u"static", Position_Static}, {u"relative", Position_Relative},
          {u"absolute", Position_Absolute}, {u"fixed", Position_Fixed}};
      // The names differ from one another, so at most one entry matches and the loop needs no
      // early exit.
      for (const auto& [name, position] : positions)
        if (text.Equals(name)) Style_.set_Position(position);
      return true;
    }
    default:
      // Hands the ID on to the next handler in Apply.
      return false;
  }
}

}  // namespace zelqo::internal
