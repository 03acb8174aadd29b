// Slows the guessing of passwords: after the fifth failed login for one address, every
// attempt within a back-off window is refused without its password being checked; the
// window doubles with each further failure (1 s after the fifth, 2 s after the sixth, …,
// at most 15 minutes). A successful login forgets the address. The caller answers a
// throttled login exactly as a wrong password.
//
//   if (!throttle.Allows(email, now)) return nullptr;
//   ... checked: ok ? throttle.Succeeded(email) : throttle.Failed(email, now);
//
// The time is the framework's clock in ticks (tests fix it). At most kTracked addresses are
// remembered; when full, the one whose window ends first (addresses below five failures
// before all others) makes room.
//
// Thread rules: any thread; one lock.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

namespace zelqo::service {

class LoginThrottle {
 public:
  static constexpr int kFreeFailures = 5;
  static constexpr size_t kTracked = 10000;

  bool Allows(const std::string& address, int64_t nowTicks) const;
  void Failed(const std::string& address, int64_t nowTicks);
  void Succeeded(const std::string& address);

 private:
  struct Entry {
    int Failures = 0;
    int64_t BlockedUntil = 0;
  };
  // Drops the address whose window ended first, when the table is full.
  void MakeRoom();

  mutable std::mutex Lock_;
  std::map<std::string, Entry> Entries_;
};

}  // namespace zelqo::service
