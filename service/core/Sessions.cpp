/*
 * Keeps the session table and moves events from publishers to held polls. StoreEventData appends
 * to the queues of the chosen sessions and signals Changed_; WaitForEvents wakes, looks its client
 * up again and takes the whole queue. Use both reads a session and renews its idle time, while the
 * other lookups leave that time alone. Everything shares Lock_, which is not recursive, so
 * callbacks run under it must not call back into the table.
 */
#include "service/core/Sessions.h"

#include <algorithm>
#include <sstream>

namespace zelqo::service {

namespace {
// How often a held poll checks whether its client went away.
constexpr std::chrono::milliseconds kAbandonCheck{50};
// How often idle sessions are looked for: one minute in ticks.
constexpr int64_t kSweepTicks = int64_t{60} * 10'000'000;

std::set<std::string> SplitList(const std::string& list) {
  std::set<std::string> items;
  std::stringstream in(list);
  std::string item;
  while (std::getline(in, item, ','))
    if (!item.empty()) items.insert(item);
  return items;
}
}  // namespace

void Sessions::Bind(const TROClientID& client, const Session& session, int64_t nowTicks) {
  std::lock_guard guard(Lock_);
  Entry& entry = Sessions_[client];
  entry.State = session;
  entry.LastUsedTicks = nowTicks;
}

std::optional<Session> Sessions::Use(const TROClientID& client, int64_t nowTicks) {
  std::lock_guard guard(Lock_);
  // NextSweepTicks_ starts at 0, so the first call normally sweeps, and later ones at most once
  // per kSweepTicks.
  if (nowTicks >= NextSweepTicks_) {
    ExpireIdle(nowTicks);
    NextSweepTicks_ = nowTicks + kSweepTicks;
  }
  auto it = Sessions_.find(client);
  if (it == Sessions_.end()) return std::nullopt;
  // Needed besides the sweep, since a session can pass its limit between two sweeps. Idle for
  // exactly the limit still counts as alive.
  if (nowTicks - it->second.LastUsedTicks > Limits_.IdleTicks) {
    Sessions_.erase(it);
    return std::nullopt;
  }
  // Callers read the clock before taking the lock, so an older time may arrive after a newer one;
  // max keeps the last use from moving back.
  it->second.LastUsedTicks = std::max(it->second.LastUsedTicks, nowTicks);
  return it->second.State;
}

// Expects Lock_ to be held by the caller.
void Sessions::ExpireIdle(int64_t nowTicks) {
  std::erase_if(Sessions_, [&](const auto& item) { return nowTicks - item.second.LastUsedTicks > Limits_.IdleTicks; });
}

void Sessions::Drop(const TROClientID& client) {
  {
    std::lock_guard guard(Lock_);
    Sessions_.erase(client);
  }
  Changed_.notify_all();
}

void Sessions::DropUserInSpace(int64_t userId, int64_t spaceId) {
  {
    std::lock_guard guard(Lock_);
    std::erase_if(Sessions_, [&](const auto& item) {
      return item.second.State.UserId == userId && item.second.State.SpaceId == spaceId;
    });
  }
  Changed_.notify_all();
}

bool Sessions::Update(const TROClientID& client, const std::function<void(Session&)>& change) {
  std::lock_guard guard(Lock_);
  auto it = Sessions_.find(client);
  if (it == Sessions_.end()) return false;
  // Runs under the lock, so the change is seen whole by other threads; it must be short and must
  // not call this table.
  change(it->second.State);
  return true;
}

size_t Sessions::Count() const {
  std::lock_guard guard(Lock_);
  return Sessions_.size();
}

std::vector<TROClientID> Sessions::ClientsOf(int64_t userId) const {
  std::lock_guard guard(Lock_);
  std::vector<TROClientID> result;
  for (const auto& [client, entry] : Sessions_)
    if (entry.State.UserId == userId) result.push_back(client);
  return result;
}

std::vector<std::pair<TROClientID, Session>> Sessions::SessionsOfSpace(int64_t spaceId) const {
  std::lock_guard guard(Lock_);
  std::vector<std::pair<TROClientID, Session>> result;
  for (const auto& [client, entry] : Sessions_)
    if (entry.State.SpaceId == spaceId) result.emplace_back(client, entry.State);
  return result;
}

void Sessions::StoreEventData(const TROClientID& sender, const ByteArray& eventBody, bool excludeSender,
                              bool excludeSessionList, const std::string& sessionList) {
  const std::set<std::string> listed = SplitList(sessionList);
  {
    std::lock_guard guard(Lock_);
    for (auto& [client, entry] : Sessions_) {
      if (excludeSender && client == sender) continue;
      // With excludeSessionList the listed sessions are skipped, without it only they receive. An
      // empty list therefore means everyone in the first case and nobody in the second.
      if (listed.contains(ClientIDText(client)) == excludeSessionList) continue;
      // An overflowed session takes no more events until its poll reports the loss; otherwise the
      // queue would fill again behind the gap.
      if (entry.Overflowed) continue;
      // With a cap of 10000 events the 10001st overflows; bytes may reach their cap exactly.
      if (entry.Events.size() >= Limits_.MaxQueuedEvents || entry.QueuedBytes + eventBody.size() > Limits_.MaxQueuedBytes) {
        // Nobody polls for them: the client reloads instead of getting a queue with a hole.
        entry.Events.clear();
        entry.QueuedBytes = 0;
        entry.Overflowed = true;
        continue;
      }
      entry.Events.push_back(eventBody);
      entry.QueuedBytes += eventBody.size();
    }
  }
  Changed_.notify_all();
}

Sessions::WaitEnd Sessions::WaitForEvents(const TROClientID& client, std::chrono::milliseconds hold,
                                          const std::function<bool()>& abandoned, std::vector<ByteArray>& events) {
  // A fixed deadline on the steady clock, so that repeated wake-ups don't lengthen the hold and
  // changes of the system time don't matter.
  const auto deadline = std::chrono::steady_clock::now() + hold;
  std::unique_lock lock(Lock_);
  for (;;) {
    if (Stopped_) return WaitEnd::Stopped;
    // Looked up anew each round: the wait releases the lock, and the entry may be erased
    // meanwhile.
    auto it = Sessions_.find(client);
    if (it != Sessions_.end() && it->second.Overflowed) {
      Sessions_.erase(it);
      return WaitEnd::Overflowed;
    }
    if (it != Sessions_.end() && !it->second.Events.empty()) {
      // Replaces what the caller had in events; the other ends leave it untouched.
      events.assign(std::make_move_iterator(it->second.Events.begin()),
                    std::make_move_iterator(it->second.Events.end()));
      it->second.Events.clear();
      it->second.QueuedBytes = 0;
      return WaitEnd::Events;
    }
    const auto now = std::chrono::steady_clock::now();
    if (now >= deadline) return WaitEnd::Expired;
    // Wakes at the latest after 50 ms, or sooner when less of the hold is left. Spurious wake-ups
    // only cost another round.
    Changed_.wait_for(lock, std::min<std::chrono::steady_clock::duration>(deadline - now, kAbandonCheck));
    // Asked with the lock held again and before any events are taken, so those of an abandoned
    // poll stay queued for the next one.
    if (abandoned && abandoned()) return WaitEnd::Abandoned;
  }
}

void Sessions::Stop() {
  {
    std::lock_guard guard(Lock_);
    Stopped_ = true;
  }
  Changed_.notify_all();
}

}  // namespace zelqo::service
