// EventHandler: the base library's own event type, for events that carry no data
// (raised with EventArgs::Empty()).
//
//   Ref<EventHandler> Changed_;                       // owner; created on first read
//   if (Changed_) Changed_->Invoke(this, EventArgs::Empty());
//   owner->get_Changed()->Add(EventHandlerProc::Of<&TView::OwnerChanged>(view));
#pragma once

#include "framework/system/Delegate.h"
#include "framework/system/EventArgs.h"

namespace zelqo {

using EventHandlerProc = EventProc<EventArgs>;
using EventHandler = IEventHandlerList<EventArgs>;
using EventHandlerDelegate = TEventDelegate<EventArgs>;

}  // namespace zelqo
