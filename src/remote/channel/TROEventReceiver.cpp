/*
 * Polls the service on a thread of its own and hands the events it answers to handlers registered
 * by sink name. Run repeats PollOnce, which queues the event bodies in Core; Drain takes them out
 * one by one and Deliver decodes them and calls the handler. With SynchronizeInvoke the draining
 * is posted to the dispatcher, otherwise it runs on the poll thread. Holds keep events queued
 * until the last EndHold. Refusals and the service's return take the same path, behind the waiting
 * events. Message and Channel must be set before activation.
 */
#include "remote/channel/TROEventReceiver.h"

#include <algorithm>
#include <deque>
#include <utility>

#include "remote/channel/TROHttpChannel.h"
#include "remote/contract/ContractRegistration.h"
#include "remote/contract/remoting/EROException.h"
#include "remote/contract/remoting/TROBinMessage.h"
#include "remote/contract/remoting/TROEventInvoker.h"
#include "remote/contract/remoting/TROTypeRegistry.h"

namespace zelqo {

namespace {
constexpr std::chrono::seconds kFirstBackoff{1};
constexpr std::chrono::seconds kLongestBackoff{30};
// A poll may be held by the service for its whole hold; the request time-out comes on top.
constexpr int64_t kPollHoldAllowanceMs = 30000;
}  // namespace

// What posted work and the poll thread share with the receiver; lives as long as either
// needs it. Owner is cleared when the receiver goes, so late work delivers nothing.
struct TROEventReceiver::Core {
  // Guards the fields below but is not held while a handler runs, so a handler may itself
  // register, unregister or begin a hold without deadlock.
  std::mutex Lock;
  std::deque<ByteArray> Queue;
  std::map<std::string, Ref<IInterface>, std::less<>> Handlers;
  int Holds = 0;
  // True while one Drain loop is at work. Another Drain then returns at once, and the running loop
  // picks up what was queued meanwhile.
  bool Delivering = false;
  // OnPollRefused and OnServiceBack are due, in this order, once the queue before them is
  // delivered.
  bool ServiceBackDue = false;
  std::exception_ptr RefusalDue;
  TROEventReceiver* Owner = nullptr;

  // Delivers queued events in order while no hold is active, then a due OnPollRefused and
  // OnServiceBack. A handler that processes messages cannot start a second delivery inside the first.
  void Drain() {
    {
      std::lock_guard guard(Lock);
      if (Owner == nullptr || Holds > 0 || Delivering) return;
      Delivering = true;
    }
    for (;;) {
      ByteArray body;
      bool serviceBack = false;
      std::exception_ptr refusal;
      {
        std::lock_guard guard(Lock);
        // Checked again before each item: a handler that begins a hold stops the delivery right
        // after itself, and the rest stays queued.
        if (Owner == nullptr || Holds > 0) {
          Delivering = false;
          return;
        }
        if (Queue.empty()) {
          // A refusal first: what runs when the service is back may need what it mends.
          refusal = std::exchange(RefusalDue, nullptr);
          // One notice per pass: after a refusal the service-back notice stays due, and events
          // that arrived in between go ahead of it.
          if (!refusal) serviceBack = std::exchange(ServiceBackDue, false);
          if (!serviceBack && !refusal) {
            // Cleared under the same lock that saw the queue empty. A body added later finds no
            // delivery running, so its own Drain delivers it.
            Delivering = false;
            return;
          }
        } else {
          body = std::move(Queue.front());
          Queue.pop_front();
        }
      }
      if (refusal)
        TellPollRefused(refusal);
      else if (serviceBack)
        TellServiceBack();
      else
        Deliver(body);
    }
  }

  void TellPollRefused(const std::exception_ptr& refusal) {
    TROEventReceiver* owner = Owner;
    if (!owner->OnPollRefused) return;
    try {
      // Rethrowing is the way to get at the stored exception. PollOnce stores only what it caught
      // as std::exception, so the catch below fits.
      std::rethrow_exception(refusal);
    } catch (const std::exception& error) {
      Tell(owner, [&] { owner->OnPollRefused(error); });
    }
  }

  void TellServiceBack() {
    TROEventReceiver* owner = Owner;
    if (owner->OnServiceBack) Tell(owner, owner->OnServiceBack);
  }

