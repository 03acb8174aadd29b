/*
 * Publishes properties of three model classes by name, and withdraws the classes again. Each
 * registration gives the class and its base, then chains a property name with the getter and
 * setter that serve it. The two functions form a pair: a class added to one needs its counterpart
 * in the other.
 */
#include "projectmodel/isa95/internal/Isa95Registration.h"

#include "framework/reflection/ClassRegistration.h"
#include "projectmodel/isa95/DBRResource.h"
#include "projectmodel/isa95/S95ResourceRequirement.h"
#include "projectmodel/isa95/UnitOfMeasure.h"

namespace zelqo::internal {

void RegisterIsa95Classes() {
  RegisterClass<TUnitOfMeasure, TSerializableObject>()
      .Property(u"DataType", &TUnitOfMeasure::get_DataType, &TUnitOfMeasure::set_DataType)
      .Property(u"Description", &TUnitOfMeasure::get_Description, &TUnitOfMeasure::set_Description);
  // An enumeration also passes its type information, which carries the value names; the plain
  // properties need only their accessors.
  RegisterClass<TDBRResource, TSerializableObject>().EnumProperty(u"CCRType", CCRTypeFlagTypeInfo,
                                                                  &TDBRResource::get_CCRType,
                                                                  &TDBRResource::set_CCRType);
  RegisterClass<TS95ResourceRequirementByClass, TSerializableObject>()
      .Property(u"ResourceSelection", &TS95ResourceRequirementByClass::get_ResourceSelection,
                &TS95ResourceRequirementByClass::set_ResourceSelection)
      .EnumRecordProperty(u"ScheduleAcrossShifts", ScheduleAcrossShiftsTypeInfo,
                          &TS95ResourceRequirementByClass::get_ScheduleAcrossShifts,
                          &TS95ResourceRequirementByClass::set_ScheduleAcrossShifts)
      .Property(u"ResourceClass", &TS95ResourceRequirementByClass::get_ResourceClass,
                &TS95ResourceRequirementByClass::set_ResourceClass);
}

// Withdraws the classes in the reverse of the order in which they were registered.
void UnregisterIsa95Classes() {
  UnregisterClass<TS95ResourceRequirementByClass>();
  UnregisterClass<TDBRResource>();
  UnregisterClass<TUnitOfMeasure>();
}

}  // namespace zelqo::internal
