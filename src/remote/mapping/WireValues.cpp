/*
 * Converts single values between wire and model form; each function settles absent, null or unset
 * input itself before it touches the value.
 */
#include "remote/mapping/WireValues.h"

#include "framework/system/Convert.h"

namespace zelqo {

CDateTime WireDateToDateTime(const Ref<contract::DateTime64>& wire) {
  if (!wire) return CDateTime::MinValue();
  return CDateTime::Create(wire->get_Ticks());
}

Ref<contract::DateTime64> DateTimeToWire(const CDateTime& date) {
  // A date at MinValue and an absent struct read the same, so the round trip loses nothing.
  if (date.Ticks() == CDateTime::MinValue().Ticks()) return nullptr;
  Ref<contract::DateTime64> wire = MakeRef<contract::DateTime64>();
  wire->set_Ticks(date.Ticks());
  return wire;
}

CTimeSpan WireSpanToTimeSpan(const Ref<contract::Timespan>& wire) {
  if (!wire) return CTimeSpan();
  return CTimeSpan(wire->get_Ticks());
}

// Unlike the empty date, a zero span still gets a struct, with 0 ticks.
Ref<contract::Timespan> TimeSpanToWire(const CTimeSpan& span) {
  Ref<contract::Timespan> wire = MakeRef<contract::Timespan>();
  wire->set_Ticks(span.Ticks());
  return wire;
}

CString ToCString(const CString& wireText) { return CString::IsNullOrEmpty(wireText) ? CString() : wireText; }

CString ToWireText(const CString& text) { return text.IsNull() ? CString(u"") : text; }

int64_t ToWireID(const CObject& id) { return id.IsNull() ? 0 : Convert::ToInt64(id); }

int64_t WireIDOf(const Ref<IInterfaceWithID>& object) { return object ? ToWireID(object->get_ID()) : 0; }

// Unknown numbers do not survive a round trip: 200 reads as System_Unknown and is written back as
// the ordinal of System_Unknown, not as 200.
Type WireDataTypeToType(int32_t ordinal) {
  // The service keeps whatever number it was given; one the framework does not know is Unknown.
  if (ordinal < 0 || ordinal >= TTypesCount) return Type::FromTTypes(System_Unknown);
  return Type::FromTTypes(static_cast<TTypes>(ordinal));
}

int32_t TypeToWireDataType(const Type& type) { return type.IsInitialized() ? type.GetInternalType() : 0; }

}  // namespace zelqo
