// The local service's sessions, kept in memory and keyed by the envelope's client id, with
// each session's queue of events waiting for its next poll. Also the event repository that
// the contract's event writer publishes into.
//
// Bounded: a session unused for the idle time ends (a client that vanished leaves nothing
// behind; its next call answers "Not logged in"), and a queue that outgrows its cap is
// dropped whole: the session's next poll ends it with word to reload, so no event is lost
// without the client knowing. Time is the framework's clock in ticks.
//
// Thread rules: every operation takes the table's lock; a held poll waits on the table's
// condition, which Stop and every new event wake.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "remote/contract/remoting/TROEventWriter.h"

namespace zelqo::service {

struct SessionLimits {
  // 12 hours.
  int64_t IdleTicks = int64_t{12} * 3600 * 10'000'000;
  size_t MaxQueuedEvents = 10000;
  size_t MaxQueuedBytes = size_t{64} << 20;
};

struct Session {
  int64_t UserId = 0;
  int64_t SpaceId = 0;
  std::set<int64_t> OpenProjects;
};

class Sessions final : public IROEventRepository {
 public:
  explicit Sessions(SessionLimits limits = {}) : Limits_(limits) {}

  void Bind(const TROClientID& client, const Session& session, int64_t nowTicks);
  void Drop(const TROClientID& client);
  // Ends every session of the user that works in the space, with its queued events.
  void DropUserInSpace(int64_t userId, int64_t spaceId);
  // The session, marked used at nowTicks; none when there is none or when it was idle too
  // long (it ends then). Also ends, at most once a minute, every other idle session.
  std::optional<Session> Use(const TROClientID& client, int64_t nowTicks);
  // Changes a session in place; false when there is none.
  bool Update(const TROClientID& client, const std::function<void(Session&)>& change);
  size_t Count() const;
  std::vector<TROClientID> ClientsOf(int64_t userId) const;
  // Every session of the space with its state.
  std::vector<std::pair<TROClientID, Session>> SessionsOfSpace(int64_t spaceId) const;

  void StoreEventData(const TROClientID& sender, const ByteArray& eventBody, bool excludeSender,
                      bool excludeSessionList, const std::string& sessionList) override;

  // Overflowed: the queue outgrew its cap and the session has ended.
  enum class WaitEnd { Events, Expired, Stopped, Abandoned, Overflowed };
  // Waits until the session has events, the hold ends, the service stops or abandoned()
  // answers true (checked every slice); takes the events when there are some.
  WaitEnd WaitForEvents(const TROClientID& client, std::chrono::milliseconds hold,
                        const std::function<bool()>& abandoned, std::vector<ByteArray>& events);
  // Wakes every held poll for good.
  void Stop();

 private:
  struct Entry {
    Session State;
    std::deque<ByteArray> Events;
    size_t QueuedBytes = 0;
    bool Overflowed = false;
    int64_t LastUsedTicks = 0;
  };
  void ExpireIdle(int64_t nowTicks);

  SessionLimits Limits_;
  int64_t NextSweepTicks_ = 0;
  mutable std::mutex Lock_;
  std::condition_variable Changed_;
  std::map<TROClientID, Entry> Sessions_;
  bool Stopped_ = false;
};

}  // namespace zelqo::service
