// The local service keeps a login digest only as a salted PBKDF2-HMAC-SHA256 hash and
// compares in constant time. The digest itself is never stored or logged.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace zelqo::service {

struct PasswordHash {
  std::vector<uint8_t> Salt;
  std::vector<uint8_t> Hash;
  int64_t Iterations = 0;
};

// 100,000 rounds: costly to guess offline, still quick enough for one login.
inline constexpr int64_t kPasswordHashIterations = 100000;

PasswordHash HashPassword(std::string_view digest, int64_t iterations = kPasswordHashIterations);
bool VerifyPassword(std::string_view digest, const PasswordHash& stored);
// Spends the time of a check and answers false: for an address without an account, so that
// the time of an answer does not tell which addresses have one.
bool VerifyWithoutAccount(std::string_view digest);

}  // namespace zelqo::service
