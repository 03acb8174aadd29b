// SecretProtection: keeps the secrets of the settings file (the saved login digest and the
// proxy password) unreadable to anyone without the user's key. AES-256-GCM under a per-user
// key of 32 random bytes kept in a key file of mode 0600, created at the first Protect; a key
// file that others may write is refused.
//
//   SecretProtection secrets(folder / "Zarn.key");
//   CString stored = secrets.Protect(password);          // Base64 text
//   std::optional<CString> back = secrets.Unprotect(stored);
//
// A protected text is Base64 of "ZQP1" | 12-byte nonce | ciphertext | 16-byte tag, the value
// being UTF-8 inside. Thread rules: one thread at a time.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>

#include "framework/system/CString.h"

namespace zelqo {

class SecretProtection {
 public:
  explicit SecretProtection(std::filesystem::path keyFile) : KeyFile_(std::move(keyFile)) {}

  // A fresh nonce every time, so equal values give different texts. ESettingsError naming the
  // key file when the key cannot be made, read or written.
  CString Protect(const CString& value);
  // The value, or nullopt for text that is no protected text of this user's key (a value
  // kept in the clear, a changed byte, another key, no key file). ESettingsError naming the
  // key file when it is writable by group or others (or no plain file): such a key is never
  // used.
  std::optional<CString> Unprotect(const CString& text);

 private:
  using Key = std::array<uint8_t, 32>;
  std::optional<Key> ReadKey();
  Key CreateKey();

  std::filesystem::path KeyFile_;
  std::optional<Key> Key_;
};

}  // namespace zelqo
