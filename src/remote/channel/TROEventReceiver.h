// TROEventReceiver: receives the events the service pushes. A background thread long-polls
// through the channel's ClientWait (a poll the service holds for up to 25 s, answered with
// 0..n events); each event goes to the GUI thread, in arrival order, through the dispatcher,
// and there to the invoker of its sink, which calls the handler object registered under the
// sink's name.
//
//   TROEventReceiver receiver;
//   receiver.ServiceName = "ZelqoService";
//   receiver.Message = &message;  receiver.Channel = &channel;  receiver.Dispatcher = gui;
//   receiver.RegisterEventHandlers("ServerUpdateSink", sink);
//   receiver.set_Active(true);
//
// Holds: between BeginHold and EndHold (counted) events are queued, not delivered, so no
// event merges into a half-done save, service call or merge; EndHold of the last hold lets
// the queue drain at the GUI thread's next turn. The poll thread never waits for delivery.
//
// A poll the service answers with its exception (it knows no session of this client: it was
// restarted) goes to OnPollRefused where the events run, after the events queued before it,
// before a due OnServiceBack and never during a hold; the receiver polls again after its
// back-off.
//
// After failures the receiver backs off from 1 s up to 30 s. When the service answers a poll
// again after polls it did not answer (down, paused, out of reach), OnServiceBack runs where
// the events run, after the events queued before it and never during a hold. set_Active(false) aborts a held
// poll and joins the thread before it returns. A handler's exception goes to OnException and
// the receiving goes on.
//
// Thread rules: everything but the poll thread runs on the GUI thread: the settings, the
// registrations, the holds, set_Active and the delivery. Message and Channel are not counted
// and must outlive the receiver's activity.
#pragma once

#include <array>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "framework/system/Ref.h"
#include "remote/channel/HttpClient.h"
#include "remote/channel/MainThreadDispatcher.h"

namespace zelqo {

class TROBinMessage;
class TROHttpChannel;

class TROEventReceiver {
 public:
  TROEventReceiver();
  ~TROEventReceiver();
  TROEventReceiver(const TROEventReceiver&) = delete;
  TROEventReceiver& operator=(const TROEventReceiver&) = delete;

  std::string ServiceName;
  TROBinMessage* Message = nullptr;
  TROHttpChannel* Channel = nullptr;
  // Registration with the service is not offered; the handlers are the client's own.
  bool ServersideRegisterEvents = false;
  // True: events run on the GUI thread through Dispatcher; false: on the poll thread.
  bool SynchronizeInvoke = true;
  Ref<IMainThreadDispatcher> Dispatcher;
  std::function<void(TROEventReceiver& receiver, const std::exception& error)> OnException;
  std::function<void()> OnServiceBack;
  std::function<void(const std::exception& refusal)> OnPollRefused;

  bool get_Active() const noexcept { return Thread_.joinable(); }
  void set_Active(bool value);

  // One handler object per sink name; a new registration replaces the old one.
  void RegisterEventHandlers(const std::string& sinkName, const Ref<IInterface>& handler);
  void UnregisterEventHandlers(const std::string& sinkName);
  // The handler registered under the sink's name, or none.
  Ref<IInterface> RegisteredEventHandler(const std::string& sinkName) const;

  void BeginHold();
  void EndHold();
  bool Holding() const;

  // A call got no answer from the service (down, paused): the next poll it answers tells
  // OnServiceBack, also when no poll went unanswered meanwhile. Any thread.
  void NoteUnansweredCall() { Unanswered_ = true; }

 private:
  struct Core;
  // What the poll thread works with, copied when the receiver starts.
  struct PollSettings {
    std::string Url, ServiceName;
    std::array<uint8_t, 16> ClientID;
    THttpLimits Limits;
    Ref<IMainThreadDispatcher> Dispatcher;
    bool SynchronizeInvoke;
  };

  void Run(PollSettings settings);
  // True when the poll got its events (or was aborted); answered tells whether the service
  // answered at all, refusal holds the service's exception when it refused the poll.
  bool PollOnce(const PollSettings& settings, bool& answered, std::exception_ptr& refusal);
  // The service answers again, or refused the poll: OnServiceBack, OnPollRefused are due at
  // the next delivery, both told by one post.
  void Report(const PollSettings& settings, bool serviceBack, std::exception_ptr refusal);
  void WaitBeforeRetry(int failures);

  std::shared_ptr<Core> Core_;
  std::thread Thread_;
  std::atomic<bool> Stop_{false};
  // A poll or a call went unanswered since the service last answered a poll.
  std::atomic<bool> Unanswered_{false};
  std::mutex StopLock_;
  std::condition_variable StopWake_;
};

}  // namespace zelqo
