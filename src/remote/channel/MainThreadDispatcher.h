// IMainThreadDispatcher: the seam through which background threads hand work to the GUI
// thread. The application fills it with Qt; tests and the unattended run use
// TManualDispatcher, which runs what was posted when its owner calls ProcessPending.
//
//   TManualDispatcher dispatcher;
//   dispatcher.Post([] { ... });      // any thread
//   dispatcher.ProcessPending();      // the owning thread runs the work, in posting order
//   dispatcher.RunAside([] { ... });  // long work elsewhere; returns when it has ended
//
// Thread rules: Post may be called from any thread; the work runs on the thread that
// processes it, in the order it was posted.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

#include "framework/system/BaseInterface.h"

namespace zelqo {

class IMainThreadDispatcher : public virtual IInterface {
 public:
  static constexpr GUID IID = Guid("{5B0E2C61-43A8-4F0D-9C1E-7A2D6B3F8E14}");
  virtual void Post(std::function<void()> work) = 0;
  // Runs work and returns when it has ended. The application runs it on a thread of its own
  // and handles the GUI thread's events meanwhile (no user input), so that the windows
  // repaint while the GUI thread waits; an exception of work passes to the caller.
  virtual void RunAside(const std::function<void()>& work) = 0;
};

class TManualDispatcher : public Implements<TBaseInterfacedObject, IMainThreadDispatcher> {
 public:
  void Post(std::function<void()> work) override;
  // Runs work here, at once.
  void RunAside(const std::function<void()>& work) override { work(); }
  // Runs every piece of work posted so far, and what that work posts in turn; returns how
  // many ran. An exception of a piece of work passes to the caller after that piece is gone.
  size_t ProcessPending();
  // Waits until work is pending, then runs it as ProcessPending does.
  size_t WaitAndProcess();
  // Waits at most timeout for work and runs the first piece only, so that the caller can look
  // at what it did before the next; false when none came.
  bool WaitAndProcessOneFor(std::chrono::milliseconds timeout);
  size_t PendingCount() const;

 private:
  mutable std::mutex Lock_;
  std::condition_variable Posted_;
  std::deque<std::function<void()>> Pending_;
};

}  // namespace zelqo
