// PropertyChangedEventArgs: the name of a property that changed, with the PropertyChanged
// event and INotifyPropertyChanged, the interface of every observable object and list.
//
//   observable->get_PropertyChanged()->Add(
//       PropertyChangedEventHandlerProc::Of<&TView::ItemChanged>(this));
//
// Lists report "Count" and "Item[]". Lifetime: a plain object owned by the raiser.
#pragma once

#include "framework/system/CString.h"
#include "framework/system/Delegate.h"
#include "framework/system/EventArgs.h"

namespace zelqo {

class PropertyChangedEventArgs : public EventArgs {
 public:
  explicit PropertyChangedEventArgs(const CString& name) : PropertyName(name) {}

  CString PropertyName;
};

using PropertyChangedEventHandlerProc = EventProc<PropertyChangedEventArgs>;
using PropertyChangedEventHandler = IEventHandlerList<PropertyChangedEventArgs>;
using PropertyChangedDelegate = TEventDelegate<PropertyChangedEventArgs>;

class INotifyPropertyChanged : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{BA8CAFF6-54B2-4385-8456-4E7FB03D5C07}");

  // Created on first read; a listener subscribes with Add on the list it gets.
  virtual Ref<PropertyChangedEventHandler> get_PropertyChanged() = 0;

 protected:
  ~INotifyPropertyChanged() = default;
};

}  // namespace zelqo
