/*
 * Turns the service's arrays into model objects and appends them to the lists passed in. Null
 * elements are skipped, and an object is added only after its reader has returned, so an exception
 * in a reader leaves the earlier objects in the target. Classes and resources are read against the
 * application, so what they refer to has to be loaded before them: units, then classes, then
 * resources. Projects take another path, through the installed module factory and an update
 * bracket.
 */
#include "remote/extenders/MasterDataServiceState.h"
#include "remote/mapping/ModelLoads.h"

#include "framework/system/CException.h"
#include "projectmodel/Factory.h"
#include "remote/ProjectDataModule.h"
#include "remote/UserPrompt.h"
#include "remote/mapping/StructReaders.h"
#include "remote/mapping/internal/RequireInterface.h"

namespace zelqo {

void AddCalendars(const Ref<contract::CalendarArray>& calendars, const Ref<ICalendarList>& target) {
  if (!calendars) return;
  Factory* factory = Factory::Instance();
  for (int32_t i = 0; i < calendars->get_Count(); ++i) {
    Ref<contract::Calendar> wire = calendars->get_Items(i);
    if (!wire) continue;
    Ref<ICalendar> calendar = factory->CreateCalendar(CObject(wire->get_ID()));
    ReadCalendar(*wire, calendar);
    target->Add(CObject(calendar));
  }
  // Parents are looked up by ID in target, which works only once every calendar has been added.
  // With calendar 2 (parent 1) listed before calendar 1, a single pass would look for 1 too early.
  for (int32_t i = 0; i < calendars->get_Count(); ++i) {
    Ref<contract::Calendar> wire = calendars->get_Items(i);
    // A parent ID of 0 or less means a top-level calendar, which needs no lookup and no message.
    if (!wire || wire->get_ParentID() <= 0) continue;
    Ref<ICalendar> calendar = target->Lookup(CObject(wire->get_ID()));
    if (!calendar) continue;
    calendar->set_Parent(target->Lookup(CObject(wire->get_ParentID())));
    // ReadCalendar ran before the parent was known, so the parent is remembered here, after
    // set_Parent. This happens also when the lookup found nothing.
    RememberServiceParent(calendar);
    if (!calendar->get_Parent())
      UserPrompt()->Show(CString::Format(u"Failed to locate parent calendar (ID: {0}, Parent ID: {1}).",
                                         CObject(wire->get_ID()), CObject(wire->get_ParentID())));
  }
}

void AddResourceClasses(const Ref<contract::ResourceClassArray>& classes, const Ref<IScheduleApplication>& application,
                        const Ref<IS95ResourceClassList>& target) {
  if (!classes) return;
  Factory* factory = Factory::Instance();
  for (int32_t i = 0; i < classes->get_Count(); ++i) {
    Ref<contract::ResourceClass> wire = classes->get_Items(i);
    if (!wire) continue;
    Ref<IS95ResourceClass> resourceClass = factory->CreateS95ResourceClass(CObject(wire->get_ID()));
    ReadResourceClass(*wire, resourceClass, application);
    target->Add(CObject(resourceClass));
  }
}

void AddResources(const Ref<contract::ResourceArray>& resources, const Ref<IScheduleApplication>& application,
                  const Ref<IResourceList>& target) {
  if (!resources) return;
  Factory* factory = Factory::Instance();
  for (int32_t i = 0; i < resources->get_Count(); ++i) {
    Ref<contract::Resource> wire = resources->get_Items(i);
    if (!wire) continue;
    Ref<IS95Resource> resource =
        internal::RequireInterface<IS95Resource>(factory->CreateResource(CObject(wire->get_ID())));
    ReadResource(*wire, resource, application);
    target->Add(CObject(resource));
  }
}

void AddUnitsOfMeasure(const Ref<contract::UOMArray>& units, const Ref<IUnitOfMeasureList>& target) {
  if (!units) return;
  Factory* factory = Factory::Instance();
  for (int32_t i = 0; i < units->get_Count(); ++i) {
    Ref<contract::UOM> wire = units->get_Items(i);
    if (!wire) continue;
    Ref<IUnitOfMeasure> unit = factory->CreateUnitOfMeasure(CObject(wire->get_ID()));
    ReadUnitOfMeasure(*wire, unit);
    target->Add(CObject(unit));
  }
}

void AddProjectModules(const Ref<contract::ProjectArray>& projects, const Ref<IScheduleApplication>& application,
                       const Ref<IList>& target) {
  if (!projects) return;
  // Asked for after the null check, so a missing array needs no factory while an empty one still
  // does.
  Ref<IProjectModuleFactory> modules = ProjectModuleFactory();
  if (!modules) throw InvalidOperationException(CString(u"No project module factory is installed."));
  for (int32_t i = 0; i < projects->get_Count(); ++i) {
    Ref<contract::Project> wire = projects->get_Items(i);
    if (!wire) continue;
    Ref<IProjectDataModule> module = modules->CreateModule(application);
    module->BeginUpdate();
    try {
      ReadProject(*wire, module->get_Project(), application);
      // Added after the read and inside the try, so a project that raises is not in target, though
      // the modules before it stay.
      target->Add(CObject(module));
    } catch (...) {
      module->EndUpdate(true);
      throw;
    }
    module->EndUpdate(true);
  }
}

}  // namespace zelqo
