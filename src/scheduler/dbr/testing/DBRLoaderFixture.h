// Test fixture for the drum-buffer-rope loader and what sorts after it: a project of an
// ISA-95 model ready to schedule over a window, a base engine in the model's application, the
// loader, and machines that work all through the window.
#pragma once

#include <gtest/gtest.h>

#include "framework/testing/FixedClock.h"
#include "projectmodel/AvailabilityInterfaces.h"
#include "projectmodel/CCRInterfaces.h"
#include "scheduler/core/TScheduler.h"
#include "scheduler/dbr/TDBRTask_Loader.h"
#include "scheduler/testing/S95TestModel.h"
#include "scheduler/testing/TestProject.h"

namespace zelqo::testing {

class DBRLoaderFixture : public ::testing::Test {
 protected:
  DBRLoaderFixture(const CDateTime& now, const TimeInterval& window) : Clock(now, CTimeSpan()), Window(window) {
    P.ReadyToSchedule(Window, Model.Application);
    Engine->set_Application(Model.Application);
  }

  // A resource of the model's machine class with one unit all through the window.
  Ref<IS95Resource> AddMachine(int64_t id, const char16_t* description) {
    Ref<IS95Resource> machine = Model.AddResource(id, description, Model.Machine);
    machine->get_Profile()->SetInterval(Window.Start(), Window.Stop(), 1.0, AvailabilityPointFlags());
    return machine;
  }

  // Loads the project and builds the profiles of its tasks in the filter's status.
  Ref<ICCRProfileDictionary> Build(int32_t filter = StatusCode::Scheduling) {
    Engine->Load(Loader, P.Project);
    StatusCode status(filter);
    return Loader->BuildCCRProfiles(Engine, P.Project, status);
  }

  FixedClock Clock;
  ScopedClock Installed{Clock};
  const TimeInterval Window;
  S95TestModel Model;
  TestProject P{1};
  Ref<TScheduler> Engine = MakeRef<TScheduler>();
  Ref<TDBRTask_Loader> Loader = MakeRef<TDBRTask_Loader>();
};

}  // namespace zelqo::testing
