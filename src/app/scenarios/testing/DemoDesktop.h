// What most scenarios start from: the local service started in-process from the demo seed,
// the program with the demo's settings, and the clock on 1 December 2039 at 09:00, before the
// demo projects' dates.
//
//   class PlannerDay : public ::testing::Test, protected testing::DemoDesktop { ... };
//   Program.Run(Service->Url(), [&] { ... });
#pragma once

#include <memory>

#include "app/testing/DemoService.h"
#include "app/testing/DesktopProgram.h"
#include "framework/testing/FixedClock.h"

namespace zelqo::testing {

class DemoDesktop {
 protected:
  DemoDesktop() {
    Service = StartDemoService();
    Program.UseSettings(DemoFolder() / "Zarn.xml");
  }
  ~DemoDesktop() { Service->Stop(); }

  FixedClock Clock{CDateTime::Create(2039, 12, 1, 9, 0, 0, 0), CTimeSpan(int64_t{0})};
  ScopedClock Installed{Clock};
  std::unique_ptr<service::TLocalService> Service;
  DesktopProgram Program;
};

}  // namespace zelqo::testing
