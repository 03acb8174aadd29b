/*
 * Holds the colour, width and style of a pen and of the four sides of a border, and reads widths
 * and styles from style sheet text. The validity checks only judge a text, while the setters also
 * store the value and answer whether the text was understood. Pens and border sides share the
 * keyword lookup and the comparison, but differ in their defaults and in how they treat unknown
 * text. A border owns its four sides and hands assigning, resetting and comparing on to them.
 */
#include "css/StyleLines.h"

#include "css/StyleValues.h"
#include "css/internal/LengthText.h"
#include "css/internal/RequiredArgument.h"

namespace zelqo {

using internal::RequiredArgument;

namespace {

struct StyleKeyword {
  const char16_t* Name;
  int32_t Code;
};

// DashStyle numbers.
constexpr StyleKeyword PenStyles[] = {
    {u"solid", 0}, {u"dash", 1}, {u"dot", 2}, {u"dashdot", 3}, {u"dashdotdot", 4}};

constexpr StyleKeyword LineStyles[] = {
    {u"solid", LineStyle_Solid}, {u"none", LineStyle_None},     {u"hidden", LineStyle_Hidden},
    {u"dotted", LineStyle_Dotted}, {u"dashed", LineStyle_Dashed}, {u"double", LineStyle_Double},
    {u"groove", LineStyle_Groove}, {u"ridge", LineStyle_Ridge},   {u"inset", LineStyle_Inset},
    {u"outset", LineStyle_Outset}};

template <size_t N>
const StyleKeyword* FindKeyword(const StyleKeyword (&keywords)[N], const CString& value) {
  for (const StyleKeyword& keyword : keywords)
    if (value.Equals(keyword.Name)) return &keyword;
  return nullptr;
}

// The null check comes first so that a null text is simply invalid. The word inherit passes only
// this check; it has no code, so the style setters refuse it.
template <size_t N>
bool IsStyleKeyword(const StyleKeyword (&keywords)[N], const CString& value, bool allowInherit) {
  if (value.IsNull()) return false;
  return FindKeyword(keywords, value) || (allowInherit && value.Equals(u"inherit"));
}

// An empty colour and a transparent one are distinct values, and neither leaves a mark.
bool IsDrawnColor(const CColor& color) { return !color.IsEmpty() && color != CColor::Transparent(); }

// What a pen and a border side compare, in their order: colour, width, style.
struct LineValues {
  CColor Color;
  int32_t Width;
  int32_t Style;
  friend bool operator==(const LineValues&, const LineValues&) = default;
};

// Takes the line by non-const reference and works for the concrete classes as well as their
// interfaces, so both sides of a comparison go through the same getters.
template <class Line>
LineValues ValuesOf(Line& line) {
  return {line.get_CColor(), line.get_Width(), line.get_Style()};
}

}  // namespace

// CPen

CPen::CPen() { SetAsDefault(); }

void CPen::Assign(IPen* other) {
  if (!other) return SetAsDefault();
  Color_ = other->get_CColor();
  Width_ = other->get_Width();
  Style_ = other->get_Style();
}

// A default pen draws a solid black line, whereas a default border side has no width and does not
// show.
void CPen::SetAsDefault() {
  Color_ = CColor::Black();
  Width_ = 1;
  Style_ = 0;
}

bool CPen::Equals(IPen* other) {
  return ValuesOf(*this) == ValuesOf(RequiredArgument(other, u"other"));
}

bool CPen::isValidWidthString(const CString& value, bool bAllowInherit) {
  return internal::IsValidLengthText(value, {u"thin", u"medium", u"thick"}, bAllowInherit, true);
}

// The width changes even when the text is not understood: it becomes 1 and the answer is false.
// The text medium gives 3 and true.
bool CPen::SetWidthViaString(const CString& value, Font* aFont, float mulPixelsToPoints) {
  constexpr int32_t Fallback = 1;
  auto width = internal::ReadLengthText(value, {{u"thin", 1}, {u"medium", 3}, {u"thick", 5}}, aFont, mulPixelsToPoints);
  Width_ = width.value_or(Fallback);
  return width.has_value();
}

bool CPen::isValidStyleString(const CString& value, bool bAllowInherit) {
  return IsStyleKeyword(PenStyles, value, bAllowInherit);
}

// Unlike the width, the style stays as it was when the keyword is unknown.
bool CPen::SetStyleViaString(const CString& value) {
  value.CheckNotNull();
  const StyleKeyword* keyword = FindKeyword(PenStyles, value);
  if (!keyword) return false;
  Style_ = keyword->Code;
  return true;
}

// BorderLineStyle

BorderLineStyle::BorderLineStyle() { SetAsDefault(); }

// Choosing none or hidden discards the width, and a later solid does not bring it back, so callers
// set the style before the width.
void BorderLineStyle::set_Style(int32_t value) {
  Style_ = value;
  if (value == LineStyle_None || value == LineStyle_Hidden) Width_ = 0;
}

void BorderLineStyle::Assign(IBorderLineStyle* other) {
  if (!other) return SetAsDefault();
  Color_ = other->get_CColor();
  Width_ = other->get_Width();
  Style_ = other->get_Style();
}

void BorderLineStyle::SetAsDefault() {
  Color_ = CColor::Black();
  Width_ = 0;
  Style_ = LineStyle_None;
}

bool BorderLineStyle::Equals(IBorderLineStyle* other) {
  return ValuesOf(*this) == ValuesOf(RequiredArgument(other, u"other"));
}

bool BorderLineStyle::isValidWidthString(const CString& value, bool bAllowInherit) {
  return internal::IsValidLengthText(value, {u"thin", u"medium", u"thick"}, bAllowInherit);
}

bool BorderLineStyle::SetWidthViaString(const CString& value, Font* aFont, float mulPixelsToPoints) {
  // Text that cannot be read gives the same width as medium, along with the answer false.
  constexpr int32_t Fallback = 3;
  auto width = internal::ReadLengthText(value, {{u"none", 0}, {u"thin", 1}, {u"medium", 3}, {u"thick", 5}}, aFont,
                                        mulPixelsToPoints);
  Width_ = width.value_or(Fallback);
  return width.has_value();
}

bool BorderLineStyle::isValidStyleString(const CString& value, bool bAllowInherit) {
  return IsStyleKeyword(LineStyles, value, bAllowInherit);
}

bool BorderLineStyle::SetStyleViaString(const CString& value) {
  // A null or empty text counts as a valid way to say none, so it succeeds where an unknown word
  // would fail.
  if (CString::IsNullOrEmpty(value)) {
    Style_ = LineStyle_None;
    return true;
  }
  const StyleKeyword* keyword = FindKeyword(LineStyles, value.ToLower());
  if (!keyword) return false;
  Style_ = keyword->Code;
  return true;
}

// Style is tested as well as width because a side can be none or hidden and still have a width,
// for instance when the width is set after the style.
bool BorderLineStyle::Showing() {
  return Width_ > 0 && Style_ != LineStyle_None && Style_ != LineStyle_Hidden && IsDrawnColor(Color_);
}

// CBorderStyle

CBorderStyle::CBorderStyle()
    : Left_(MakeRef<BorderLineStyle>()),
      Top_(MakeRef<BorderLineStyle>()),
      Right_(MakeRef<BorderLineStyle>()),
      Bottom_(MakeRef<BorderLineStyle>()) {}

// Values are copied into the existing sides instead of replacing them, so a reference to a side
// obtained earlier stays current.
void CBorderStyle::Assign(IBorderStyle* style) {
  if (!style) return SetAsDefault();
  Left_->Assign(style->get_Left().get());
  Top_->Assign(style->get_Top().get());
  Right_->Assign(style->get_Right().get());
  Bottom_->Assign(style->get_Bottom().get());
}

void CBorderStyle::SetAsDefault() {
  Left_->SetAsDefault();
  Top_->SetAsDefault();
  Right_->SetAsDefault();
  Bottom_->SetAsDefault();
}

bool CBorderStyle::Equals(IBorderStyle* other) {
  IBorderStyle& border = RequiredArgument(other, u"other");
  return Left_->Equals(border.get_Left().get()) && Top_->Equals(border.get_Top().get()) &&
         Right_->Equals(border.get_Right().get()) && Bottom_->Equals(border.get_Bottom().get());
}

}  // namespace zelqo
