// TProfilerThread: the resource-load window's background profiler. A std::thread polls every
// 10 ms; when a run is due (ProfilerDueTimes) it asks its owner, in this order: on the GUI
// thread PrepareRun (clear the cells, collect and load the projects to profile), on this
// thread RunProfiler (the profiler under the window's write lock), on the GUI thread
// NotifyProjectList (with requests ignored meanwhile) and RefreshInterfaceFromThread. An
// exception of a run goes to ShowRunError on the GUI thread; the loop goes on and the next
// request runs again.
//
//   TProfilerThread thread(window, dispatcher);     // starts at once; first run after 1000 ms
//   thread.Refresh(false);                          // GUI thread: a run 2500 ms from now
//   thread.Terminate();                             // stops a run, waits for the thread
//
// A "synchronised call" posts the work to the GUI thread through the dispatcher and waits
// until it has run. Terminate never waits on the GUI thread: a call not yet started is
// dropped, and the owner's CancelRun stops a running profiler.
//
// Thread rules: construct, Refresh and Terminate on the GUI thread (the dispatcher's thread).
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "app/windows/resourceload/ProfilerDueTimes.h"
#include "framework/system/CString.h"
#include "framework/system/Ref.h"
#include "remote/channel/MainThreadDispatcher.h"

namespace zelqo {

// What the thread asks of its window.
class IProfilerThreadOwner {
 public:
  virtual ~IProfilerThreadOwner() = default;
  // GUI thread, before each run.
  virtual void PrepareRun() = 0;
  // The profiler thread.
  virtual void RunProfiler() = 0;
  // GUI thread: stops a running RunProfiler (it raises); any thread may be running it.
  virtual void CancelRun() = 0;
  // GUI thread, after a run.
  virtual void NotifyProjectList() = 0;
  virtual void RefreshInterfaceFromThread() = 0;
  virtual void ShowRunError(const CString& message) = 0;
};

class TProfilerThread {
 public:
  static constexpr int PollMilliseconds = 10;

  TProfilerThread(IProfilerThreadOwner& owner, Ref<IMainThreadDispatcher> dispatcher);
  // Terminates.
  ~TProfilerThread();
  TProfilerThread(const TProfilerThread&) = delete;
  TProfilerThread& operator=(const TProfilerThread&) = delete;

  // RefreshNow: due at once; else 2500 ms after now. Ignored while requests are ignored.
  void Refresh(bool refreshNow);
  // A run is requested and its PrepareRun has not run yet.
  bool RefreshNeeded() const noexcept {
    return Starting_.load(std::memory_order_acquire) || Due_.Pending();
  }
  ProfilerDueTimes& DueTimes() noexcept { return Due_; }
  // Stops the loop (a running run through the owner's CancelRun) and waits for the thread.
  void Terminate();

 private:
  struct CallChannel;
  void Execute();
  void RunOnce();
  // Runs work on the GUI thread and waits for it; false when the thread was told to end
  // (the work dropped). An exception of the work passes to the caller.
  bool Synchronize(std::function<void()> work);
  bool Terminated() const;

  IProfilerThreadOwner& Owner_;
  Ref<IMainThreadDispatcher> Dispatcher_;
  ProfilerDueTimes Due_;
  // Set before a due run stops being pending, cleared once the owner's PrepareRun ran: no
  // moment between the request and the run's start looks like no run at all.
  std::atomic<bool> Starting_{false};
  std::shared_ptr<CallChannel> Channel_;
  std::thread Thread_;
};

}  // namespace zelqo
