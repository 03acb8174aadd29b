// Microsoft Project XML import, then scheduling: what the import accepts, every engine
// run on it either schedules or ends with the run's own exceptions (a fatal schedule message,
// an abort); any other error escaping a run, or a failed internal check, is a finding.
#include <cstdio>
#include <cstdlib>

#include "MspdiImport.h"
#include "scheduler/components/TSchedulerComponent.h"
#include "scheduler/core/ScheduleExceptions.h"
#include "scheduler/isa95/TS95SchedulerComponent.h"

namespace {

using namespace zelqo;

void Schedule(TSchedulerComponent& engine, const testing::ModelProject& model, ScheduleDirectionFlag direction,
              const char* name) {
  engine.set_Application(model.App);
  engine.set_DefaultDirection(ScheduleDirection(direction));
  try {
    engine.Reschedule(model.Project);
  } catch (const AbortException&) {
  } catch (const EScheduleException&) {
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s run escaped with: %s\n", name, e.what());
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Started();
  testing::ModelProject model(u"Fuzzed");
  if (!fuzz::ImportInto(model, data, size, "schedule.xml")) return 0;
  {
    TSchedulerComponent engine(nullptr);
    Schedule(engine, model, Direction_Forwards, "base engine forwards");
  }
  {
    TSchedulerComponent engine(nullptr);
    Schedule(engine, model, Direction_Backwards, "base engine backwards");
  }
  {
    TS95SchedulerComponent engine(nullptr);
    Schedule(engine, model, Direction_Forwards, "ISA-95 engine");
  }
  return 0;
}
