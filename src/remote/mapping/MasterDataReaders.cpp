// The readers of the master-data structs: calendars with their rules, resource classes with
// their property classes, resources and units of measure.
#include "projectmodel/CalendarRule.h"
#include "projectmodel/Factory.h"
#include "remote/extenders/ExtenderInterfaces.h"
#include "remote/extenders/MasterDataServiceState.h"
#include "remote/mapping/StructReaders.h"
#include "remote/mapping/VersionRule.h"
#include "remote/mapping/WireValues.h"
#include "remote/mapping/internal/ModelLookups.h"

namespace zelqo {

// Fills the calendar from its struct, or stops at once when the version rule returns false. The
// rule list is rebuilt, not merged: rules missing from the struct disappear and the others come
// back as new objects, so a rule reference taken earlier no longer belongs to the calendar.
void ReadCalendar(contract::Calendar& wire, const Ref<ICalendar>& calendar) {
  if (!ApplyVersionRuleRemembering<CalendarFields>(calendar, wire)) return;
  calendar->set_Description(ToCString(wire.get_Description()));
  if (Ref<IExtendedCalendar> extended = Query<IExtendedCalendar>(calendar)) extended->set_Imported(wire.get_Imported());
  Ref<ICalendarRuleList> rules = calendar->get_Rules();
  rules->Clear();
  Ref<contract::CalendarRuleArray> wireRules = wire.get_Rules();
  Factory* factory = Factory::Instance();
  for (int32_t i = 0; i < wireRules->get_Count(); ++i) {
    Ref<contract::CalendarRule> wireRule = wireRules->get_Items(i);
    if (!wireRule) continue;
    // The ID is given at creation because ReadCalendarRule does not set it.
    Ref<ICalendarRule> rule = factory->CreateCalendarRule(CObject(wireRule->get_ID()));
    ReadCalendarRule(*wireRule, rule);
    rules->Add(rule);
  }
  // The parent is set by the load or the merge, which then remember it (RememberServiceParent).
  RememberServiceState(calendar, CalendarFields::Of(calendar));
}

void ReadCalendarRule(contract::CalendarRule& wire, const Ref<ICalendarRule>& rule) {
  if (Ref<IExtendedCalendarRule> extended = Query<IExtendedCalendarRule>(rule))
    extended->set_Description(ToCString(wire.get_Description()));
  // The start has to be stored before the rule type is set, since the type is decoded from the
  // rule's own start and not from the struct.
  rule->set_Start(WireDateToDateTime(wire.get_Start()));
  rule->set_Stop(WireDateToDateTime(wire.get_Stop()));
  // The rule's kind travels in the year of its start.
  rule->set_RuleType(TCalendarRule::DecodeRuleType(rule->get_Start()));
  rule->set_RangeStart(WireDateToDateTime(wire.get_RangeStart()));
  rule->set_RangeEnd(WireDateToDateTime(wire.get_RangeEnd()));
  rule->set_Count(wire.get_Count());
  rule->set_Occurrences(wire.get_Occurrences());
  rule->set_Working(wire.get_IsWorking());
}

// Works like ReadCalendar: version rule first, then the plain values, then a rebuilt list of
// property classes. The application is needed only to find the units the properties refer to.
void ReadResourceClass(contract::ResourceClass& wire, const Ref<IS95ResourceClass>& resourceClass,
                       const Ref<IScheduleApplication>& application) {
  if (!ApplyVersionRuleRemembering<ResourceClassFields>(resourceClass, wire)) return;
  resourceClass->set_Description(ToCString(wire.get_Description()));
  resourceClass->set_ScheduleAcrossShifts(ScheduleAcrossShifts(static_cast<uint8_t>(wire.get_ScheduleAcrossShifts())));
  Ref<IS95PropertyClassList> propertyClasses = resourceClass->get_PropertyClasses();
  propertyClasses->Clear();
  Ref<contract::ResourceClassPropertyArray> wireProperties = wire.get_Properties();
  Factory* factory = Factory::Instance();
  for (int32_t i = 0; i < wireProperties->get_Count(); ++i) {
    Ref<contract::ResourceClassProperty> wireProperty = wireProperties->get_Items(i);
    if (!wireProperty) continue;
    Ref<IS95PropertyClass> propertyClass =
        factory->CreateS95PropertyClass(resourceClass, CObject(wireProperty->get_ID()));
    ReadResourceClassProperty(*wireProperty, propertyClass, application);
    propertyClasses->Add(CObject(propertyClass));
  }
  // Remembered last and taken from the model object, so the state holds the values as the model
  // stores them after conversion. Called earlier, it would record the property list before it was
  // filled.
  RememberServiceState(resourceClass, ResourceClassFields::Of(resourceClass));
}

void ReadResourceClassProperty(contract::ResourceClassProperty& wire, const Ref<IS95PropertyClass>& propertyClass,
                               const Ref<IScheduleApplication>& application) {
  // ReadResourceClass already creates the property class with this ID; setting it again lets this
  // function also fill one created under another ID.
  propertyClass->set_ID(CObject(wire.get_ID()));
  propertyClass->set_Description(ToCString(wire.get_Description()));
  propertyClass->set_ValuePickList(ToCString(wire.get_ValuePickList()));
  // A unit ID of 0 means no unit and leaves the property class's current unit in place. This
  // differs from the calendar in ReadResource, where 0 clears the link.
  if (wire.get_UOMID() != 0) propertyClass->set_UnitOfMeasure(internal::FindUnitOfMeasure(application, wire.get_UOMID()));
}

// Calendars, resource classes and their properties are looked up in the application, so they have
// to be there before a resource that refers to them is read.
void ReadResource(contract::Resource& wire, const Ref<IS95Resource>& resource,
                  const Ref<IScheduleApplication>& application) {
  if (!ApplyVersionRuleRemembering<ResourceFields>(Ref<IResource>(resource), wire)) return;
  resource->set_Description(ToCString(wire.get_Description()));
  resource->set_AllowMultiTasking(wire.get_AllowMultiTasking());
  if (Ref<IExtendedResource> extended = Query<IExtendedResource>(resource)) extended->set_UserID(wire.get_UserID());
  // Calendar ID 0 removes any calendar the resource had, so a link dropped at the service is
  // dropped here too.
  resource->set_Calendar(wire.get_CalendarID() == 0 ? nullptr
                                                     : internal::FindCalendar(application, wire.get_CalendarID()));

  Ref<IS95ResourceClassList> classes = resource->get_ResourceClasses();
  Ref<IS95PropertyValueList> values = resource->get_Properties();
  // Both lists are emptied before either is filled, so an object that is read a second time does
  // not collect its entries twice.
  classes->Clear();
  values->Clear();
  Ref<contract::Int64Array> classIDs = wire.get_ClassIDs();
  for (int32_t i = 0; i < classIDs->get_Count(); ++i) {
    // An ID without a match adds nothing: for class IDs 3, 8 and 9 with 8 unknown, the resource
    // ends up with classes 3 and 9, in that order.
    if (Ref<IS95ResourceClass> resourceClass = internal::FindResourceClass(application, classIDs->get_Items(i)))
      classes->Add(CObject(resourceClass));
  }
  Ref<contract::ResourcePropertyValueArray> wireValues = wire.get_PropertyValues();
  Factory* factory = Factory::Instance();
  for (int32_t i = 0; i < wireValues->get_Count(); ++i) {
    Ref<contract::ResourcePropertyValue> wireValue = wireValues->get_Items(i);
    if (!wireValue) continue;
    // A property is searched for within its class, so the class ID and the property ID are needed
    // together. A value whose property class is not found is left out, because the value object is
    // created from that property class.
    Ref<IS95PropertyClass> propertyClass = internal::FindPropertyClass(
        internal::FindResourceClass(application, wireValue->get_ResourceClassID()), wireValue->get_PropertyID());
    if (!propertyClass) continue;
    Ref<IS95PropertyValue> value = factory->CreateS95PropertyValue(CObject(wireValue->get_ID()), propertyClass);
    // The value is boxed as the struct holds it; no conversion to the data type of the property's
    // unit takes place here.
    value->set_Value(CObject(wireValue->get_Value()));
    values->Add(CObject(value));
  }
  // The resource is passed as IResource here and in the version rule above, so both calls work on
  // the same interface.
  RememberServiceState(Ref<IResource>(resource), ResourceFields::Of(resource));
}

void ReadUnitOfMeasure(contract::UOM& wire, const Ref<IUnitOfMeasure>& unit) {
  if (!ApplyVersionRuleRemembering<UnitFields>(unit, wire)) return;
  unit->set_Description(ToCString(wire.get_Description()));
  unit->set_DataType(WireDataTypeToType(wire.get_DataType()));
  // The extended unit's setter raises its notice only for a different pick list, so reading the
  // same list again is silent.
  if (Ref<IExtendedUnitOfMeasure> extended = Query<IExtendedUnitOfMeasure>(unit))
    extended->set_PickList(wire.get_PickList());
  RememberServiceState(unit, UnitFields::Of(unit));
}

}  // namespace zelqo
