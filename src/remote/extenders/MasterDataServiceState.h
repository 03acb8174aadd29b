// The values of master data that their service structs carry (those WriteResource,
// WriteCalendar, WriteResourceClass and WriteUnitOfMeasure send), one value per kind; a
// resource, calendar, resource class or unit of measure of the application keeps the fields the
// service last sent or stored of it (IServiceState<...Fields>, see ServiceState.h).
//
//   ResourceFields merged = MergedFields(ResourceFields::Of(newer), base, ResourceFields::Of(edited));
//   merged.ApplyTo(resource);
//
// References to other objects (a resource's calendar and classes, a calendar's parent, a
// property class's unit) compare by identity. A calendar's rules, a class's property classes and
// a resource's property values are one value each, compared by what the wire carries of them:
// where both sides changed them, one side's list is kept whole.
#pragma once

#include <array>
#include <cstdint>
#include <tuple>
#include <vector>

#include "framework/system/CDateTime.h"
#include "framework/system/CString.h"
#include "framework/system/Type.h"
#include "projectmodel/CalendarInterfaces.h"
#include "projectmodel/ResourceInterfaces.h"
#include "projectmodel/S95Interfaces.h"
#include "remote/extenders/ServiceState.h"

namespace zelqo {

// A resource's value of one property class, compared by the class's ID and the value's text.
struct ResourceValueField {
  int64_t ID = 0;
  Ref<IS95PropertyClass> PropertyClass;
  int64_t PropertyID = 0;
  CString Text;
  friend bool operator==(const ResourceValueField& a, const ResourceValueField& b) {
    return a.PropertyID == b.PropertyID && fieldmerge::Same(a.Text, b.Text);
  }
};

struct ResourceFields {
  static constexpr GUID StateIID = Guid("{9E41C7B2-3A58-4F06-B1D9-5C28E7A4F613}");

  CString Description;
  Ref<ICalendar> Calendar;
  bool AllowMultiTasking = false;
  int64_t UserID = 0;
  std::vector<Ref<IS95ResourceClass>> Classes;
  std::vector<ResourceValueField> Values;

  static ResourceFields Of(const Ref<IResource>& resource);
  // Writes the values into the resource; its classes and property values are set anew only
  // where they differ (new value objects, made through the factory).
  void ApplyTo(const Ref<IResource>& resource) const;

  static constexpr auto Members() {
    return std::make_tuple(&ResourceFields::Description, &ResourceFields::Calendar, &ResourceFields::AllowMultiTasking,
                           &ResourceFields::UserID, &ResourceFields::Classes, &ResourceFields::Values);
  }
  static constexpr auto Names() {
    return std::array{u"Description", u"Calendar", u"Multitasking", u"User", u"Classes", u"Property values"};
  }
};

// A calendar rule as the wire carries it; its ID names it but does not count in a comparison
// (a rule edited in the calendar editor comes back under a new one).
struct CalendarRuleField {
  CObject ID;
  CString Description;
  CDateTime Start, Stop, RangeStart, RangeEnd;
  int32_t Count = 0;
  int32_t Occurrences = 0;
  bool Working = false;
  friend bool operator==(const CalendarRuleField& a, const CalendarRuleField& b) {
    return fieldmerge::Same(a.Description, b.Description) && a.Start == b.Start && a.Stop == b.Stop &&
           a.RangeStart == b.RangeStart && a.RangeEnd == b.RangeEnd && a.Count == b.Count &&
           a.Occurrences == b.Occurrences && a.Working == b.Working;
  }
};

struct CalendarFields {
  static constexpr GUID StateIID = Guid("{4F7A2D90-C61E-4B3A-8E52-D07B19C6A3E8}");

  CString Description;
  Ref<ICalendar> Parent;
  std::vector<CalendarRuleField> Rules;

  static CalendarFields Of(const Ref<ICalendar>& calendar);
  // Writes the values into the calendar; its rules are made anew (through the factory, under
  // their IDs) only where they differ.
  void ApplyTo(const Ref<ICalendar>& calendar) const;

  static constexpr auto Members() {
    return std::make_tuple(&CalendarFields::Description, &CalendarFields::Parent, &CalendarFields::Rules);
  }
  static constexpr auto Names() { return std::array{u"Description", u"Parent calendar", u"Rules"}; }
};

// A property class of a resource class, compared by its ID, description, unit and pick list.
struct PropertyClassField {
  int64_t ID = 0;
  CString Description;
  Ref<IUnitOfMeasure> Unit;
  CString PickList;
  friend bool operator==(const PropertyClassField& a, const PropertyClassField& b) {
    return a.ID == b.ID && fieldmerge::Same(a.Description, b.Description) && a.Unit.get() == b.Unit.get() &&
           fieldmerge::Same(a.PickList, b.PickList);
  }
};

struct ResourceClassFields {
  static constexpr GUID StateIID = Guid("{C2B85E14-7D39-4A61-9F0E-36A1D84B7C25}");

  CString Description;
  std::vector<PropertyClassField> PropertyClasses;

  static ResourceClassFields Of(const Ref<IS95ResourceClass>& resourceClass);
  // Writes the values into the class; a property class keeps its object where its ID stays
  // (resources' values and requirements' conditions refer to it).
  void ApplyTo(const Ref<IS95ResourceClass>& resourceClass) const;

  static constexpr auto Members() {
    return std::make_tuple(&ResourceClassFields::Description, &ResourceClassFields::PropertyClasses);
  }
  static constexpr auto Names() { return std::array{u"Description", u"Class properties"}; }
};

// A load or a merge sets a calendar's parent after reading it: the calendar's service state
// then takes the parent too.
void RememberServiceParent(const Ref<ICalendar>& calendar);

struct UnitFields {
  static constexpr GUID StateIID = Guid("{71D3B6A8-0E4C-4C95-A2F7-9B18E5C04D3A}");

  CString Description;
  Type DataType;
  CString PickList;

  static UnitFields Of(const Ref<IUnitOfMeasure>& unit);
  void ApplyTo(const Ref<IUnitOfMeasure>& unit) const;

  static constexpr auto Members() {
    return std::make_tuple(&UnitFields::Description, &UnitFields::DataType, &UnitFields::PickList);
  }
  static constexpr auto Names() { return std::array{u"Description", u"Data type", u"Pick list"}; }
};

}  // namespace zelqo
