/*
 * Keeps the settings of one band and announces their changes. The setters all go through Change,
 * which compares, stores and then notifies. Clone starts from a default band and fills it through
 * those setters and the copy's own CSS helpers, while BandOf unwraps a list item and throws when
 * it holds no band.
 */
#include "timebar/TTimescaleBand.h"

#include <algorithm>

#include "framework/system/CException.h"

namespace zelqo {

namespace {

constexpr int32_t MinCellWidth = 5;

}  // namespace

TTimescaleBand::TTimescaleBand()
    : CellCss_(MakeRef<TCssHelper>()), Css_(MakeRef<TCssHelper>()), DisplayFormat_(u"$") {}

namespace {
// For CString this plain overload wins over the template, so strings compare through
// CString::Equals and the other types through ==.
bool Same(const CString& a, const CString& b) { return CString::Equals(a, b); }
template <class T>
bool Same(const T& a, const T& b) {
  return a == b;
}
}  // namespace

template <class T>
void TTimescaleBand::Change(T& field, const T& value, const char16_t* name) {
  if (Same(field, value)) return;
  // Stored before the notification, so that a listener reading the property back gets the new
  // value.
  field = value;
  OnPropertyChanged(name);
}

// Raised to the minimum before the comparison: on a band already 5 wide, setting 3 becomes 5 and
// raises nothing.
void TTimescaleBand::set_CellWidth(int32_t value) { Change(CellWidth_, std::max(value, MinCellWidth), u"CellWidth"); }
void TTimescaleBand::set_DisplayFormat(const CString& value) { Change(DisplayFormat_, value, u"DisplayFormat"); }
void TTimescaleBand::set_Offset(int32_t value) { Change(Offset_, value, u"Offset"); }
void TTimescaleBand::set_Height(int32_t value) { Change(Height_, value, u"Height"); }
void TTimescaleBand::set_Name(const CString& value) { Change(Name_, value, u"Name"); }
void TTimescaleBand::set_OwnerDraw(bool value) { Change(OwnerDraw_, value, u"OwnerDraw"); }
void TTimescaleBand::set_Scale(Scale value) { Change(Scale_, value, u"Scale"); }
void TTimescaleBand::set_WeekStart(DayOfWeek value) { Change(WeekStart_, value, u"WeekStart"); }
void TTimescaleBand::set_Count(int32_t value) { Change(Count_, value, u"Count"); }

CObject TTimescaleBand::Clone() {
  Ref<TTimescaleBand> copy = MakeRef<TTimescaleBand>();
  copy->set_CellWidth(CellWidth_);
  // Copied value by value, as sharing the helper would let a style change on one band reach the
  // other.
  copy->CellCss_->set_CssClass(CellCss_->get_CssClass());
  copy->CellCss_->set_CssStyle(CellCss_->get_CssStyle());
  copy->Css_->set_CssClass(Css_->get_CssClass());
  copy->Css_->set_CssStyle(Css_->get_CssStyle());
  copy->set_DisplayFormat(DisplayFormat_);
  copy->set_Offset(Offset_);
  copy->set_Height(Height_);
  copy->set_OwnerDraw(OwnerDraw_);
  copy->set_Scale(Scale_);
  copy->set_WeekStart(WeekStart_);
  copy->set_Count(Count_);
  return CObject(Ref<ITimescaleBand>(copy));
}

Ref<ITimescaleBand> BandOf(const CObject& value) {
  Ref<ITimescaleBand> band = Query<ITimescaleBand>(value.ToInterface());
  if (!band) throw InvalidCastException(CString(u"The value is no time-scale band."));
  return band;
}

}  // namespace zelqo
