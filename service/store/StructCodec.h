// How the store keeps a master-data or project object: its struct in the codec's value
// encoding (a message body with empty headers), decoded by the same reader as the wire.
#pragma once

#include "framework/io/ByteArray.h"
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

}  // namespace zelqo::service
