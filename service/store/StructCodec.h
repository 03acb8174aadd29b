// How the store keeps a master-data or project object: its struct in the codec's value
// encoding (a message body with empty headers), decoded by the same reader as the wire.
#pragma once

#include <functional>

#include "framework/io/ByteArray.h"
#include "remote/contract/ContractStruct.h"
#include "remote/contract/MessageValues.h"
#include "remote/contract/remoting/TROBinMessage.h"

namespace zelqo::service {

ByteArray EncodeStruct(const Ref<TROComplexType>& value, const TROClass& declared);

template <class T>
Ref<T> DecodeStruct(const ByteArray& data) {
  TROBinMessage message;
  message.ReadFromBody(TROMessageKind::Response, data);
  Ref<T> value = contract::ReadStructAs<T>(message, "Value");
  message.CheckEnd();
  return value;
}

// Calls visit for every struct nested in value's members (dates and spans included), depth
// first; not for value itself.
void ForEachNestedStruct(contract::ContractStruct& value, const std::function<void(contract::ContractStruct&)>& visit);

}  // namespace zelqo::service
