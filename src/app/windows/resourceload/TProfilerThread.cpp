#include "app/windows/resourceload/TProfilerThread.h"

#include <chrono>
#include <exception>
#include <utility>

#include "framework/system/SystemClock.h"

namespace zelqo {

namespace {

uint64_t Now() { return SystemClock::Current().TickCount64(); }

CString MessageOf(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return CString(std::string_view(e.what()));
  } catch (...) {
    return CString(u"Unknown error");
  }
}

}  // namespace

// Shared with the work posted to the GUI thread, which may run after the thread object went.
struct TProfilerThread::CallChannel {
  std::mutex Mutex;
  std::condition_variable Changed;
  bool Terminated = false;
  // The call waiting for the GUI thread, and its outcome.
  std::function<void()> Work;
  bool Done = false;
  bool Dropped = false;
  std::exception_ptr Error;

  // GUI thread.
  void Serve() {
    std::function<void()> work;
    {
      std::lock_guard lock(Mutex);
      if (!Work) return;
      work = std::move(Work);
      Work = nullptr;
    }
    std::exception_ptr error;
    try {
      work();
    } catch (...) {
      error = std::current_exception();
    }
    std::lock_guard lock(Mutex);
    Error = error;
    Done = true;
    Changed.notify_all();
  }
};

TProfilerThread::TProfilerThread(IProfilerThreadOwner& owner, Ref<IMainThreadDispatcher> dispatcher)
    : Owner_(owner), Dispatcher_(std::move(dispatcher)), Due_(Now()), Channel_(std::make_shared<CallChannel>()) {
  Thread_ = std::thread([this] { Execute(); });
}

TProfilerThread::~TProfilerThread() { Terminate(); }

void TProfilerThread::Refresh(bool refreshNow) { Due_.Request(Now(), refreshNow); }

bool TProfilerThread::Terminated() const {
  std::lock_guard lock(Channel_->Mutex);
  return Channel_->Terminated;
}

void TProfilerThread::Terminate() {
  {
    std::lock_guard lock(Channel_->Mutex);
    Channel_->Terminated = true;
    if (Channel_->Work) {
      // Not started: the GUI thread is here, so it is not running it either.
      Channel_->Work = nullptr;
      Channel_->Dropped = true;
    }
    Channel_->Changed.notify_all();
  }
  if (!Thread_.joinable()) return;
  Owner_.CancelRun();
  Thread_.join();
}

bool TProfilerThread::Synchronize(std::function<void()> work) {
  std::unique_lock lock(Channel_->Mutex);
  if (Channel_->Terminated) return false;
  Channel_->Work = std::move(work);
  Channel_->Done = Channel_->Dropped = false;
  Channel_->Error = nullptr;
  Dispatcher_->Post([channel = Channel_] { channel->Serve(); });
  Channel_->Changed.wait(lock, [this] { return Channel_->Done || Channel_->Dropped; });
  if (Channel_->Dropped) return false;
  if (Channel_->Error) std::rethrow_exception(std::exchange(Channel_->Error, nullptr));
  return true;
}

void TProfilerThread::Execute() {
  while (!Terminated()) {
    if (Due_.Pending()) {
      Starting_.store(true, std::memory_order_release);
      if (Due_.TakeDue(Now())) {
        RunOnce();
        Due_.RunEnded(Now());
      }
      Starting_.store(false, std::memory_order_release);
    }
    std::unique_lock lock(Channel_->Mutex);
    Channel_->Changed.wait_for(lock, std::chrono::milliseconds(PollMilliseconds),
                               [this] { return Channel_->Terminated; });
  }
}

void TProfilerThread::RunOnce() {
  std::exception_ptr error;
  try {
    const bool prepared = Synchronize([this] {
      try {
        Owner_.PrepareRun();
      } catch (...) {
        Starting_.store(false, std::memory_order_release);
        throw;
      }
      // The owner marks its run as active in PrepareRun.
      Starting_.store(false, std::memory_order_release);
    });
    if (!prepared) return;
    Owner_.RunProfiler();
    if (!Synchronize([this] {
          ProfilerRequestsIgnored ignored(Due_);
          Owner_.NotifyProjectList();
        }))
      return;
    Synchronize([this] { Owner_.RefreshInterfaceFromThread(); });
    return;
  } catch (...) {
    error = std::current_exception();
  }
  // A run stopped by Terminate is no error to show.
  if (Terminated()) return;
  const CString message = MessageOf(error);
  try {
    Synchronize([this, message] { Owner_.ShowRunError(message); });
  } catch (...) {
    // Showing failed as well: the next request runs again all the same.
  }
}

}  // namespace zelqo
