/*
 * Registers the accessors of the resource and property classes under the names by which they are
 * looked up at run time. The names are plain strings, so a binding that uses one must match its
 * spelling here.
 */
#include "app/windows/resourceclass/ResourceClassTypes.h"

#include <mutex>

#include "framework/reflection/ClassRegistration.h"
#include "projectmodel/S95Enums.h"
#include "projectmodel/isa95/S95PropertyClass.h"
#include "remote/extenders/VersionedModelClasses.h"

namespace zelqo {

void RegisterResourceClassTypes() {
  // The flag is shared by all callers, so repeated or concurrent calls register the types a single
  // time.
  static std::once_flag registered;
  std::call_once(registered, [] {
    using Class = TS95ResourceClass;
    // ID is given a getter only, which makes it read-only through the registration.
    RegisterClass<Class, TObject>()
        .Property(u"ID", &Class::get_ID)
        .Property(u"Description", &Class::get_Description, &Class::set_Description)
        .EnumRecordProperty(u"ScheduleAcrossShifts", ScheduleAcrossShiftsTypeInfo, &Class::get_ScheduleAcrossShifts,
                            &Class::set_ScheduleAcrossShifts);
    // Names the class registered just above as its base and adds no properties of its own.
    RegisterClass<TExtendedS95ResourceClass, Class>();
    using Property = TS95PropertyClass;
    RegisterClass<Property, TObject>()
        .Property(u"ID", &Property::get_ID)
        .Property(u"Description", &Property::get_Description, &Property::set_Description)
        .Property(u"UnitOfMeasure", &Property::get_UnitOfMeasure, &Property::set_UnitOfMeasure)
        .Property(u"ValuePickList", &Property::get_ValuePickList, &Property::set_ValuePickList);
  });
}

}  // namespace zelqo
