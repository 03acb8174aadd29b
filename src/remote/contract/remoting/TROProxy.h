// TROProxy: the base of the service proxies. A proxy turns each operation into one request
// message, sends it through the channel and reads the answer from the same message.
//
//   Ref<TROProxy> proxy = ...;                  // created through the type registry by GUID
//   proxy->Bind(&message, &channel, "ZelqoService");
//
// Message and channel belong to the caller (the remote-service component) and must outlive
// the proxy's calls; the proxy does not count them. Calls block the calling thread.
#pragma once

#include <functional>
#include <string>

#include "framework/system/BaseInterface.h"

namespace zelqo {

class TROBinMessage;
class TROTransportChannel;

class TROProxy : public TBaseInterfacedObject {
 public:
  // interfaceName empty: the proxy's default, its service name.
  void Bind(TROBinMessage* message, TROTransportChannel* channel, const std::string& interfaceName);
  const std::string& InterfaceName() const noexcept { return InterfaceName_; }

 protected:
  explicit TROProxy(std::string defaultInterfaceName) : InterfaceName_(std::move(defaultInterfaceName)) {}

  // One operation: initialise the request, write the in parameters, send and wait, read the
  // result and the outs and check nothing trails (writing and reading on the thread that
  // sends: writeIns only reads its caller's values and readOuts only fills them); the
  // message is freed in every case and an error passes to the caller unchanged.
  template <class WriteIns, class ReadOuts>
  void Call(const char* operation, WriteIns&& writeIns, ReadOuts&& readOuts) {
    Begin(operation);
    struct FreeMessage {
      TROProxy* Proxy;
      ~FreeMessage() { Proxy->FreeMessage(); }
    } freeInEveryCase{this};
    Send([&](TROBinMessage& request) { writeIns(request); }, [&](TROBinMessage& answer) { readOuts(answer); });
  }

 private:
  void Begin(const char* operation);
  // Sends the message with the values writeIns writes; readOuts reads the answer's values,
  // then nothing may trail.
  void Send(const std::function<void(TROBinMessage& request)>& writeIns,
            const std::function<void(TROBinMessage& answer)>& readOuts);
  void FreeMessage() noexcept;

  TROBinMessage* Message_ = nullptr;
  TROTransportChannel* Channel_ = nullptr;
  std::string InterfaceName_;
};

}  // namespace zelqo
