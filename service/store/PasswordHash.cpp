/*
 * Derives a 32-byte key from a login digest and a salt, and checks a digest by deriving again with
 * the stored salt and round count. Both directions go through Derive, so hash function and length
 * agree. A failure inside OpenSSL throws, while a wrong digest just answers false.
 */
#include "service/store/PasswordHash.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include "framework/system/Exception.h"

namespace zelqo::service {

namespace {
constexpr size_t kSaltBytes = 16;
constexpr size_t kHashBytes = 32;

std::vector<uint8_t> Derive(std::string_view digest, const std::vector<uint8_t>& salt, int64_t iterations) {
  std::vector<uint8_t> out(kHashBytes);
  if (PKCS5_PBKDF2_HMAC(digest.data(), static_cast<int>(digest.size()), salt.data(), static_cast<int>(salt.size()),
                        static_cast<int>(iterations), EVP_sha256(), static_cast<int>(out.size()), out.data()) != 1)
    throw Exception(CString(u"Could not derive a password hash"));
  return out;
}
}  // namespace

PasswordHash HashPassword(std::string_view digest, int64_t iterations) {
  PasswordHash result;
  result.Salt.resize(kSaltBytes);
  if (RAND_bytes(result.Salt.data(), static_cast<int>(result.Salt.size())) != 1)
    throw Exception(CString(u"Could not create a random salt"));
  result.Iterations = iterations;
  result.Hash = Derive(digest, result.Salt, iterations);
  return result;
}

bool VerifyPassword(std::string_view digest, const PasswordHash& stored) {
  // A default PasswordHash has zero rounds and an empty hash and is refused here; the length test
  // also keeps the compare below within the stored bytes.
  if (stored.Iterations <= 0 || stored.Hash.size() != kHashBytes) return false;
  const std::vector<uint8_t> candidate = Derive(digest, stored.Salt, stored.Iterations);
  return CRYPTO_memcmp(candidate.data(), stored.Hash.data(), kHashBytes) == 0;
}

bool VerifyWithoutAccount(std::string_view digest) {
  // The right hash length and a positive round count pass VerifyPassword's early return, so the
  // derivation runs in full.
  static const PasswordHash nothing{std::vector<uint8_t>(kSaltBytes), std::vector<uint8_t>(kHashBytes),
                                    kPasswordHashIterations};
  VerifyPassword(digest, nothing);
  return false;
}

}  // namespace zelqo::service
