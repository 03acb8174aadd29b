// DeclarationApplier: sets one CSS declaration (property code and value text) on a computed
// style, for TCSSStyleParser::ApplyCssProperty. One object per declaration; shorthands apply
// their long-hand codes through the same object.
#pragma once

#include <cstdint>
#include <vector>

#include "css/IStyle.h"
#include "css/IStyleParts.h"
#include "framework/drawing/FontStyle.h"
#include "framework/drawing/GraphicsUnit.h"

namespace zelqo {
class TCSSStyleParser;
}

namespace zelqo::internal {

enum class BoxSide { Left, Top, Right, Bottom };
inline constexpr BoxSide AllSides[] = {BoxSide::Left, BoxSide::Top, BoxSide::Right, BoxSide::Bottom};

class DeclarationApplier {
 public:
  DeclarationApplier(const TCSSStyleParser& parser, IStyle& style, IStyle* parentStyle)
      : Parser_(parser), Style_(style), Parent_(parentStyle) {}

  // Codes that are not handled do nothing.
  void Apply(int32_t propertyID, const CString& value);

 private:
  // The groups of the four-side rule: each word with the sides it serves, the first one named first.
  struct SideGroup {
    CString Word;
    std::vector<BoxSide> Sides;
  };
  static std::vector<SideGroup> SideGroups(const std::vector<CString>& words);

  bool ApplyPlain(int32_t propertyID, const CString& text);
  bool ApplyFont(int32_t propertyID, const CString& text);
  bool ApplyBorder(int32_t propertyID, const CString& value);
  bool ApplyBox(int32_t propertyID, const CString& text);
  bool ApplyPenOrShadow(int32_t propertyID, const CString& text);

  void ApplyBorderShorthand(int32_t firstSide, int32_t lastSide, const CString& value);
  void ApplyBorderWidths(const CString& value);
  void ApplyBorderStyles(const CString& value);
  void ApplyBorderColors(const CString& value);
  void ApplyBoxShorthand(IBox& box, IBox* parentBox, const CString& value);
  void ApplyPenShorthand(const CString& value);
  void ApplyShadowShorthand(const CString& value);

  void SetFontSize(const CString& text);
  void SetFontFamily(const CString& text);
  void SetFontStyle(FontStyle style);
  // A new font of the current family and style; nothing for a size that is no size.
  void SetFontSizeValue(float size, GraphicsUnit unit);

  int32_t Size(const CString& text) const;
  Font* CurrentFont() const;

  const TCSSStyleParser& Parser_;
  IStyle& Style_;
  IStyle* Parent_;
};

// The value lower-cased and trimmed, cut at spaces into at most maxWords words.
std::vector<CString> SplitWords(const CString& value, size_t maxWords);

Ref<IBorderLineStyle> Line(IStyle& style, BoxSide side);
int32_t BoxValue(IBox& box, BoxSide side);
void SetBoxValue(IBox& box, BoxSide side, int32_t value);

}  // namespace zelqo::internal
