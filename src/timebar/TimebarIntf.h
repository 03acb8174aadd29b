// ITimebar: the time scale as the charts and their hosts ask for it by interface, the dates
// it shows, its active scale and controlling band, its events and its mapping between dates
// and x positions. TTimebar implements it; TTimebar.h tells what each operation does.
//
// Lifetime: the time scale is a form component and not counted; a Ref to it does not keep
// it alive. Thread rules: GUI thread only.
#pragma once

#include "framework/system/BaseInterface.h"
#include "framework/system/EventHandler.h"
#include "timebar/TimebarEvents.h"
#include "timebar/TimescaleIntf.h"

namespace zelqo {

class TTimebarConfiguration;

class ITimebar : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{54A4914C-FB41-452A-A5C6-90B86949910F}");

  virtual const Ref<ITimescaleBand>& get_ControllingBand() const noexcept = 0;
  virtual CDateTime get_EndDate() const noexcept = 0;
  virtual void set_EndDate(const CDateTime& value) = 0;
  virtual CDateTime get_StartDate() const noexcept = 0;
  virtual void set_StartDate(const CDateTime& value) = 0;
  virtual CDateTime get_Date() const noexcept = 0;
  virtual void set_Date(const CDateTime& value) = 0;
  virtual int32_t get_ScaleIndex() const noexcept = 0;
  virtual void set_ScaleIndex(int32_t value) = 0;
  virtual Ref<ITimescale> get_ActiveScale() = 0;
  virtual int32_t get_FixedHeight() = 0;
  virtual int32_t get_FixedBands() = 0;
  virtual TTimebarConfiguration* get_Configuration() const noexcept = 0;
  virtual void set_Configuration(TTimebarConfiguration* value) = 0;
  virtual bool get_UserCanEdit() const noexcept = 0;
  virtual void set_UserCanEdit(bool value) noexcept = 0;
  virtual Ref<IDateChangedDelegate> get_DateChanging() = 0;
  virtual Ref<IDateChangedDelegate> get_DateChanged() = 0;
  virtual Ref<EventHandler> get_LayoutChanged() = 0;
  virtual CDateTime X2DateTime(int32_t x) = 0;
  virtual int32_t DateTime2X(const CDateTime& date) = 0;
  virtual void UpdateLayout() = 0;
  virtual void BeginUpdate() noexcept = 0;
  virtual void EndUpdate() noexcept = 0;

 protected:
  ~ITimebar() = default;
};

}  // namespace zelqo
