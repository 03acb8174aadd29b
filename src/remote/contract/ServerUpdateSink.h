// The event classes of the sink "ServerUpdateSink": the client's invoker, which turns an
// incoming event into a call of the registered IServerUpdateSink, and the service's writer.
#pragma once

#include <span>

#include "remote/contract/ServiceInterfaces.h"
#include "remote/contract/remoting/TROEventInvoker.h"
#include "remote/contract/remoting/TROEventWriter.h"

namespace zelqo::contract {

class TServerUpdateSink_Invoker : public TROEventInvoker {
 public:
  static Ref<IInterface> Create();

  // Reads "Updates" and calls the sink's ServerUpdates. The array is released after the
  // sink returns, also when it raises: the sink copies what it keeps.
  static void Invoke_ServerUpdates(TROEventReceiver* receiver, TROBinMessage& message, IInterface* sink);
  // Reads "SessionID" and calls the sink's Hello.
  static void Invoke_Hello(TROEventReceiver* receiver, TROBinMessage& message, IInterface* sink);

 protected:
  std::span<const HandlerEntry> Handlers() const override;
};

class TServerUpdateSink_Writer : public TROEventWriter {
 public:
  static Ref<IInterface> Create();

  void ServerUpdates(const TROClientID& sender, const Ref<UpdateableObjectArray>& Updates);
  void Hello(const TROClientID& sender, const std::string& SessionID);
};

}  // namespace zelqo::contract
