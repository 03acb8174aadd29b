/*
 * Copies master data objects into plain field values and writes such values back, so that versions
 * can be compared and merged without touching the live objects. For each kind, Of takes the
 * snapshot and ApplyTo restores it; the extended fields are reached by a query and skipped where
 * the object does not answer. Resources, calendars and resource classes call Of again inside
 * ApplyTo, to leave a list alone when it already matches. RememberServiceParent instead corrects a
 * snapshot that a calendar already keeps.
 */
#include "remote/extenders/MasterDataServiceState.h"

#include "projectmodel/CalendarRule.h"
#include "projectmodel/Factory.h"
#include "remote/extenders/ExtenderInterfaces.h"
#include "remote/mapping/WireValues.h"
#include "remote/mapping/internal/WriterHelpers.h"

namespace zelqo {

// --- resources ---

ResourceFields ResourceFields::Of(const Ref<IResource>& resource) {
  ResourceFields fields;
  fields.Description = resource->get_Description();
  fields.Calendar = resource->get_Calendar();
  fields.AllowMultiTasking = resource->get_AllowMultiTasking();
  // A resource that is not an extended one leaves UserID at 0.
  if (Ref<IExtendedResource> extended = Query<IExtendedResource>(resource)) fields.UserID = extended->get_UserID();
  Ref<IS95Resource> s95 = Query<IS95Resource>(resource);
  // Without the S95 interface there are no classes or property values to read, so both lists stay
  // empty.
  if (!s95) return fields;
  Ref<IS95ResourceClassList> classes = s95->get_ResourceClasses();
  for (int32_t i = 0; i < classes->Count(); ++i) fields.Classes.push_back(classes->get_Item_class(i));
  Ref<IS95PropertyValueList> values = s95->get_Properties();
  for (int32_t i = 0; i < values->Count(); ++i) {
    Ref<IS95PropertyValue> value = values->get_Item_value(i);
    const CObject id = value->get_ID();
    // A null ID becomes 0. PropertyClass is kept for writing the value back, while PropertyID is
    // what the comparison uses, so two values can match even if their own IDs differ.
    fields.Values.push_back({id.IsNull() ? 0 : id.ToInt64(), value->get_PropertyClass(),
                             WireIDOf(value->get_PropertyClass()), internal::ValueText(value->get_Value())});
  }
  return fields;
}

void ResourceFields::ApplyTo(const Ref<IResource>& resource) const {
  resource->set_Description(Description);
  resource->set_Calendar(Calendar);
  resource->set_AllowMultiTasking(AllowMultiTasking);
  if (Ref<IExtendedResource> extended = Query<IExtendedResource>(resource)) extended->set_UserID(UserID);
  Ref<IS95Resource> s95 = Query<IS95Resource>(resource);
  if (!s95) return;
  // Read before either list is touched. The comparison is by position too, so the same classes in
  // another order count as a change and are written again.
  const ResourceFields now = Of(resource);
  if (now.Classes != Classes) {
    Ref<IS95ResourceClassList> classes = s95->get_ResourceClasses();
    classes->Clear();
    for (const Ref<IS95ResourceClass>& resourceClass : Classes) classes->Add(CObject(resourceClass));
  }
  if (now.Values != Values) {
    Ref<IS95PropertyValueList> values = s95->get_Properties();
    values->Clear();
    for (const ResourceValueField& field : Values) {
      // The value object gets the ID from the snapshot, so one read with a null ID comes back with
      // ID 0. Its value is set as text, the form in which Of took it.
      Ref<IS95PropertyValue> value = Factory::Instance()->CreateS95PropertyValue(CObject(field.ID), field.PropertyClass);
      value->set_Value(CObject(field.Text));
      values->Add(CObject(value));
    }
  }
}

// --- calendars ---

CalendarFields CalendarFields::Of(const Ref<ICalendar>& calendar) {
  CalendarFields fields;
  fields.Description = calendar->get_Description();
  fields.Parent = calendar->get_Parent();
  Ref<ICalendarRuleList> rules = calendar->get_Rules();
  for (int32_t i = 0; i < rules->Count(); ++i) {
    Ref<ICalendarRule> rule = rules->get_Item_rule(i);
    Ref<IExtendedCalendarRule> described = Query<IExtendedCalendarRule>(rule);
    // A rule that does not answer the extended interface gets an empty description.
    fields.Rules.push_back({rule->get_ID(), described ? described->get_Description() : CString(), rule->get_Start(),
                            rule->get_Stop(), rule->get_RangeStart(), rule->get_RangeEnd(), rule->get_Count(),
                            rule->get_Occurrences(), rule->get_Working()});
  }
  return fields;
}

void CalendarFields::ApplyTo(const Ref<ICalendar>& calendar) const {
  calendar->set_Description(Description);
  calendar->set_Parent(Parent);
  // Rule IDs do not count here: if the calendar holds rule 70 and the fields hold the same rule
  // under -3, nothing is written and the calendar keeps rule 70.
  if (Of(calendar).Rules == Rules) return;
  Ref<ICalendarRuleList> rules = calendar->get_Rules();
  // The fields hold copies of the rules' values, not references to the rules, so clearing the list
  // loses nothing that the loop below needs.
  rules->Clear();
  for (const CalendarRuleField& field : Rules) {
    Ref<ICalendarRule> rule = Factory::Instance()->CreateCalendarRule(field.ID);
    if (Ref<IExtendedCalendarRule> described = Query<IExtendedCalendarRule>(rule))
      described->set_Description(field.Description);
    rule->set_Start(field.Start);
    rule->set_Stop(field.Stop);
    // The rule type is not among the fields; it is derived from the start date, so it has to be
    // set again for each new rule.
    rule->set_RuleType(TCalendarRule::DecodeRuleType(field.Start));
    rule->set_RangeStart(field.RangeStart);
    rule->set_RangeEnd(field.RangeEnd);
    rule->set_Count(field.Count);
    rule->set_Occurrences(field.Occurrences);
    rule->set_Working(field.Working);
    rules->Add(rule);
  }
}

void RememberServiceParent(const Ref<ICalendar>& calendar) {
  Ref<IServiceState<CalendarFields>> state = Query<IServiceState<CalendarFields>>(calendar);
  // A calendar that keeps no service state yet is left without one; making one here would pass off
  // local values as the service's.
  if (!state || !state->get_ServiceState()) return;
  // Works on a copy and changes the parent alone, so edits made to the calendar's description or
  // rules since the state was stored do not slip into it. Call this after set_Parent, since the
  // parent is read from the calendar.
  CalendarFields fields = *state->get_ServiceState();
  fields.Parent = calendar->get_Parent();
  state->set_ServiceState(fields);
}

// --- resource classes ---

ResourceClassFields ResourceClassFields::Of(const Ref<IS95ResourceClass>& resourceClass) {
  ResourceClassFields fields;
  fields.Description = resourceClass->get_Description();
  Ref<IS95PropertyClassList> properties = resourceClass->get_PropertyClasses();
  for (int32_t i = 0; i < properties->Count(); ++i) {
    Ref<IS95PropertyClass> property = properties->get_Item_class(i);
    fields.PropertyClasses.push_back(
        {WireIDOf(property), property->get_Description(), property->get_UnitOfMeasure(), property->get_ValuePickList()});
  }
  return fields;
}

void ResourceClassFields::ApplyTo(const Ref<IS95ResourceClass>& resourceClass) const {
  resourceClass->set_Description(Description);
  if (Of(resourceClass).PropertyClasses == PropertyClasses) return;
  Ref<IS95PropertyClassList> properties = resourceClass->get_PropertyClasses();
  // Holds the property classes while the list is emptied and refilled. The lookups by ID must come
  // before Clear, or each would fail and make a new object. With 71 in the list and 71 and 72 in
  // the fields, 71 is found and updated, 72 is created, and the list ends as 71, 72. One whose ID
  // is not in the fields drops out of the list.
  std::vector<Ref<IS95PropertyClass>> kept;
  for (const PropertyClassField& field : PropertyClasses) {
    Ref<IS95PropertyClass> property = properties->FindByID(CObject(field.ID));
    if (!property) property = Factory::Instance()->CreateS95PropertyClass(resourceClass, CObject(field.ID));
    property->set_Description(field.Description);
    property->set_UnitOfMeasure(field.Unit);
    property->set_ValuePickList(field.PickList);
    kept.push_back(property);
  }
  properties->Clear();
  for (const Ref<IS95PropertyClass>& property : kept) properties->Add(CObject(property));
}

// --- units of measure ---

UnitFields UnitFields::Of(const Ref<IUnitOfMeasure>& unit) {
  UnitFields fields;
  fields.Description = unit->get_Description();
  fields.DataType = unit->get_DataType();
  // The pick list stays empty for a unit that is not an extended one.
  if (Ref<IExtendedUnitOfMeasure> extended = Query<IExtendedUnitOfMeasure>(unit))
    fields.PickList = extended->get_PickList();
  return fields;
}

// There is no list of objects to preserve here, so the values are written without comparing them
// first.
void UnitFields::ApplyTo(const Ref<IUnitOfMeasure>& unit) const {
  unit->set_Description(Description);
  unit->set_DataType(DataType);
  if (Ref<IExtendedUnitOfMeasure> extended = Query<IExtendedUnitOfMeasure>(unit)) extended->set_PickList(PickList);
}

}  // namespace zelqo
