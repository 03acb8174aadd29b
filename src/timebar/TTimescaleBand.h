// TTimescaleBand: one band of a time scale, a row of date cells of Count units of Scale,
// each CellWidth pixels wide (the controlling band's cell width fixes the pixels per day).
// Every setter raises PropertyChanged with the property's name, only when the value changes;
// a list of bands passes it on, and so the time scales showing the band lay out again.
//
//   Ref<ITimescaleBand> band = MakeRef<TTimescaleBand>();
//   band->set_Scale(Scale_Week);
//   band->set_DisplayFormat(u"dd");
//
// Lifetime: reference-counted; holds its two CSS helpers. Thread rules: GUI thread only.
#pragma once

#include "framework/collections/ICloneable.h"
#include "framework/componentmodel/TObservableObject.h"
#include "timebar/TimescaleIntf.h"

namespace zelqo {

class TTimescaleBand : public Implements<TObservableObject, ITimescaleBand, ICloneable> {
 public:
  // CellWidth 30, DisplayFormat "$", Offset 0, Height -1, Day cells of Count 1 with weeks
  // starting on Monday, no name, two empty CSS helpers.
  TTimescaleBand();

  int32_t get_CellWidth() override { return CellWidth_; }
  void set_CellWidth(int32_t value) override;
  CString get_DisplayFormat() override { return DisplayFormat_; }
  void set_DisplayFormat(const CString& value) override;
  int32_t get_Offset() override { return Offset_; }
  void set_Offset(int32_t value) override;
  int32_t get_Height() override { return Height_; }
  void set_Height(int32_t value) override;
  CString get_Name() override { return Name_; }
  void set_Name(const CString& value) override;
  bool get_OwnerDraw() override { return OwnerDraw_; }
  void set_OwnerDraw(bool value) override;
  Scale get_Scale() override { return Scale_; }
  void set_Scale(Scale value) override;
  DayOfWeek get_WeekStart() override { return WeekStart_; }
  void set_WeekStart(DayOfWeek value) override;
  int32_t get_Count() override { return Count_; }
  void set_Count(int32_t value) override;
  Ref<ICssHelper> get_Css() override { return Css_; }
  Ref<ICssHelper> get_CellCss() override { return CellCss_; }

  // A new band with every value but the name, through the setters; as a value holding
  // its ITimescaleBand.
  CObject Clone() override;

 private:
  // Stores a new value and announces it; an equal value changes nothing.
  template <class T>
  void Change(T& field, const T& value, const char16_t* name);

  int32_t CellWidth_ = 30;
  Ref<ICssHelper> CellCss_;
  Ref<ICssHelper> Css_;
  CString Name_;
  CString DisplayFormat_;
  int32_t Offset_ = 0;
  int32_t Height_ = -1;
  bool OwnerDraw_ = false;
  Scale Scale_ = Scale_Day;
  DayOfWeek WeekStart_ = DayOfWeek::Monday;
  int32_t Count_ = 1;
};

// The band a list item holds; InvalidCastException for anything else.
Ref<ITimescaleBand> BandOf(const CObject& value);

}  // namespace zelqo