  // A handler's exception goes to OnException; the receiving goes on.
  template <class Handler>
  static void Tell(TROEventReceiver* owner, const Handler& handler) {
    try {
      handler();
    } catch (const std::exception& e) {
      if (owner->OnException) owner->OnException(*owner, e);
    }
  }

  void Deliver(const ByteArray& body) {
    TROEventReceiver* owner = Owner;
    try {
      TROBinMessage event;
      event.ReadFromBody(TROMessageKind::Event, body);
      Ref<IInterface> handler;
      {
        std::lock_guard guard(Lock);
        auto it = Handlers.find(event.InterfaceName());
        if (it == Handlers.end()) return;  // nobody listens to this sink
        // This reference keeps the handler alive through the call even if it is unregistered
        // meanwhile.
        handler = it->second;
      }
      TROTypeRegistry::ObjectFactory create = TROTypeRegistry::Instance().FindEventInvoker(event.InterfaceName());
      if (create == nullptr) throw EROException(CString("No invoker is registered for " + event.InterfaceName()));
      Ref<IInterface> created = create();
      auto* invoker = dynamic_cast<TROEventInvoker*>(created.get());
      if (invoker == nullptr) throw EROException(CString("The invoker of " + event.InterfaceName() + " is none"));
      invoker->Invoke(owner, event, handler.get());
    } catch (const std::exception& e) {
      if (owner->OnException) owner->OnException(*owner, e);
    }
  }
};

TROEventReceiver::TROEventReceiver() : Core_(std::make_shared<Core>()) { Core_->Owner = this; }

TROEventReceiver::~TROEventReceiver() {
  // Joins the poll thread before Core's lock is taken; the other way round, a last Drain on that
  // thread would wait for the lock forever.
  set_Active(false);
  std::lock_guard guard(Core_->Lock);
  Core_->Owner = nullptr;
}

void TROEventReceiver::set_Active(bool value) {
  if (value == get_Active()) return;
  if (!value) {
    {
      // Set under the lock that WaitBeforeRetry waits with; otherwise the wake-up could fall
      // between its check of Stop_ and its sleep, and the stop would sit out the whole delay.
      std::lock_guard guard(StopLock_);
      Stop_ = true;
    }
    StopWake_.notify_all();
    Thread_.join();
    return;
  }
  if (Message == nullptr || Channel == nullptr) throw EROException(CString(u"The event receiver has no message or no channel"));
  if (SynchronizeInvoke && !Dispatcher) throw EROException(CString(u"The event receiver has no dispatcher"));
  Stop_ = false;
  // The thread gets its settings once, so a new TargetUrl or time-out counts from the next
  // activation. With a RequestTimeout of 10000 ms a poll may take 40000 ms. Channel itself is
  // still used by each poll and must stay valid while active.
  PollSettings settings{Channel->TargetUrl,
                        ServiceName,
                        Message->ClientID(),
                        {Channel->ConnectTimeout, Channel->RequestTimeout + kPollHoldAllowanceMs, Channel->MaxAnswerSize},
                        Dispatcher,
                        SynchronizeInvoke};
  Thread_ = std::thread(&TROEventReceiver::Run, this, std::move(settings));
}

void TROEventReceiver::RegisterEventHandlers(const std::string& sinkName, const Ref<IInterface>& handler) {
  std::lock_guard guard(Core_->Lock);
  Core_->Handlers[sinkName] = handler;
}

void TROEventReceiver::UnregisterEventHandlers(const std::string& sinkName) {
  // Declared outside the locked block, so a last reference is released after unlocking and the
  // handler's destructor may call back into the receiver.
  Ref<IInterface> released;
  {
    std::lock_guard guard(Core_->Lock);
    auto it = Core_->Handlers.find(sinkName);
    if (it == Core_->Handlers.end()) return;
    released = std::move(it->second);
    Core_->Handlers.erase(it);
  }
}

Ref<IInterface> TROEventReceiver::RegisteredEventHandler(const std::string& sinkName) const {
  std::lock_guard guard(Core_->Lock);
  auto it = Core_->Handlers.find(sinkName);
  return it == Core_->Handlers.end() ? nullptr : it->second;
}

void TROEventReceiver::BeginHold() {
  std::lock_guard guard(Core_->Lock);
  ++Core_->Holds;
}

void TROEventReceiver::EndHold() {
  {
    std::lock_guard guard(Core_->Lock);
    if (Core_->Holds == 0) throw EROException(CString(u"EndHold without BeginHold"));
    // Holds nest: with two open, the first EndHold only counts down to one. The last one drains
    // only if something waits.
    if (--Core_->Holds > 0 || (Core_->Queue.empty() && !Core_->ServiceBackDue && !Core_->RefusalDue)) return;
  }
  // The queue drains at the GUI thread's next turn, not inside the caller's code.
  if (Dispatcher)
    Dispatcher->Post([core = Core_] { core->Drain(); });
  else
    Core_->Drain();
}

bool TROEventReceiver::Holding() const {
  std::lock_guard guard(Core_->Lock);
  return Core_->Holds > 0;
}

void TROEventReceiver::Run(PollSettings settings) {
  int failures = 0;
  while (!Stop_) {
    bool answered = false;
    std::exception_ptr refusal;
    const bool polled = PollOnce(settings, answered, refusal);
    // Unanswered_ is cleared only when a poll was answered, so the return is reported once per
    // outage. An answer with status 500 counts as a return too, although the poll failed and the
    // loop still waits.
    const bool back = answered && Unanswered_.exchange(false);
    if (back || refusal) Report(settings, back, std::move(refusal));
    // A poll cut short by stopping says nothing about the service and must not count as an outage.
    if (!answered && !Stop_) Unanswered_ = true;
    if (polled) {
      failures = 0;
    } else if (!Stop_) {
      WaitBeforeRetry(++failures);
    }
  }
}

// True means the loop may go on without a delay, false that it must back off first. An aborted
// poll gives true, as the loop ends on Stop_ anyway.
bool TROEventReceiver::PollOnce(const PollSettings& settings, bool& answered, std::exception_ptr& refusal) {
  TROBinMessage poll;
  poll.Initialize(TROMessageKind::Poll, settings.ClientID, contract::LibraryName, settings.ServiceName, "");
  const THttpResult result = Channel->ClientWait.Post(settings.Url, poll.ToBytes(), settings.Limits, &Stop_);
  answered = result.Answered;
  if (result.Aborted) return true;
  if (!result.Answered || result.Status != 200) return false;
  std::vector<ByteArray> events;
  try {
    TROBinMessage answer;
    answer.ReadFromBytes(result.Body);
    if (answer.Kind() == TROMessageKind::Exception) {
      try {
        answer.RaiseException();
      } catch (const std::exception&) {
        refusal = std::current_exception();
      }
      return false;
    }
    if (answer.Kind() != TROMessageKind::PollAnswer) return false;
    events = answer.ReadPollAnswer();
    // Checked before anything is queued, so a malformed answer delivers none of its events.
    answer.CheckEnd();
  } catch (const EROException&) {
    return false;
  }
  if (events.empty()) return true;
  {
    std::lock_guard guard(Core_->Lock);
    for (ByteArray& body : events) Core_->Queue.push_back(std::move(body));
  }
  if (settings.SynchronizeInvoke)
    settings.Dispatcher->Post([core = Core_] { core->Drain(); });
  else
    Core_->Drain();
  return true;
}

void TROEventReceiver::Report(const PollSettings& settings, bool serviceBack, std::exception_ptr refusal) {
  {
    std::lock_guard guard(Core_->Lock);
    Core_->ServiceBackDue = Core_->ServiceBackDue || serviceBack;
    // A newer refusal replaces one not yet delivered, while a service-back notice already due
    // stays due.
    if (refusal) Core_->RefusalDue = std::move(refusal);
  }
  if (settings.SynchronizeInvoke)
    settings.Dispatcher->Post([core = Core_] { core->Drain(); });
  else
    Core_->Drain();
}

void TROEventReceiver::WaitBeforeRetry(int failures) {
  // The delay doubles from 1 s: 1, 2, 4, 8, 16, then 32 cut to 30. Capping the exponent at 5 keeps
  // the shift in range however long the outage lasts.
  const auto delay = std::min<std::chrono::seconds>(kLongestBackoff, kFirstBackoff * (1 << std::min(failures - 1, 5)));
  std::unique_lock lock(StopLock_);
  StopWake_.wait_for(lock, delay, [this] { return Stop_.load(); });
}

}  // namespace zelqo
