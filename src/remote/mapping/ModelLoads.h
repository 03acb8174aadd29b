// What the service client's loads do with an answer: create each model object through the
// factory with the wire ID, read it, and add it to the target list, in the answer's order.
// No array adds nothing. The service calls themselves are TRemoteData's.
//
//   AddCalendars(service->Calendars(), application->get_Calendars());
//
// Stateless; GUI thread (LoadCalendars may show a message, LoadProjects makes modules).
#pragma once

#include "framework/collections/IList.h"
#include "projectmodel/ApplicationInterfaces.h"
#include "projectmodel/CalendarInterfaces.h"
#include "projectmodel/ResourceInterfaces.h"
#include "projectmodel/S95Interfaces.h"
#include "remote/contract/ZelqoServiceLibrary_Intf.h"

namespace zelqo {

// Two passes: every calendar first, then each parent by ID, so a child may come before its
// parent. A parent that is not among target is shown through the user prompt ("Failed to
// locate parent calendar (ID: {0}, Parent ID: {1}).") and the load goes on.
void AddCalendars(const Ref<contract::CalendarArray>& calendars, const Ref<ICalendarList>& target);
void AddResourceClasses(const Ref<contract::ResourceClassArray>& classes, const Ref<IScheduleApplication>& application,
                        const Ref<IS95ResourceClassList>& target);
void AddResources(const Ref<contract::ResourceArray>& resources, const Ref<IScheduleApplication>& application,
                  const Ref<IResourceList>& target);
void AddUnitsOfMeasure(const Ref<contract::UOMArray>& units, const Ref<IUnitOfMeasureList>& target);
// One project data module per project from the installed IProjectModuleFactory, each read
// inside its update bracket, which is closed ignoring updates also when the read raises; the
// module goes into target as a CObject. InvalidOperationException when no factory is
// installed.
void AddProjectModules(const Ref<contract::ProjectArray>& projects, const Ref<IScheduleApplication>& application,
                       const Ref<IList>& target);

}  // namespace zelqo
