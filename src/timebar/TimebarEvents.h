// The time scale's event types: the date at its left border changing (a handler may cancel
// the change or move the new date) and changed, and the set of hit bits its hit test
// answers.
//
//   timebar->get_DateChanged()->Add(DateChangedEventHandler::Of<&TChart::DateMoved>(this));
//
// Lifetime: event arguments are plain objects owned by the raiser. Thread rules: GUI thread.
#pragma once

#include <cstdint>

#include "framework/system/CDateTime.h"
#include "framework/system/Delegate.h"
#include "framework/system/EventArgs.h"

namespace zelqo {

class DateChangedEventArgs : public EventArgs {
 public:
  DateChangedEventArgs(const CDateTime& oldDate, const CDateTime& newDate) : OldDate_(oldDate), NewDate_(newDate) {}

  CDateTime get_OldDate() const { return OldDate_; }
  CDateTime get_NewDate() const { return NewDate_; }
  // A DateChanging handler moves the date about to be set.
  void set_NewDate(const CDateTime& value) { NewDate_ = value; }

 private:
  CDateTime OldDate_;
  CDateTime NewDate_;
};

// How the time scale reads the veto of a DateChanging handler.
class IDateChangingEventArgs : public virtual IInterface {
 public:
  static constexpr GUID IID = Guid("{44A3BE1B-D97E-4328-AF3C-C27C9DA277AA}");

  virtual bool get_Cancel() = 0;
  virtual void set_Cancel(bool value) = 0;

 protected:
  ~IDateChangingEventArgs() = default;
};

class DateChangingEventArgs : public DateChangedEventArgs, public virtual IDateChangingEventArgs {
 public:
  using DateChangedEventArgs::DateChangedEventArgs;

  // IDateChangingEventArgs, and nothing else.
  Ref<IInterface> QueryInterface(const GUID& iid) override;

  bool get_Cancel() override { return Cancel_; }
  void set_Cancel(bool value) override { Cancel_ = value; }

 private:
  bool Cancel_ = false;
};

// One handler type for DateChanging and DateChanged; the list of either.
using DateChangedEventHandler = EventProc<DateChangedEventArgs>;
using IDateChangedDelegate = IEventHandlerList<DateChangedEventArgs>;
using DateChangedDelegate = TEventDelegate<DateChangedEventArgs>;

// The hit bits of the time scale: 1 inside the control, 2 inside a band, 4 inside a cell,
// 8 on a cell's right border.
class TimebarHitPosition {
 public:
  static constexpr uint8_t InControl = 1;
  static constexpr uint8_t InBand = 2;
  static constexpr uint8_t InCell = 4;
  static constexpr uint8_t OnCellBorder = 8;

  constexpr TimebarHitPosition() noexcept = default;
  static constexpr TimebarHitPosition FromInteger(int32_t value) noexcept {
    TimebarHitPosition p;
    p.Value = static_cast<uint8_t>(value);
    return p;
  }
  constexpr int32_t ToInteger() const noexcept { return Value; }
  constexpr bool Has(uint8_t bits) const noexcept { return (Value & bits) == bits; }

  friend constexpr bool operator==(TimebarHitPosition a, TimebarHitPosition b) noexcept = default;
  friend constexpr TimebarHitPosition operator|(TimebarHitPosition a, TimebarHitPosition b) noexcept {
    return FromInteger(a.Value | b.Value);
  }
  friend constexpr TimebarHitPosition operator&(TimebarHitPosition a, TimebarHitPosition b) noexcept {
    return FromInteger(a.Value & b.Value);
  }

  uint8_t Value = 0;
};

}  // namespace zelqo
