// Microsoft Project XML import, then scheduling: what the import accepts, every engine
// run on it either schedules or ends with the run's own exceptions (a fatal schedule message,
// an abort); any other error escaping a run, or a failed internal check, is a finding.
#include <cstdio>
#include <cstdlib>

#include "FuzzSupport.h"
#include "projectmodel/mspdi/TXmlImport.h"
#include "projectmodel/testing/ModelProject.h"
#include "projectmodel/testing/TempFile.h"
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
  const testing::TempFile file("schedule.xml", fuzz::Text(data, size));
  testing::ModelProject model(u"Fuzzed");
  bool imported = false;
  fuzz::Refusing([&] {
    TXmlImport importer;
    importer.LoadFrom(CString(file.Path().c_str()));
    importer.SaveTo(model.DataModel());
    imported = true;
  });
  if (!imported) return 0;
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
