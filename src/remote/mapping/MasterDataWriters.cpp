// The writers of the master-data structs: calendars with their rules, resource classes with
// their property classes, resources and units of measure.
#include "remote/extenders/ExtenderInterfaces.h"
#include "remote/mapping/StructWriters.h"
#include "remote/mapping/WireValues.h"
#include "remote/mapping/internal/WriterHelpers.h"

namespace zelqo {

// Builds a new struct and leaves the calendar unchanged. The parent is sent as an ID only, and a
// calendar without one keeps the struct's default ParentID. ReadCalendar does not take the parent
// from the struct; that is left to its callers.
Ref<contract::Calendar> WriteCalendar(const Ref<ICalendar>& calendar) {
  Ref<contract::Calendar> wire = MakeRef<contract::Calendar>();
  internal::WriteIdentity(calendar, *wire);
  wire->set_Description(ToWireText(calendar->get_Description()));
  if (Ref<ICalendar> parent = calendar->get_Parent()) wire->set_ParentID(WireIDOf(parent));
  // This is the struct's own array, so adding to it fills wire and no setter call follows.
  Ref<contract::CalendarRuleArray> wireRules = wire->get_Rules();
  Ref<ICalendarRuleList> rules = calendar->get_Rules();
  for (int32_t i = 0; i < rules->Count(); ++i) {
    Ref<ICalendarRule> rule = rules->get_Item_rule(i);
    Ref<contract::CalendarRule> wireRule = WriteCalendarRule(rule);
    // WriteCalendarRule writes no ID, so it is added here. A rule that has none yet keeps the
    // struct's default, and ToWireID is not called with a null ID.
    if (!rule->get_ID().IsNull()) wireRule->set_ID(ToWireID(rule->get_ID()));
    wireRules->Add(wireRule);
  }
  return wire;
}

// Counterpart of ReadCalendarRule. The rule type has no field of its own in the struct, so the
// start must go out with its year intact for the reader to decode the type from it.
Ref<contract::CalendarRule> WriteCalendarRule(const Ref<ICalendarRule>& rule) {
  Ref<contract::CalendarRule> wire = MakeRef<contract::CalendarRule>();
  if (Ref<IExtendedCalendarRule> extended = Query<IExtendedCalendarRule>(rule))
    wire->set_Description(ToWireText(extended->get_Description()));
  // The rule's kind travels in the year of its start.
  wire->set_Start(DateTimeToWire(rule->get_Start()));
  wire->set_Stop(DateTimeToWire(rule->get_Stop()));
  wire->set_RangeStart(DateTimeToWire(rule->get_RangeStart()));
  wire->set_RangeEnd(DateTimeToWire(rule->get_RangeEnd()));
  wire->set_Count(rule->get_Count());
  wire->set_Occurrences(rule->get_Occurrences());
  wire->set_IsWorking(rule->get_Working());
  return wire;
}

Ref<contract::ResourceClass> WriteResourceClass(const Ref<IS95ResourceClass>& resourceClass) {
  Ref<contract::ResourceClass> wire = MakeRef<contract::ResourceClass>();
  internal::WriteIdentity(resourceClass, *wire);
  wire->set_Description(ToWireText(resourceClass->get_Description()));
  // Sends the bare number inside ScheduleAcrossShifts, from which ReadResourceClass builds the
  // value again.
  wire->set_ScheduleAcrossShifts(resourceClass->get_ScheduleAcrossShifts().Value);
  Ref<contract::ResourceClassPropertyArray> wireProperties = wire->get_Properties();
  Ref<IS95PropertyClassList> propertyClasses = resourceClass->get_PropertyClasses();
  // Property classes are written in list order, and the reader adds them in array order, so the
  // order survives a round trip.
  for (int32_t i = 0; i < propertyClasses->Count(); ++i)
    wireProperties->Add(WriteResourceClassProperty(propertyClasses->get_Item_class(i)));
  return wire;
}

Ref<contract::ResourceClassProperty> WriteResourceClassProperty(const Ref<IS95PropertyClass>& propertyClass) {
  Ref<contract::ResourceClassProperty> wire = MakeRef<contract::ResourceClassProperty>();
  wire->set_ID(ToWireID(propertyClass->get_ID()));
  wire->set_Description(ToWireText(propertyClass->get_Description()));
  wire->set_ValuePickList(ToWireText(propertyClass->get_ValuePickList()));
  // The unit travels as an ID only; on the way back ReadResourceClassProperty looks it up in the
  // application.
  wire->set_UOMID(WireIDOf(propertyClass->get_UnitOfMeasure()));
  return wire;
}

// The calendar, classes and property classes are sent as IDs, not as nested structs, so each of
// them has to reach the service through its own writer.
Ref<contract::Resource> WriteResource(const Ref<IS95Resource>& resource) {
  Ref<contract::Resource> wire = MakeRef<contract::Resource>();
  internal::WriteIdentity(resource, *wire);
  wire->set_Description(ToWireText(resource->get_Description()));
  wire->set_CalendarID(WireIDOf(resource->get_Calendar()));
  wire->set_AllowMultiTasking(resource->get_AllowMultiTasking());
  if (Ref<IExtendedResource> extended = Query<IExtendedResource>(resource)) wire->set_UserID(extended->get_UserID());
  Ref<contract::Int64Array> classIDs = wire->get_ClassIDs();
  Ref<IS95ResourceClassList> classes = resource->get_ResourceClasses();
  // The IDs follow the order of the resource's class list, which ReadResource restores by adding
  // the classes in array order.
  for (int32_t i = 0; i < classes->Count(); ++i) classIDs->Add(WireIDOf(classes->get_Item_class(i)));
  Ref<contract::ResourcePropertyValueArray> wireValues = wire->get_PropertyValues();
  Ref<IS95PropertyValueList> values = resource->get_Properties();
  for (int32_t i = 0; i < values->Count(); ++i) {
    Ref<IS95PropertyValue> value = values->get_Item_value(i);
    Ref<IS95PropertyClass> propertyClass = value->get_PropertyClass();
    // This Add creates the entry inside the array and returns it, so the setters below fill an
    // entry that already belongs to the struct.
    Ref<contract::ResourcePropertyValue> wireValue = wireValues->Add();
    // The test guards the call to get_ResourceClass: a value without a property class is sent with
    // class ID 0. The class ID goes along with the property ID because ReadResource looks the
    // property up within its class.
    wireValue->set_ResourceClassID(propertyClass ? WireIDOf(propertyClass->get_ResourceClass()) : 0);
    wireValue->set_PropertyID(WireIDOf(propertyClass));
    // The value is a boxed object and not a string, so it goes through ValueText instead of
    // ToWireText.
    wireValue->set_Value(internal::ValueText(value->get_Value()));
  }
  return wire;
}

Ref<contract::UOM> WriteUnitOfMeasure(const Ref<IUnitOfMeasure>& unit) {
  Ref<contract::UOM> wire = MakeRef<contract::UOM>();
  internal::WriteIdentity(unit, *wire);
  wire->set_Description(ToWireText(unit->get_Description()));
  // A unit that does not offer IExtendedUnitOfMeasure leaves the struct's pick list at its
  // default.
  if (Ref<IExtendedUnitOfMeasure> extended = Query<IExtendedUnitOfMeasure>(unit))
    wire->set_PickList(ToWireText(extended->get_PickList()));
  // Counterpart of WireDataTypeToType in ReadUnitOfMeasure; a data type added to one conversion
  // has to be added to the other, or it will not survive the round trip.
  wire->set_DataType(TypeToWireDataType(unit->get_DataType()));
  return wire;
}

}  // namespace zelqo
