// TSerializableObject: the base of every object that is created by class name and streamed
// property by property. GetObjectData writes each published property that holds a value;
// SetObjectData reads them back, converting the stored text by the property's type and
// reading nested serializable objects into the objects the properties already hold.
//
//   class TStyle : public TSerializableObject { ... };   // registered with RegisterClass
//
// Properties whose slot is empty (events, class references, pointers) and properties that
// cannot be read are skipped; a stored value for a property that cannot be written is
// skipped too.
//
// Lifetime: reference-counted. Thread rules: none.
#pragma once

#include "framework/serialization/ISerializable.h"
#include "framework/system/BaseInterface.h"

namespace zelqo {

class TSerializableObject : public Implements<TBaseInterfacedObject, ISerializable> {
 public:
  TSerializableObject() = default;

  void GetObjectData(SerializationInfo& info, StreamingContext* context) override;
  void SetObjectData(SerializationInfo& info, StreamingContext* context) override;
};

}  // namespace zelqo
