/*
 * Carries an operation through one reused message: Begin sets up the request, Send has the channel
 * work with the two callbacks, and FreeMessage clears the message.
 */
#include "remote/contract/remoting/TROProxy.h"

#include "remote/contract/ContractRegistration.h"
#include "remote/contract/remoting/EROException.h"
#include "remote/contract/remoting/TROBinMessage.h"
#include "remote/contract/remoting/TROTransportChannel.h"

namespace zelqo {

void TROProxy::Bind(TROBinMessage* message, TROTransportChannel* channel, const std::string& interfaceName) {
  Message_ = message;
  Channel_ = channel;
  // An empty name leaves the present one in place, whether the default or one from an earlier
  // Bind.
  if (!interfaceName.empty()) InterfaceName_ = interfaceName;
}

void TROProxy::Begin(const char* operation) {
  if (Message_ == nullptr || Channel_ == nullptr)
    throw EROException(CString(u"The proxy has no message or no channel"));
  Message_->Initialize(TROMessageKind::Request, Message_->ClientID(), contract::LibraryName, InterfaceName_, operation);
}

void TROProxy::Send(const std::function<void(TROBinMessage& request)>& writeIns,
                    const std::function<void(TROBinMessage& answer)>& readOuts) {
  Channel_->Dispatch(*Message_, writeIns, [&readOuts](TROBinMessage& answer) {
    readOuts(answer);
    // Must follow readOuts, since only then should the answer be used up.
    answer.CheckEnd();
  });
}

// Call sets up its guard after Begin has succeeded, so Message_ is not null here.
void TROProxy::FreeMessage() noexcept { Message_->Clear(); }

}  // namespace zelqo
