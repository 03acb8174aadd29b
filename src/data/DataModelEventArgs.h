// Event arguments and handler lists of the data model, its views and currency managers.
// Arguments are plain objects created by the raiser and freed after the last handler.
#pragma once

#include <cstdint>

#include "framework/system/BaseInterface.h"
#include "framework/system/Delegate.h"
#include "framework/system/EventArgs.h"

namespace zelqo {

// Declared only, so this header need not include data/IDataModel.h; code that calls a method on
// the row or its properties must include it.
class IDataRow;
class IRowProperties;

// Takes a row to the filter handlers and brings their verdict back. The handlers share one object,
// so the last one to write Accepted decides.
class FilterEventArgs : public EventArgs {
 public:
  explicit FilterEventArgs(const Ref<IDataRow>& item);
  ~FilterEventArgs() override;

  bool get_Accepted() const { return Accepted_; }
  void set_Accepted(bool value) { Accepted_ = value; }
  const Ref<IDataRow>& get_Item() const { return Item_; }

 private:
  // Starts true, so a row stays accepted when no handler is attached or none objects.
  bool Accepted_ = true;
  Ref<IDataRow> Item_;
};

// Serves both CurrentRowChanged and TopRowChanged of the currency manager and does not say which
// position moved. That manager starts both positions at -1, so a handler must not take an index
// for an existing row unchecked.
class RowChangedEventArgs : public EventArgs {
 public:
  RowChangedEventArgs(int32_t oldIndex, int32_t newIndex) : OldIndex_(oldIndex), NewIndex_(newIndex) {}

  int32_t get_OldIndex() const { return OldIndex_; }
  int32_t get_NewIndex() const { return NewIndex_; }

 private:
  int32_t OldIndex_;
  int32_t NewIndex_;
};

// Has no setters: handlers can read the row and both sets of properties but cannot replace them.
class RowPropertiesChangedEventArgs : public EventArgs {
 public:
  RowPropertiesChangedEventArgs(const Ref<IDataRow>& row, const Ref<IRowProperties>& oldProperties,
                                const Ref<IRowProperties>& newProperties);
  ~RowPropertiesChangedEventArgs() override;

  const Ref<IRowProperties>& get_OldProperties() const { return OldProperties_; }
  const Ref<IRowProperties>& get_NewProperties() const { return NewProperties_; }
  const Ref<IDataRow>& get_Row() const { return Row_; }

 private:
  // Counted references, so the row and both property sets live at least as long as the arguments.
  Ref<IRowProperties> OldProperties_;
  Ref<IRowProperties> NewProperties_;
  Ref<IDataRow> Row_;
};

// The veto half of a properties change, kept apart so that only the changing arguments carry it
// and a handler of the changed event finds nothing to cancel.
class IRowPropertiesChanging : public virtual IInterface {
 public:
  static constexpr GUID IID = Guid("{134F8AC9-D231-4730-BDC3-2AC253BF175B}");

  virtual bool get_Cancel() = 0;
  virtual void set_Cancel(bool value) = 0;

 protected:
  // Protected, so nobody can delete the arguments through this interface; their lifetime stays
  // with the raiser.
  ~IRowPropertiesChanging() = default;
};

// Reached by a direct cast: like every EventArgs it answers no interface query.
class RowPropertiesChangingEventArgs : public RowPropertiesChangedEventArgs, public virtual IRowPropertiesChanging {
 public:
  using RowPropertiesChangedEventArgs::RowPropertiesChangedEventArgs;

  Ref<IInterface> QueryInterface(const GUID&) override { return nullptr; }
  // The constant -1 means that nothing is counted: a Ref to this object does not keep it alive, so
  // a handler must not store one past the event.
  int _AddRef() noexcept override { return -1; }
  int _Release() noexcept override { return -1; }

  bool get_Cancel() override { return Cancel_; }
  void set_Cancel(bool value) override { Cancel_ = value; }

 private:
  // No veto until a handler sets one. The setter just overwrites, so a later handler can withdraw
  // an earlier one's veto.
  bool Cancel_ = false;
};

using FilterEventHandlerProc = EventProc<FilterEventArgs>;
using FilterEventHandler = IEventHandlerList<FilterEventArgs>;
using FilterEventDelegate = TEventDelegate<FilterEventArgs>;

using RowChangedEventHandlerProc = EventProc<RowChangedEventArgs>;
using RowChangedEventHandler = IEventHandlerList<RowChangedEventArgs>;
using RowChangedDelegate = TEventDelegate<RowChangedEventArgs>;

// One handler list serves RowPropertiesChanging (with the changing arguments) and
// RowPropertiesChanged.
using RowPropertiesChangeEventHandlerProc = EventProc<RowPropertiesChangedEventArgs>;
using RowPropertiesChangeEventHandler = IEventHandlerList<RowPropertiesChangedEventArgs>;
using RowPropertiesChangedDelegate = TEventDelegate<RowPropertiesChangedEventArgs>;

// Exposed by every model but never raised by it.
using RowMovingEventHandler = IEventHandlerList<EventArgs>;
using RowMovingDelegate = TEventDelegate<EventArgs>;
using RowMovedEventHandler = IEventHandlerList<EventArgs>;
using RowMovedDelegate = TEventDelegate<EventArgs>;

}  // namespace zelqo
