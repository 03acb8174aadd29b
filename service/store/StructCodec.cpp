#include "service/store/StructCodec.h"

namespace zelqo::service {

ByteArray EncodeStruct(const Ref<TROComplexType>& value, const TROClass& declared) {
  TROBinMessage message;
  message.Initialize(TROMessageKind::Response, TROClientID{}, "", "", "");
  message.WriteStruct("Value", value, declared);
  return message.Body();
}

}  // namespace zelqo::service
