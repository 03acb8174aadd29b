// The value conversions between the service's wire structs and the project model, the same
// for every struct: IDs, dates, durations, texts and the unit-of-measure data type.
//
//   task->set_Start(WireDateToDateTime(wire->get_Start()));   // no struct: CDateTime::MinValue()
//   wire->set_Start(DateTimeToWire(task->get_Start()));       // MinValue: no struct
//
// Free functions without state; any thread.
#pragma once

#include <cstdint>

#include "framework/system/CDateTime.h"
#include "framework/system/CObject.h"
#include "framework/system/CString.h"
#include "framework/system/CTimeSpan.h"
#include "framework/system/Type.h"
#include "projectmodel/IInterfaceWithID.h"
#include "remote/contract/ValueStructs.h"

namespace zelqo {

// No struct reads as the empty date; ticks outside the framework's range raise
// "ArgumentOutOfRange_DateTimeBadTicks".
CDateTime WireDateToDateTime(const Ref<contract::DateTime64>& wire);
// The empty date travels as no struct.
Ref<contract::DateTime64> DateTimeToWire(const CDateTime& date);

// No struct reads as the zero span.
CTimeSpan WireSpanToTimeSpan(const Ref<contract::Timespan>& wire);
Ref<contract::Timespan> TimeSpanToWire(const CTimeSpan& span);

// For descriptions and value pick lists: an empty wire text is the null text.
CString ToCString(const CString& wireText);
// Null and empty both travel as the empty text.
CString ToWireText(const CString& text);

// A model ID as Int64; the null ID gives 0.
int64_t ToWireID(const CObject& id);
// The ID of a referenced object; no object gives 0.
int64_t WireIDOf(const Ref<IInterfaceWithID>& object);
inline CObject FromWireID(int64_t id) { return CObject(id); }

// A unit's data type travels as its TTypes ordinal; an ordinal outside TTypes reads as
// System_Unknown, a type not set writes 0.
Type WireDataTypeToType(int32_t ordinal);
int32_t TypeToWireDataType(const Type& type);

}  // namespace zelqo
