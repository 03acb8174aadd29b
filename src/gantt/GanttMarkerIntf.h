// The interfaces of the chart's markers: one vertical line at a date with an optional
// caption and its CSS (IMarker), and the observable list of them (IMarkerList).
// Thread rules: GUI thread only.
#pragma once

#include "css/IStyle.h"
#include "css/TCssHelper.h"
#include "framework/collections/IList.h"
#include "framework/system/CDateTime.h"
#include "framework/system/CString.h"

namespace zelqo {

class IMarker : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{9FFC2CFA-2F90-404D-A144-B54D53074173}");

  // Class and inline style of the line (typically a pen colour).
  virtual Ref<ICssHelper> get_Css() = 0;
  // Setters store the value and raise no property change.
  virtual CString get_Caption() = 0;
  virtual void set_Caption(const CString& value) = 0;
  virtual CDateTime get_Position() = 0;
  virtual void set_Position(const CDateTime& value) = 0;
  // The computed style, set by the chart.
  virtual Ref<IStyle> get_Style() = 0;
  virtual void set_Style(const Ref<IStyle>& value) = 0;

 protected:
  ~IMarker() = default;
};

class IMarkerList : public virtual ArrayList {
 public:
  static constexpr GUID IID = Guid("{1DD115BF-CD56-4FE2-9F45-C7698928D4D0}");

  // ArgumentOutOfRangeException outside 0..Count-1; InvalidCastException for an item that
  // is no marker.
  virtual Ref<IMarker> get_Item_marker(int32_t index) = 0;
  virtual void set_Item_marker(int32_t index, const Ref<IMarker>& value) = 0;
  // A new marker, not added (for the collection editor).
  virtual CObject AddingNew() = 0;

 protected:
  ~IMarkerList() = default;
};

}  // namespace zelqo
