// zelqo_schedule_mspdi <in.xml> <out.csv> [push-out|report-outside]: the whole process of the
// comparison with TaskJuggler as one command. It imports a Microsoft Project XML file through
// TXmlImport, schedules it forward with the base engine through the scheduler component,
// writes an "id;start;end" row per task (the task's name as id, dates "YYYY-MM-DDTHH:MM:SS")
// and prints the seconds of each step as "import <s> schedule <s> write <s>". The third
// argument ends the project's window one day after its start, so that nearly every task ends
// after it, and lets the project's window move out to hold them (push-out) or not
// (report-outside: every such task is reported).
//
// Allocation: unlike the client and the service, this short run keeps its heap on ordinary
// pages. Where the host takes a guest's freed memory back (a virtual machine's free page
// reporting), each fresh huge page costs the host's faults on first touch: at 10,000 tasks
// right after the project was written the run took 0.40-0.58 s on huge pages, 0.21-0.28 s
// without, and at 100,000 tasks 7.0 s against 2.9 s. The process ends without tearing its
// objects down one by one.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "framework/system/CDateTime.h"
#include "framework/system/Exception.h"
#include "projectmodel/Factory.h"
#include "projectmodel/ProjectInterfaces.h"
#include "projectmodel/ProjectModelInit.h"
#include "projectmodel/S95Interfaces.h"
#include "projectmodel/ScheduleInformationInterfaces.h"
#include "projectmodel/TaskInterfaces.h"
#include "projectmodel/mspdi/TXmlImport.h"
#include "scheduler/components/TSchedulerComponent.h"

namespace zelqo {
namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from, Clock::time_point to) { return std::chrono::duration<double>(to - from).count(); }

// The date as ToString(u"s") writes it ("2026-01-05T07:00:00"), without the general
// formatter or printf: two of them for every task of the output.
void AppendSortable(std::string& out, const CDateTime& date) {
  char text[19];
  auto put = [&](int at, int value, int digits) {
    for (int i = at + digits - 1; i >= at; --i, value /= 10) text[i] = static_cast<char>('0' + value % 10);
  };
  put(0, date.Year(), 4);
  text[4] = '-';
  put(5, date.Month(), 2);
  text[7] = '-';
  put(8, date.Day(), 2);
  text[10] = 'T';
  put(11, date.Hour(), 2);
  text[13] = ':';
  put(14, date.Minute(), 2);
  text[16] = ':';
  put(17, date.Second(), 2);
  out.append(text, sizeof text);
}

enum class Window { AsImported, PushOut, ReportOutside };

int Run(const char* input, const char* output, Window window) {
  ProjectModelScope model;
  const Ref<IS95Application> application = Factory::Instance()->CreateS95Application();
  const Ref<IProject> project = Factory::Instance()->CreateProject(CObject(int64_t{-1}));
  project->set_Application(application);

  const auto start = Clock::now();
  {
    // The importer and its document go before scheduling (the import's time includes it):
    // their memory then serves the scheduler's objects instead of fresh pages.
    TXmlImport importer;
    importer.LoadFrom(CString(input));
    importer.SaveTo(Query<IProjectDataModel>(project));
  }
  if (window != Window::AsImported) {
    const CDateTime start = project->get_Window().Start();
    project->set_Window(TimeInterval::Create(start, start + CTimeSpan(CTimeSpan::TicksPerDay)));
    project->set_AllowPushOutEnd(window == Window::PushOut);
  }
  const auto imported = Clock::now();

  TSchedulerComponent engine(nullptr);
  engine.set_Application(application);
  engine.set_DefaultDirection(ScheduleDirection(Direction_Forwards));
  engine.Reschedule(project);
  const auto scheduled = Clock::now();

  {
    std::ofstream out(output, std::ios::binary | std::ios::trunc);
    std::string rows;
    const Ref<ITaskList> tasks = project->get_Tasks();
    const Ref<IScheduler> scheduler = engine.Scheduler();
    for (int32_t i = 0; i < tasks->Count(); ++i) {
      const Ref<ITask> task = tasks->get_Item_task(i);
      const Ref<ITaskScheduleInformation> information = scheduler->TaskInformation(task);
      if (!information || !information->IsScheduled()) continue;
      const TimeInterval span = information->get_MakeSpan();
      rows += task->get_Description().ToUtf8();
      rows += ';';
      AppendSortable(rows, span.Start());
      rows += ';';
      AppendSortable(rows, span.Stop());
      rows += '\n';
    }
    out << rows;
    if (!out.flush()) throw Exception(CString((std::string("Cannot write ") + output).c_str()));
  }
  const auto written = Clock::now();
  std::printf("import %.6f schedule %.6f write %.6f\n", Seconds(start, imported), Seconds(imported, scheduled),
              Seconds(scheduled, written));
  // Everything is written: the system takes the memory back at once, where tearing the
  // project down object by object took about a sixth of the run.
  std::fflush(stdout);
  std::_Exit(0);
}

}  // namespace
}  // namespace zelqo

int main(int argc, char** argv) {
  using zelqo::Window;
  const std::string mode = argc == 4 ? argv[3] : "";
  if ((argc != 3 && argc != 4) || (argc == 4 && mode != "push-out" && mode != "report-outside")) {
    std::fprintf(stderr, "usage: zelqo_schedule_mspdi <in.xml> <out.csv> [push-out|report-outside]\n");
    return 2;
  }
  const Window window = mode.empty()           ? Window::AsImported
                        : mode == "push-out" ? Window::PushOut
                                             : Window::ReportOutside;
  try {
    return zelqo::Run(argv[1], argv[2], window);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zelqo_schedule_mspdi: %s\n", e.what());
    return 1;
  }
}
