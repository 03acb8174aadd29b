/*
 * Keeps a failure count and the end of the block for each lower-cased address in one map under one
 * lock. Failed raises both, Allows only reads them and Succeeded erases the entry.
 */
#include "service/core/LoginThrottle.h"

#include <algorithm>
#include <cctype>

namespace zelqo::service {

namespace {

constexpr int64_t kTicksPerSecond = 10'000'000;
constexpr int64_t kLongestWindow = 15 * 60 * kTicksPerSecond;

// Addresses compare without regard to case, as the accounts do.
std::string KeyOf(const std::string& address) {
  std::string key = address;
  std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
  return key;
}

// Needs at least kFreeFailures, since a negative shift is undefined. Seven failures give 1 s << 2
// = 4 s, fourteen give 512 s and fifteen the cap of 900 s. Testing for 10 first also keeps large
// counts from overflowing the shift.
int64_t WindowAfter(int failures) {
  const int doublings = failures - LoginThrottle::kFreeFailures;
  // 2^10 s already exceeds the longest window.
  return doublings >= 10 ? kLongestWindow : std::min(kLongestWindow, kTicksPerSecond << doublings);
}

}  // namespace

bool LoginThrottle::Allows(const std::string& address, int64_t nowTicks) const {
  std::lock_guard guard(Lock_);
  auto it = Entries_.find(KeyOf(address));
  return it == Entries_.end() || it->second.Failures < kFreeFailures || nowTicks >= it->second.BlockedUntil;
}

void LoginThrottle::Failed(const std::string& address, int64_t nowTicks) {
  std::lock_guard guard(Lock_);
  const std::string key = KeyOf(address);
  // Room is made before the insert and for new addresses only, so the map stays within kTracked.
  if (!Entries_.contains(key) && Entries_.size() >= kTracked) MakeRoom();
  Entry& entry = Entries_[key];
  ++entry.Failures;
  if (entry.Failures >= kFreeFailures) entry.BlockedUntil = nowTicks + WindowAfter(entry.Failures);
}

void LoginThrottle::Succeeded(const std::string& address) {
  std::lock_guard guard(Lock_);
  Entries_.erase(KeyOf(address));
}

void LoginThrottle::MakeRoom() {
  auto first = std::min_element(Entries_.begin(), Entries_.end(), [](const auto& a, const auto& b) {
    return a.second.BlockedUntil < b.second.BlockedUntil;
  });
  if (first != Entries_.end()) Entries_.erase(first);
}

}  // namespace zelqo::service
