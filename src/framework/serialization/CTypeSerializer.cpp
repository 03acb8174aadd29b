/*
 * Streams properties of the framework's own value types through the platform's filer by defining
 * extra named values for them. DefineSerializableProperties walks an object's readable properties
 * and picks a form by property kind: a record serializer for strings, spans, dates and CObject
 * values, or a Serializer document for interfaces that support ISerializable. Either way the filer
 * receives a read callback, a write callback and a flag saying whether there is data to store. The
 * read and write halves have to agree on names and layout, or values already stored can no longer
 * be read.
 */
#include "framework/serialization/CTypeSerializer.h"

#include <cstring>

#include "framework/collections/ICollection.h"
#include "framework/reflection/PropertyInfo.h"
#include "framework/serialization/Serializer.h"
#include "framework/system/CDateTime.h"
#include "framework/system/CTimeSpan.h"
#include "framework/system/Interfaces.h"
#include "framework/system/Type.h"
#include "framework/system/Variant.h"

namespace zelqo {

namespace {

// The kind bytes of a date or span in a binary value, as the type codes number them.
constexpr uint8_t kDateTimeKind = System_DateTime;
constexpr uint8_t kTimeSpanKind = System_TimeSpan;
// A binary date or span: one kind byte and the Int64 ticks.
constexpr int32_t kTicksValueLength = 9;

// The length counts what follows it, one kind byte and eight bytes of ticks, so 1 + 8 = 9. The
// numbers are written as they lie in memory, and ReadTicksValue reads them back the same way.
void WriteTicksValue(platform::TWriter& writer, uint8_t kind, int64_t ticks) {
  writer.WriteValue(platform::vaBinary);
  writer.Write(&kTicksValueLength, sizeof kTicksValueLength);
  writer.Write(&kind, sizeof kind);
  writer.Write(&ticks, sizeof ticks);
}

// Counterpart of WriteTicksValue, reading the fields in the same order.
CObject ReadTicksValue(platform::TReader& reader) {
  // Consumes the vaBinary marker, which the caller has only peeked at with NextValue.
  reader.ReadValue();
  int32_t length = 0;
  reader.Read(&length, sizeof length);
  // Refused before the kind and ticks are read, since a shorter value would make those reads run
  // into whatever follows it. The length is signed, so a negative one is refused here too.
  if (length < kTicksValueLength) throw platform::EReadError("Read error");
  uint8_t kind = 0;
  int64_t ticks = 0;
  reader.Read(&kind, sizeof kind);
  reader.Read(&ticks, sizeof ticks);
  // Longer values than ours: skip what follows the ticks.
  for (int32_t i = kTicksValueLength; i < length; ++i) {
    uint8_t ignored;
    reader.Read(&ignored, 1);
  }
  // The kind byte is what tells a date from a span, as both are stored as plain ticks.
  if (kind == kDateTimeKind) return CDateTime::Create(ticks).ToCObject();
  return CTimeSpan(ticks).ToCObject();
}

// Gives the stored name of a property, so "Start" is stored as "Start_". Reading looks for the
// same name, so changing the suffix would orphan values already stored.
CString WithUnderscore(const CString& name) { return CString::Concat(name, CString(u"_")); }

}  // namespace

// --- record serializers ---------------------------------------------------------------------

void CStringSerializer::ReadValue(platform::TReader& reader) {
  SetCStringProp(Instance_, PropInfo_, CString(reader.ReadWideString()));
}

void CStringSerializer::WriteValue(platform::TWriter& writer) {
  writer.WriteWideString(GetCStringProp(Instance_, PropInfo_).View());
}

void CTimespanSerializer::ReadValue(platform::TReader& reader) {
  SetCTimeSpanProp(Instance_, PropInfo_, CTimeSpan(reader.ReadInt64()));
}

void CTimespanSerializer::WriteValue(platform::TWriter& writer) {
  writer.WriteInteger(GetCTimeSpanProp(Instance_, PropInfo_).Ticks());
}

void CDateTimeSerializer::ReadValue(platform::TReader& reader) {
  SetCDateTimeProp(Instance_, PropInfo_, CDateTime::Create(reader.ReadInt64()));
}

void CDateTimeSerializer::WriteValue(platform::TWriter& writer) {
  writer.WriteInteger(GetCDateTimeProp(Instance_, PropInfo_).Ticks());  // without the kind bits
}

// Decides whether a CObject value is stored at all. The kinds listed here must stay the same as
// the cases in WriteValue: a kind accepted only here would be announced as data with nothing
// written for it. DBNull has a stored form, while a null value has none.
bool CObjectSerializer::HasStoredForm(const CObject& value) {
  if (value.IsNull()) return false;
  switch (value.GetKind()) {
    case System_Boolean:
    case System_String:
    case System_Int32:
    case System_Int64:
    case System_Double:
    case System_DBNull:
    case System_DateTime:
    case System_TimeSpan:
      return true;
    default:
      return false;
  }
}

void CObjectSerializer::WriteValue(platform::TWriter& writer) {
  const CObject value = GetCObjectProp(Instance_, PropInfo_);
  switch (value.GetKind()) {
    case System_Boolean:
      writer.WriteBoolean(value.ToBoolean());
      break;
    case System_String:
      writer.WriteWideString(value.ToCString().View());
      break;
    case System_Int32:
      writer.WriteInteger(value.ToInteger());
      break;
    case System_Int64:
      writer.WriteInteger(value.ToInt64());
      break;
    case System_Double:
      writer.WriteDouble(value.ToDouble());
      break;
    case System_DBNull:
      writer.WriteValue(platform::vaNull);
      break;
    case System_DateTime:
      WriteTicksValue(writer, kDateTimeKind, value.ToTicks(System_DateTime));  // boxed dates hold no kind bits
      break;
    case System_TimeSpan:
      WriteTicksValue(writer, kTimeSpanKind, value.ToTicks(System_TimeSpan));
      break;
    default:
      break;  // never defined with data (HasStoredForm)
  }
}

// Picks the branch by the marker in the stream, so the kind of the result follows what was stored
// and not the property. NextValue only peeks; each branch must consume its value completely, or
// the reader would be out of step for what comes next.
void CObjectSerializer::ReadValue(platform::TReader& reader) {
  CObject value;
  switch (reader.NextValue()) {
    case platform::vaNull:
      reader.ReadValue();
      value = CObject::DBNullValue();
      break;
    // Only the marker is consumed, and value stays the null CObject it was initialised to.
    case platform::vaNil:
      reader.ReadValue();
      break;
    case platform::vaInt8:
    case platform::vaInt16:
    case platform::vaInt32:
      value = CObject(reader.ReadInteger());
      break;
    case platform::vaExtended:
      value = CObject::FromVariant(Variant::FromDouble(reader.ReadDouble()));
      break;
    case platform::vaString:
    case platform::vaLString:
    case platform::vaWString:
    case platform::vaUTF8String:
      value = CObject::FromString(reader.ReadWideString());
      break;
    case platform::vaFalse:
    case platform::vaTrue:
      value = CObject(reader.ReadBoolean());
      break;
    case platform::vaBinary:
      value = ReadTicksValue(reader);
      break;
    case platform::vaSingle:
    case platform::vaDouble:
      value = CObject(reader.ReadDouble());
      break;
    case platform::vaCurrency:
      value = CObject::FromVariant(Variant::FromCurrency(reader.ReadCurrency()));
      break;
    case platform::vaInt64:
      value = CObject(reader.ReadInt64());
      break;
    default:
      throw platform::EReadError("Read error");
  }
  // Reached only after the whole value has been read, so a read error leaves the property as it
  // was.
  SetCObjectProp(Instance_, PropInfo_, value);
}

// --- definitions ----------------------------------------------------------------------------

namespace {

// S needs a constructor taking the instance and the property, plus ReadValue and WriteValue.
template <class S>
void DefineRecord(platform::TFiler& filer, TObject& instance, const PropInfo& prop, bool hasData) {
  // Shared by both callbacks, so the serializer lives as long as the filer keeps either of them.
  auto serializer = std::make_shared<S>(instance, prop);
  filer.DefineProperty(WithUnderscore(prop.Name).View(),
                       [serializer](platform::TReader& r) { serializer->ReadValue(r); },
                       [serializer](platform::TWriter& w) { serializer->WriteValue(w); }, hasData);
}

// Both callbacks work on the object passed in. Reading therefore fills that existing object and
// does not assign a new one to the property.
void DefineDocument(platform::TFiler& filer, const CString& propertyName, const CString& typeName,
                    const Ref<ISerializable>& object, bool hasData) {
  Ref<Serializer> serializer = MakeRef<Serializer>(typeName, object);
  filer.DefineProperty(propertyName.View(), [serializer](platform::TReader& r) { serializer->ReadSerializable(r); },
                       [serializer](platform::TWriter& w) { serializer->WriteSerializable(w); }, hasData);
}

}  // namespace

// Used for reading as well as writing, so a property is defined even when its flag says there is
// nothing to store.
void DefineSerializableProperties(TObject& instance, platform::TFiler& filer) {
  for (const Ref<PropertyInfo_>& property : Type::FromObject(&instance).GetProperties()) {
    // The getter is called below to work out the flag, so properties that cannot be read are
    // passed over.
    if (!property || !property->CanRead()) continue;
    const PropInfo& prop = *property->GetPropInfo();
    switch (prop.Kind) {
      case PropertyKind::CString:
        // Null and empty strings both count as no data, so the difference between them is not
        // kept.
        DefineRecord<CStringSerializer>(filer, instance, prop, !CString::IsNullOrEmpty(GetCStringProp(instance, prop)));
        break;
      case PropertyKind::CObject:
        DefineRecord<CObjectSerializer>(filer, instance, prop,
                                        CObjectSerializer::HasStoredForm(GetCObjectProp(instance, prop)));
        break;
      case PropertyKind::CTimeSpan:
        DefineRecord<CTimespanSerializer>(filer, instance, prop, GetCTimeSpanProp(instance, prop).Ticks() > 0);
        break;
      case PropertyKind::CDateTime:
        DefineRecord<CDateTimeSerializer>(filer, instance, prop, GetCDateTimeProp(instance, prop).Ticks() > 0);
        break;
      case PropertyKind::Interface: {
        Ref<IInterface> value = prop.As<Ref<IInterface>>().Get(instance);
        Ref<ISerializable> serializable = Query<ISerializable>(value);
        // An interface without ISerializable has no stored form here, and nothing is defined for
        // it.
        if (!serializable) break;
        // An empty collection is not stored. An object that is no collection counts as data
        // whatever it holds.
        Ref<ICollection> collection = Query<ICollection>(value);
        DefineDocument(filer, WithUnderscore(prop.Name), prop.Name, serializable,
                       !collection || collection->Count() > 0);
        break;
      }
      default:
        break;
    }
  }
}

// Defines a single value under the name exactly as given, without the underscore, and flags it as
// data even if it is an empty collection.
void DefineSerializableProperty(platform::TComponent&, platform::TFiler& filer, const CString& name,
                                const CObject& value) {
  Ref<ISerializable> serializable;
  // The value may carry a plain object or an interface, and each needs its own conversion before
  // it can be asked for ISerializable.
  if (value.GetKind() == System_Object && !value.IsNull())
    Interfaces::Supports(value.ToObject(), serializable);
  else if (value.GetKind() == System_Interface)
    Interfaces::Supports(value.ToInterface(), serializable);
  // For other kinds, or without that interface, nothing is defined and the call has no effect.
  if (serializable) DefineDocument(filer, name, name, serializable, true);
}

}  // namespace zelqo
