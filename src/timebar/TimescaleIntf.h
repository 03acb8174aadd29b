// The interfaces of the time-scale configuration: a band of date cells, a scale (a list of
// bands shown together) and the observable lists of both. A configuration lists its scales
// from the finest (index 0) to the coarsest; the time scale shows one of them.
//
// Lifetime: reference-counted; a list holds its items, a scale its band list, a band its
// two CSS helpers. Thread rules: GUI thread only.
#pragma once

#include <cstdint>

#include "css/TCssHelper.h"
#include "framework/collections/IList.h"
#include "framework/system/DateExtensions.h"
#include "framework/system/DayOfWeek.h"

namespace zelqo {

class ITimescaleBand : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{3A27CDE9-CBB1-4D9B-B2E2-28CA86680ED1}");

  // Pixels per cell; a smaller value than 5 is stored as 5.
  virtual int32_t get_CellWidth() = 0;
  virtual void set_CellWidth(int32_t value) = 0;
  // The label format of the cells.
  virtual CString get_DisplayFormat() = 0;
  virtual void set_DisplayFormat(const CString& value) = 0;
  // Alignment offset of the cells (TruncDateToScale).
  virtual int32_t get_Offset() = 0;
  virtual void set_Offset(int32_t value) = 0;
  // Height in pixels; -1 takes a share of the height the fixed bands leave.
  virtual int32_t get_Height() = 0;
  virtual void set_Height(int32_t value) = 0;
  virtual CString get_Name() = 0;
  virtual void set_Name(const CString& value) = 0;
  virtual bool get_OwnerDraw() = 0;
  virtual void set_OwnerDraw(bool value) = 0;
  virtual Scale get_Scale() = 0;
  virtual void set_Scale(Scale value) = 0;
  virtual DayOfWeek get_WeekStart() = 0;
  virtual void set_WeekStart(DayOfWeek value) = 0;
  // Units of Scale per cell; stored as given, the time scale counts one below 1 as 1.
  virtual int32_t get_Count() = 0;
  virtual void set_Count(int32_t value) = 0;
  // CSS class and inline style of the band's strip and of its cells.
  virtual Ref<ICssHelper> get_Css() = 0;
  virtual Ref<ICssHelper> get_CellCss() = 0;

 protected:
  ~ITimescaleBand() = default;
};

class ITimescaleBandList : public virtual IList {
 public:
  static constexpr GUID IID = Guid("{3F53CEAE-4DB6-4293-85FE-C3922BEEA4B1}");

  // ArgumentOutOfRangeException "ArgumentOutOfRange_Index" outside 0..Count-1.
  virtual Ref<ITimescaleBand> get_Item_band(int32_t index) = 0;
  virtual void set_Item_band(int32_t index, const Ref<ITimescaleBand>& value) = 0;
  // A new band with the defaults, not added (for the collection editor).
  virtual CObject AddingNew() = 0;

 protected:
  ~ITimescaleBandList() = default;
};

class ITimescale : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{235D1B87-D473-4D40-B619-DB7AC3DFA669}");

  virtual Ref<ITimescaleBandList> get_Bands() = 0;
  virtual CString get_Name() = 0;
  virtual void set_Name(const CString& value) = 0;

 protected:
  ~ITimescale() = default;
};

class ITimescaleList : public virtual IList {
 public:
  static constexpr GUID IID = Guid("{CCA3CB90-C657-4294-B507-A9B011A1425D}");

  // ArgumentOutOfRangeException "ArgumentOutOfRange_Index" outside 0..Count-1.
  virtual Ref<ITimescale> get_Item_scale(int32_t index) = 0;
  virtual void set_Item_scale(int32_t index, const Ref<ITimescale>& value) = 0;
  // A new empty scale, not added (for the collection editor).
  virtual CObject AddingNew() = 0;

 protected:
  ~ITimescaleList() = default;
};

}  // namespace zelqo
