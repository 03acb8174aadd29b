/*
 * Copies, resets, compares and reads from text the plain parts of a style. The Assign methods
 * share one shape: null goes to SetAsDefault, anything else is read through the interface's
 * getters into the part's own fields. The Equals methods pass their argument through
 * RequiredArgument, so null raises instead of comparing unequal. Text comes in by two routes, a
 * check that answers without storing and a setter that stores; lengths go to internal helpers,
 * while scaling keywords are matched against a table here.
 */
#include "css/StyleParts.h"

#include "css/internal/LengthText.h"
#include "css/internal/RequiredArgument.h"

namespace zelqo {

using internal::RequiredArgument;

// CBox

void CBox::Assign(IBox* aBox) {
  if (!aBox) return SetAsDefault();
  Left_ = aBox->get_Left();
  Top_ = aBox->get_Top();
  Right_ = aBox->get_Right();
  Bottom_ = aBox->get_Bottom();
}

void CBox::SetAsDefault() { Left_ = Top_ = Right_ = Bottom_ = 0; }

bool CBox::Equals(IBox* other) {
  IBox& box = RequiredArgument(other, u"other");
  return Left_ == box.get_Left() && Top_ == box.get_Top() && Right_ == box.get_Right() && Bottom_ == box.get_Bottom();
}

// CHierarchy

CHierarchy::CHierarchy(ICSSStyleParser*) { SetAsDefault(); }

void CHierarchy::Assign(IHierarchy* style) {
  if (!style) return SetAsDefault();
  Indent_ = style->get_Indent();
  Layout_ = style->get_Layout();
}

void CHierarchy::SetAsDefault() {
  // The field initialiser is 0, so the constructor's call to this method is what gives a new
  // object its indent of 10.
  Indent_ = 10;
  Layout_ = HierarchyLayout_None;
}

bool CHierarchy::Equals(IHierarchy* other) {
  IHierarchy& hierarchy = RequiredArgument(other, u"other");
  return Layout_ == hierarchy.get_Layout() && Indent_ == hierarchy.get_Indent();
}

// CShadow

CShadow::CShadow() { SetAsDefault(); }

bool CShadow::isValidOffsetString(const CString& value) { return internal::IsValidLengthText(value, {}, false); }

bool CShadow::Showing() {
  // One non-zero offset is enough, and a negative one counts: (0, -1) shows, (0, 0) does not,
  // whatever the colour.
  return !Color_.IsEmpty() && Color_ != CColor::Transparent() && (OffsetX_ != 0 || OffsetY_ != 0);
}

void CShadow::Assign(IShadow* other) {
  if (!other) return SetAsDefault();
  Color_ = other->get_CColor();
  OffsetX_ = other->get_OffsetX();
  OffsetY_ = other->get_OffsetY();
}

void CShadow::SetAsDefault() {
  // With the empty colour a shadow stays hidden even after an offset is set; it needs a colour as
  // well.
  Color_ = CColor::Empty();
  OffsetX_ = OffsetY_ = 0;
}

bool CShadow::Equals(IShadow* other) {
  IShadow& shadow = RequiredArgument(other, u"other");
  return Color_ == shadow.get_CColor() && OffsetX_ == shadow.get_OffsetX() && OffsetY_ == shadow.get_OffsetY();
}

// CScaling

namespace {

struct ScalingKeyword {
  const char16_t* Name;
  int32_t Mode;
};
// The check and the setter both walk this table, so a new row is accepted by both. "inherit" is
// left out because it has no mode to store.
constexpr ScalingKeyword ScalingKeywords[] = {
    {u"none", Scaling_None}, {u"increment", Scaling_Increment}, {u"continues", Scaling_Continues}};

}  // namespace

CScaling::CScaling() { SetAsDefault(); }

void CScaling::Assign(IScaling* other) {
  if (!other) return SetAsDefault();
  Scaling_ = other->get_Scaling();
}

void CScaling::SetAsDefault() { Scaling_ = Scaling_None; }

bool CScaling::Equals(IScaling* other) { return Scaling_ == RequiredArgument(other, u"other").get_Scaling(); }

bool CScaling::isValidScalingString(const CString& value, bool bAllowInherit) {
  if (value.IsNull()) return false;
  for (const ScalingKeyword& keyword : ScalingKeywords)
    if (value.Equals(keyword.Name)) return true;
  // "inherit" passes here on request, yet SetScalingViaString returns false for it and keeps the
  // old mode.
  return bAllowInherit && value.Equals(u"inherit");
}

bool CScaling::SetScalingViaString(const CString& value) {
  value.CheckNotNull();
  for (const ScalingKeyword& keyword : ScalingKeywords)
    if (value.Equals(keyword.Name)) {
      Scaling_ = keyword.Mode;
      return true;
    }
  return false;
}

// CTicks

CTicks::CTicks() { SetAsDefault(); }

// Hidden has no field of its own; it means a length below 1. Showing therefore raises 0 to 1 but
// leaves a length of 5 alone, and a length lost by hiding does not come back.
void CTicks::set_Hidden(bool value) {
  if (value)
    Ticks_ = 0;
  else if (Ticks_ < 1)
    Ticks_ = 1;
}

void CTicks::Assign(ITicks* other) {
  if (!other) return SetAsDefault();
  Ticks_ = other->get_Ticks();
}

void CTicks::SetAsDefault() { Ticks_ = 0; }

bool CTicks::Equals(ITicks* other) { return Ticks_ == RequiredArgument(other, u"other").get_Ticks(); }

// The inherit flag is ignored, so "inherit" is refused even when the caller allows it.
bool CTicks::isValidTickString(const CString& value, bool) {
  return internal::IsValidLengthText(value, {u"hidden"}, false);
}

bool CTicks::SetTicksViaString(const CString& value, Font* aFont, float mulPixelsToPoints) {
  constexpr int32_t Fallback = 0;
  // "hidden" reads as 0 and returns true; "abc" also ends as 0, through the fallback, but returns
  // false.
  auto ticks = internal::ReadLengthText(value, {{u"hidden", 0}}, aFont, mulPixelsToPoints);
  Ticks_ = ticks.value_or(Fallback);
  return ticks.has_value();
}

// CBackground

CBackground::CBackground() { SetAsDefault(); }

void CBackground::Assign(IBackground* background) {
  if (!background) return SetAsDefault();
  Color_ = background->get_CColor();
  Image_ = background->get_Image();
  RepeatX_ = background->get_RepeatX();
  RepeatY_ = background->get_RepeatY();
  Fixed_ = background->get_Fixed();
}

// Color_ is not reset, so Assign(nullptr) keeps the old colour too. A new background has the empty
// colour from the field's own construction.
void CBackground::SetAsDefault() {
  Image_.SetNull();
  RepeatX_ = RepeatY_ = Fixed_ = false;
}

bool CBackground::Equals(IBackground* other) {
  IBackground& background = RequiredArgument(other, u"other");
  // The static CString::Equals takes a null string on either side and keeps null apart from empty,
  // so no image and an empty image text compare unequal.
  return Color_ == background.get_CColor() && CString::Equals(Image_, background.get_Image()) &&
         RepeatX_ == background.get_RepeatX() && RepeatY_ == background.get_RepeatY() &&
         Fixed_ == background.get_Fixed();
}

}  // namespace zelqo
