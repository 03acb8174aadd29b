#include "timebar/TTimescaleBand.h"

#include <algorithm>

#include "framework/system/CException.h"

namespace zelqo {

namespace {

constexpr int32_t MinCellWidth = 5;

}  // namespace

TTimescaleBand::TTimescaleBand()
    : CellCss_(MakeRef<TCssHelper>()), Css_(MakeRef<TCssHelper>()), DisplayFormat_(u"$") {}

void TTimescaleBand::set_CellWidth(int32_t value) {
  value = std::max(value, MinCellWidth);
  if (CellWidth_ == value) return;
  CellWidth_ = value;
  OnPropertyChanged(u"CellWidth");
}

void TTimescaleBand::set_DisplayFormat(const CString& value) {
  if (CString::Equals(DisplayFormat_, value)) return;
  DisplayFormat_ = value;
  OnPropertyChanged(u"DisplayFormat");
}

void TTimescaleBand::set_Offset(int32_t value) {
  if (Offset_ == value) return;
  Offset_ = value;
  OnPropertyChanged(u"Offset");
}

void TTimescaleBand::set_Height(int32_t value) {
  if (Height_ == value) return;
  Height_ = value;
  OnPropertyChanged(u"Height");
}

void TTimescaleBand::set_Name(const CString& value) {
  if (CString::Equals(Name_, value)) return;
  Name_ = value;
  OnPropertyChanged(u"Name");
}

void TTimescaleBand::set_OwnerDraw(bool value) {
  if (OwnerDraw_ == value) return;
  OwnerDraw_ = value;
  OnPropertyChanged(u"OwnerDraw");
}

void TTimescaleBand::set_Scale(Scale value) {
  if (Scale_ == value) return;
  Scale_ = value;
  OnPropertyChanged(u"Scale");
}

void TTimescaleBand::set_WeekStart(DayOfWeek value) {
  if (WeekStart_ == value) return;
  WeekStart_ = value;
  OnPropertyChanged(u"WeekStart");
}

void TTimescaleBand::set_Count(int32_t value) {
  if (Count_ == value) return;
  Count_ = value;
  OnPropertyChanged(u"Count");
}

CObject TTimescaleBand::Clone() {
  Ref<TTimescaleBand> copy = MakeRef<TTimescaleBand>();
  copy->set_CellWidth(CellWidth_);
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
