/*
 * Times one Reschedule of a scheduler component over a built project, by wall clock and by process
 * CPU time, and checks the resulting schedule. A listener on the component's message event counts
 * messages and remembers the tasks they name, and CheckSchedule gets that set along with the
 * finished schedule. Setup and checks stay outside both timings.
 */
#include "EngineRun.h"

#include <chrono>
#include <ctime>
#include <unordered_set>

namespace zelqo::bench {

namespace {

// Keeps which tasks a message named, by their information.
class MessageListener {
 public:
  explicit MessageListener(IScheduler* engine) : Engine_(engine) {}
  void OnMessage(TObject*, ScheduleMessageEventArgs* e) {
    ++Count;
    // A message without a task, or whose task the engine holds no information for, still counts
    // but adds no name.
    if (Ref<ITask> task = e->Message()->get_Task())
      if (Ref<ITaskScheduleInformation> information = Engine_->TaskInformation(task)) Named.insert(information.get());
  }

  int64_t Count = 0;
  std::unordered_set<ITaskScheduleInformation*> Named;

 private:
  IScheduler* Engine_;
};

double ProcessCpuSeconds() {
  timespec now{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  // 2 s and 500,000,000 ns give 2.5.
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

}  // namespace

RunResult RunBaseEngine(const ProjectBuilder& b, ScheduleDirectionFlag direction) {
  TSchedulerComponent engine(nullptr);
  return RunEngine(engine, b, direction);
}

RunResult RunEngine(TSchedulerComponent& engine, const ProjectBuilder& b, ScheduleDirectionFlag direction) {
  engine.set_Application(b.Application());
  engine.set_DefaultDirection(ScheduleDirection(direction));
  MessageListener listener(engine.Scheduler().get());
  engine.set_OnScheduleMessage(ScheduleMessageEventHandler::Of<&MessageListener::OnMessage>(&listener));

  RunResult result;
  const auto start = std::chrono::steady_clock::now();
  const double cpuStart = ProcessCpuSeconds();
  engine.Reschedule(b.Project());
  result.CpuSeconds = ProcessCpuSeconds() - cpuStart;
  result.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  result.MakeSpan = engine.Scheduler()->get_MakeSpan();
  result.Messages = listener.Count;
  result.Invariants = CheckSchedule(engine.Scheduler(), b.Application(), listener.Named);
  // The listener dies with this call while the caller's engine lives on, so the handler must not
  // stay attached.
  engine.set_OnScheduleMessage(ScheduleMessageEventHandler());
  return result;
}

}  // namespace zelqo::bench
