// TROProxy: the base of the service proxies. A proxy turns each operation into one request
// message, sends it through the channel and reads the answer from the same message.
//
//   Ref<TROProxy> proxy = ...;                  // created through the type registry by GUID
//   proxy->Bind(&message, &channel, "ZelqoService");
//
// Message and channel belong to the caller (the remote-service component) and must outlive
// the proxy's calls; the proxy does not count them. Calls block the calling thread.
#pragma once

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
  // result and the outs, check nothing trails; the message is freed in every case and an
  // error passes to the caller unchanged.
  template <class WriteIns, class ReadOuts>
  void Call(const char* operation, WriteIns&& writeIns, ReadOuts&& readOuts) {
    TROBinMessage& message = Begin(operation);
    struct FreeMessage {
      TROProxy* Proxy;
      ~FreeMessage() { Proxy->FreeMessage(); }
    } freeInEveryCase{this};
    writeIns(message);
    Send();
    readOuts(message);
    CheckEnd();
  }

 private:
  TROBinMessage& Begin(const char* operation);
  void Send();
  void CheckEnd();
  void FreeMessage() noexcept;

  TROBinMessage* Message_ = nullptr;
  TROTransportChannel* Channel_ = nullptr;
  std::string InterfaceName_;
};

}  // namespace zelqo
