/*
 * Starts event messages and passes their bodies to the bound repository. Bind has to come before
 * Publish, which otherwise throws.
 */
#include "remote/contract/remoting/TROEventWriter.h"

#include "remote/contract/ContractRegistration.h"
#include "remote/contract/remoting/EROException.h"

namespace zelqo {

std::string ClientIDText(const TROClientID& id) {
  static const char* const digits = "0123456789abcdef";
  std::string text;
  text.reserve(32);
  for (uint8_t b : id) {
    // High nibble first, with leading zeros kept: byte 0x0A becomes "0a".
    text.push_back(digits[b >> 4]);
    text.push_back(digits[b & 15]);
  }
  return text;
}

void TROEventWriter::BeginEvent(TROBinMessage& message, const TROClientID& sender, const char* sinkName,
                                const char* event) {
  message.Initialize(TROMessageKind::Event, sender, contract::LibraryName, sinkName, event);
}

void TROEventWriter::Publish(const TROClientID& sender, const TROBinMessage& message) {
  if (Repository_ == nullptr) throw EROException(CString(u"The event writer has no event repository"));
  // The settings are read at this moment, so a change to SessionList counts from the next Publish
  // on.
  Repository_->StoreEventData(sender, message.Body(), ExcludeSender, ExcludeSessionList, SessionList);
}

}  // namespace zelqo
