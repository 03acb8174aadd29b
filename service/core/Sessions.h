// The local service's sessions, kept in memory and keyed by the envelope's client id, with
// each session's queue of events waiting for its next poll. Also the event repository that
// the contract's event writer publishes into.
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

struct Session {
  int64_t UserId = 0;
  int64_t SpaceId = 0;
  std::set<int64_t> OpenProjects;
};

class Sessions final : public IROEventRepository {
 public:
  void Bind(const TROClientID& client, const Session& session);
  void Drop(const TROClientID& client);
  // Ends every session of the user that works in the space, with its queued events.
  void DropUserInSpace(int64_t userId, int64_t spaceId);
  std::optional<Session> Find(const TROClientID& client) const;
  // Changes a session in place; false when there is none.
  bool Update(const TROClientID& client, const std::function<void(Session&)>& change);
  size_t Count() const;
  std::vector<TROClientID> ClientsOf(int64_t userId) const;
  // Every session of the space with its state.
  std::vector<std::pair<TROClientID, Session>> SessionsOfSpace(int64_t spaceId) const;

  void StoreEventData(const TROClientID& sender, const ByteArray& eventBody, bool excludeSender,
                      bool excludeSessionList, const std::string& sessionList) override;

  enum class WaitEnd { Events, Expired, Stopped, Abandoned };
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
  };
  mutable std::mutex Lock_;
  std::condition_variable Changed_;
  std::map<TROClientID, Entry> Sessions_;
  bool Stopped_ = false;
};

}  // namespace zelqo::service
