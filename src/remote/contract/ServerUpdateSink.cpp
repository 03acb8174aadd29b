/*
 * Carries the sink's two events from the service to the client. A writer method begins a fresh
 * message, adds the event's one parameter and publishes it; the matching invoker handler reads
 * that parameter back and calls the registered sink. The two halves share no state, so a
 * parameter's name and value type have to be changed on both sides together.
 */
#include "remote/contract/ServerUpdateSink.h"

#include "remote/contract/MessageValues.h"
#include "remote/contract/StructArrays.h"
#include "remote/contract/remoting/EROException.h"

namespace zelqo::contract {

namespace {
Ref<IServerUpdateSink> SinkOf(IInterface* target) {
  // The target is borrowed, so it is retained before the query. A null target and one without the
  // interface both end in the exception below.
  Ref<IServerUpdateSink> sink = target != nullptr ? Query<IServerUpdateSink>(Ref<IInterface>::Retain(target)) : nullptr;
  if (!sink) throw EROException(CString(u"The registered handler does not implement IServerUpdateSink"));
  return sink;
}
}  // namespace

Ref<IInterface> TServerUpdateSink_Invoker::Create() { return Ref<IInterface>(MakeRef<TServerUpdateSink_Invoker>()); }

void TServerUpdateSink_Invoker::Invoke_ServerUpdates(TROEventReceiver*, TROBinMessage& message, IInterface* sink) {
  // Owned here, so the array goes when this frame ends, whatever the sink does.
  Ref<UpdateableObjectArray> updates = ReadArrayAs<UpdateableObjectArray>(message, "Updates");
  // Runs before the sink is touched: when it raises, the sink has seen nothing of the event.
  message.CheckEnd();
  SinkOf(sink)->ServerUpdates(updates);
}

void TServerUpdateSink_Invoker::Invoke_Hello(TROEventReceiver*, TROBinMessage& message, IInterface* sink) {
  std::string sessionID;
  message.ReadAnsiString("SessionID", sessionID);
  message.CheckEnd();
  SinkOf(sink)->Hello(sessionID);
}

std::span<const TROEventInvoker::HandlerEntry> TServerUpdateSink_Invoker::Handlers() const {
  // Static because the returned span only points at the table. Each key is "Invoke_" plus the
  // event name the writer sends, as in "Hello" and "Invoke_Hello".
  static const HandlerEntry handlers[] = {
      {"Invoke_ServerUpdates", &Invoke_ServerUpdates},
      {"Invoke_Hello", &Invoke_Hello},
  };
  return handlers;
}

Ref<IInterface> TServerUpdateSink_Writer::Create() { return Ref<IInterface>(MakeRef<TServerUpdateSink_Writer>()); }

void TServerUpdateSink_Writer::ServerUpdates(const TROClientID& sender, const Ref<UpdateableObjectArray>& Updates) {
  TROBinMessage message;
  BeginEvent(message, sender, ServerUpdateSinkName, "ServerUpdates");
  WriteArrayOf(message, "Updates", Updates);
  Publish(sender, message);
}

void TServerUpdateSink_Writer::Hello(const TROClientID& sender, const std::string& SessionID) {
  TROBinMessage message;
  BeginEvent(message, sender, ServerUpdateSinkName, "Hello");
  message.WriteAnsiString("SessionID", SessionID);
  Publish(sender, message);
}

}  // namespace zelqo::contract
