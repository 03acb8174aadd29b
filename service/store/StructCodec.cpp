/*
 * Encodes a struct as the body of a message and walks the structs nested inside another one.
 */
#include "service/store/StructCodec.h"

#include "remote/contract/ContractStructArray.h"

namespace zelqo::service {

ByteArray EncodeStruct(const Ref<TROComplexType>& value, const TROClass& declared) {
  TROBinMessage message;
  message.Initialize(TROMessageKind::Response, TROClientID{}, "", "", "");
  // The name "Value" and the Response kind above must match what DecodeStruct reads.
  message.WriteStruct("Value", value, declared);
  return message.Body();
}

void ForEachNestedStruct(contract::ContractStruct& value, const std::function<void(contract::ContractStruct&)>& visit) {
  using namespace contract;
  for (const StructField& field : value.GetStructClass().Fields()) {
    if (!StructClass::IsMember(field.Type)) continue;
    Ref<TROComplexType> member = value.StoredMember(field.Name);
    // A member that is null or of another type fails both casts and is skipped.
    if (auto* nested = dynamic_cast<ContractStruct*>(member.get())) {
      // Visited before descending, so the walk sees whatever the visitor changed in it.
      visit(*nested);
      ForEachNestedStruct(*nested, visit);
    } else if (auto* array = dynamic_cast<ContractStructArray*>(member.get())) {
      for (int32_t i = 0; i < array->get_Count(); ++i)
        if (auto* element = dynamic_cast<ContractStruct*>(array->GetElement(i).get())) {
          visit(*element);
          ForEachNestedStruct(*element, visit);
        }
    }
  }
}

}  // namespace zelqo::service
