// TROEventInvoker: turns an incoming event message into a call of the registered sink. A
// subclass lists its handlers by name; the handler of an event is "Invoke_" followed by the
// event's name, so the handler names are part of the contract.
//
// The event receiver creates an invoker through the type registry (by sink name) for each
// event and runs it on the thread that delivers events.
#pragma once

#include <span>
#include <string_view>

#include "framework/system/BaseInterface.h"

namespace zelqo {

class TROBinMessage;
class TROEventReceiver;

class TROEventInvoker : public TBaseInterfacedObject {
 public:
  // Runs the handler of the message's event with the receiver, the message (headers read)
  // and the sink object; EROException when the invoker has no such handler. Errors of the
  // sink pass to the caller.
  void Invoke(TROEventReceiver* receiver, TROBinMessage& message, IInterface* sink);

 protected:
  using Handler = void (*)(TROEventReceiver* receiver, TROBinMessage& message, IInterface* sink);
  struct HandlerEntry {
    std::string_view Name;
    Handler Run;
  };
  virtual std::span<const HandlerEntry> Handlers() const = 0;
};

}  // namespace zelqo
