/*
 * Streams an object through its own reflected properties. Writing walks them and hands each
 * readable, non-null value to the info under the property's name; reading walks them again and
 * fetches by the same names, choosing the conversion from the property's declared type. Nested
 * objects are filled in place and not replaced, so they must exist before reading starts.
 */
#include "framework/componentmodel/TSerializableObject.h"

#include "framework/reflection/PropertyInfo.h"
#include "framework/system/CDateTime.h"
#include "framework/system/CTimeSpan.h"

namespace zelqo {

void TSerializableObject::GetObjectData(SerializationInfo& info, StreamingContext* /*context*/) {
  const CObject self = CObject::FromObject(this);
  for (const Ref<PropertyInfo_>& property : GetType().GetProperties()) {
    if (!property || !property->CanRead()) continue;
    const CObject value = property->GetValue(self);
    if (value != nullptr) info.AddValue(property->Name(), value, false);
  }
}

namespace {
// Reads the nested element into the serializable object the property holds now.
void ReadNested(SerializationInfo& info, const CString& name, IInterface* holder) {
  // A holder that does not answer ISerializable leaves its nested element unread.
  if (Ref<ISerializable> nested = Query<ISerializable>(holder)) info.GetValue(name, nested);
}
}  // namespace

void TSerializableObject::SetObjectData(SerializationInfo& info, StreamingContext* /*context*/) {
  const CObject self = CObject::FromObject(this);
  for (const Ref<PropertyInfo_>& property : GetType().GetProperties()) {
    if (!property) continue;
    const CString name = property->Name();
    switch (property->GetType().GetInternalType()) {
      case System_Interface:
      case System_Object: {
        if (!property->CanRead()) break;
        const CObject current = property->GetValue(self);
        // The value held now decides the route, not the declared type; an object that is not a
        // TBaseInterfacedObject is left untouched.
        if (current.GetKind() == System_Interface)
          ReadNested(info, name, current.ToInterface().get());
        else if (auto* counted = dynamic_cast<TBaseInterfacedObject*>(current.ToObject()))
          ReadNested(info, name, static_cast<IBaseInterface*>(counted));
        break;
      }
      case System_DateTime:
        // The stored number is a tick count. An exception from Create leaves the loop, so
        // properties handled earlier keep their new values.
        if (property->CanWrite()) property->SetValue(self, CDateTime::Create(info.GetInt64(name)).ToCObject());
        break;
      case System_TimeSpan:
        if (property->CanWrite()) property->SetValue(self, CTimeSpan(info.GetInt64(name)).ToCObject());
        break;
      default: {
        const CString text = info.GetString(name);
        // Empty text keeps the present value, so reading cannot reset a property to an empty
        // string.
        if (!CString::IsNullOrEmpty(text) && property->CanWrite()) property->SetValue(self, CObject(text));
        break;
      }
    }
  }
}

}  // namespace zelqo
