// The service's master data as a client loads them into a new ISA-95 application: units,
// calendars, resource classes and resources, each after what its records refer to.
#pragma once

#include "projectmodel/Factory.h"
#include "remote/RemoteData.h"

namespace zelqo::testing {

inline Ref<IS95Application> LoadMasterData(IRemoteData& remote) {
  Ref<IS95Application> application = Factory::Instance()->CreateS95Application();
  remote.LoadUnitsOfMeasure(application, application->get_UnitOfMeasures());
  remote.LoadCalendars(application, application->get_Calendars());
  remote.LoadResourceClasses(application, application->get_ResourceClasses());
  remote.LoadResources(application, application->get_Resources());
  return application;
}

}  // namespace zelqo::testing
