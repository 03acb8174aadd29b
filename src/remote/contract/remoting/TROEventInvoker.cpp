/*
 * Finds an event's handler by an exact, linear search of the subclass's list and runs it.
 */
#include "remote/contract/remoting/TROEventInvoker.h"

#include <string>

#include "remote/contract/remoting/EROException.h"
#include "remote/contract/remoting/TROBinMessage.h"

namespace zelqo {

void TROEventInvoker::Invoke(TROEventReceiver* receiver, TROBinMessage& message, IInterface* sink) {
  // An event named Ping is looked up as Invoke_Ping.
  const std::string name = "Invoke_" + message.MessageName();
  for (const HandlerEntry& entry : Handlers())
    if (entry.Name == name) {
      // The first match wins; a later duplicate name is not reached.
      entry.Run(receiver, message, sink);
      return;
    }
  throw EROException(CString("Unknown event " + message.InterfaceName() + "." + message.MessageName()));
}

}  // namespace zelqo
