// The check that a downloaded program comes from the maker: its detached Ed25519 signature
// (the 64 raw bytes that `openssl pkeyutl -sign -rawin` writes) must verify over the file's
// bytes against the public key built into the program (PEM text, UpdatePlaces).
//
//   if (!VerifyUpdateSignature(update, update + ".sig", places.PublicKeyPem)) remove(update);
//
// Fails closed: no key, a key that is not Ed25519, a missing or short signature file, an
// unreadable file or a wrong signature all answer false. Thread rules: any thread.
#pragma once

#include <filesystem>
#include <string>

namespace zelqo {

bool VerifyUpdateSignature(const std::filesystem::path& file, const std::filesystem::path& signature,
                           const std::string& publicKeyPem);

}  // namespace zelqo
