// An answer and an event as the client reads them: any bytes as the HTTP answer, read as an
// "ApplyUpdates" answer, an exception, or a poll answer whose events are read as the event
// sink's invoker reads them.
#include "FuzzSupport.h"
#include "remote/contract/MessageValues.h"
#include "remote/contract/ZelqoServiceLibrary_Intf.h"
#include "remote/contract/remoting/TROBinMessage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zelqo;
  fuzz::StartedWithContract();
  fuzz::Refusing([&] {
    TROBinMessage message;
    message.ReadFromBytes(std::span(data, size));
    switch (message.Kind()) {
      case TROMessageKind::Exception:
        message.RaiseException();
      case TROMessageKind::PollAnswer:
        for (const ByteArray& body : message.ReadPollAnswer()) {
          fuzz::Refusing([&] {
            TROBinMessage event;
            event.ReadFromBody(TROMessageKind::Event, body);
            contract::ReadArrayAs<contract::UpdateableObjectArray>(event, "Updates");
            event.CheckEnd();
          });
        }
        return;
      default:
        contract::ReadArrayAs<contract::UpdateableObjectArray>(message, "Result");
        message.CheckEnd();
    }
  });
  return 0;
}
