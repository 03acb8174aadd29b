/*
 * Encrypts setting texts with AES-256-GCM under a key kept in a file, and opens them again.
 * Protect seals a value into one Base64 text made of Magic, nonce, ciphertext and tag; Unprotect
 * checks that layout and takes it apart. Both get the key through ReadKey, which caches it in
 * Key_, but only Protect goes on to CreateKey when there is none. Unprotect answers nullopt for a
 * text it cannot open, while a key file that ReadKey refuses raises ESettingsError from either.
 */
#include "remote/settings/SecretProtection.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "remote/settings/SettingsError.h"
#include "remote/settings/SettingsLocation.h"

namespace zelqo {

namespace {

constexpr char Magic[4] = {'Z', 'Q', 'P', '1'};
constexpr size_t NonceSize = 12;
constexpr size_t TagSize = 16;
constexpr size_t HeaderSize = sizeof(Magic) + NonceSize;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

CipherContext NewContext() { return CipherContext(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free); }

// Appends the reason found in errno, so callers set errno to 0 before a check that can fail
// without setting it; a stale value would otherwise be reported as the cause.
[[noreturn]] void KeyFileError(const std::filesystem::path& file, const char* what) {
  std::string message = std::string("The settings key file ") + file.string() + " " + what;
  if (errno != 0) message += std::string(": ") + std::strerror(errno);
  throw ESettingsError(CString(message));
}

std::string Base64Encode(const std::vector<uint8_t>& bytes) {
  // Four characters for each started group of three bytes: 37 bytes give 4 * (39 / 3) = 52.
  // EVP_EncodeBlock also writes a closing NUL, which lands on the string's own terminator.
  std::string text(4 * ((bytes.size() + 2) / 3), '\0');
  const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(),
                                      static_cast<int>(bytes.size()));
  text.resize(static_cast<size_t>(written));
  return text;
}

std::optional<std::vector<uint8_t>> Base64Decode(const std::string& text) {
  if (text.empty() || text.size() % 4 != 0) return std::nullopt;
  std::vector<uint8_t> bytes(text.size() / 4 * 3);
  const int decoded = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                      static_cast<int>(text.size()));
  if (decoded < 0) return std::nullopt;
  // EVP_DecodeBlock counts the padding as zero bytes.
  size_t padding = 0;
  // For "QQ==" the decoder reports 3 bytes; the two "=" leave 1.
  for (size_t i = text.size(); i > 0 && text[i - 1] == '='; --i) ++padding;
  bytes.resize(static_cast<size_t>(decoded) - padding);
  return bytes;
}

}  // namespace

// A file that cannot be opened and one of the wrong length both give nullopt, and neither outcome
// is cached, so the next call tries again.
std::optional<SecretProtection::Key> SecretProtection::ReadKey() {
  if (Key_) return Key_;
  const int fd = ::open(KeyFile_.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  // Whoever else could write the key could choose it, and so read every secret later
  // protected with it.
  struct stat info {};
  errno = 0;
  // The check uses the open descriptor, not the path, so the file examined is the file read.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || (info.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
    ::close(fd);
    KeyFileError(KeyFile_, "is writable by others than its owner (or no plain file) and is not used");
  }
  Key key{};
  const ssize_t read = ::read(fd, key.data(), key.size());
  uint8_t extra = 0;
  // One more byte is tried because a longer file would otherwise pass as a key cut to its first
  // bytes.
  const bool longer = ::read(fd, &extra, 1) > 0;
  ::close(fd);
  if (read != static_cast<ssize_t>(key.size()) || longer) return std::nullopt;
  Key_ = key;
  return Key_;
}

SecretProtection::Key SecretProtection::CreateKey() {
  errno = 0;
  // An existing file is never overwritten: a new key would make everything sealed with the old one
  // unreadable.
  if (std::filesystem::exists(KeyFile_)) KeyFileError(KeyFile_, "is not a key of 32 bytes");
  Key key{};
  if (RAND_bytes(key.data(), static_cast<int>(key.size())) != 1) KeyFileError(KeyFile_, "cannot get random bytes");
  EnsurePrivateFolder(KeyFile_.parent_path());
  // O_EXCL makes the call fail if the file has appeared since the check above.
  const int fd = ::open(KeyFile_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) KeyFileError(KeyFile_, "cannot be created");
  const bool written = ::write(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size()) && ::fsync(fd) == 0;
  ::close(fd);
  // A partial file is removed, since its wrong length would make each later CreateKey raise.
  if (!written) {
    ::unlink(KeyFile_.c_str());
    KeyFileError(KeyFile_, "cannot be written");
  }
  Key_ = key;
  return key;
}

CString SecretProtection::Protect(const CString& value) {
  // When ReadKey succeeds it has filled Key_, so the dereference is valid on that branch.
  const Key key = ReadKey() ? *Key_ : CreateKey();
  const std::string plain = value.IsNull() ? std::string() : value.ToUtf8();
  // A value of 5 bytes takes 4 + 12 + 5 + 16 = 37 bytes.
  std::vector<uint8_t> out(HeaderSize + plain.size() + TagSize);
  std::memcpy(out.data(), Magic, sizeof(Magic));
  uint8_t* nonce = out.data() + sizeof(Magic);
  uint8_t* cipher = out.data() + HeaderSize;
  uint8_t* tag = cipher + plain.size();
  errno = 0;
  // GCM must not see the same nonce twice under one key, so each call draws a new one, and equal
  // values give different texts.
  if (RAND_bytes(nonce, static_cast<int>(NonceSize)) != 1) KeyFileError(KeyFile_, "cannot get random bytes");
  CipherContext context = NewContext();
  int length = 0;
  int finalLength = 0;
  const bool sealed =
      context && EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, key.data(), nonce) == 1 &&
      EVP_EncryptUpdate(context.get(), cipher, &length, reinterpret_cast<const unsigned char*>(plain.data()),
                        static_cast<int>(plain.size())) == 1 &&
      EVP_EncryptFinal_ex(context.get(), cipher + length, &finalLength) == 1 &&
      EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(TagSize), tag) == 1;
  if (!sealed) throw ESettingsError(CString(u"A protected setting could not be encrypted"));
  return CString(Base64Encode(out));
}

std::optional<CString> SecretProtection::Unprotect(const CString& text) {
  if (CString::IsNullOrEmpty(text)) return std::nullopt;
  std::optional<std::vector<uint8_t>> bytes = Base64Decode(text.ToUtf8());
  // The size test comes first: it keeps memcmp inside the data and cipherSize below from wrapping
  // around. Exactly HeaderSize + TagSize is allowed and stands for an empty value.
  if (!bytes || bytes->size() < HeaderSize + TagSize || std::memcmp(bytes->data(), Magic, sizeof(Magic)) != 0)
    return std::nullopt;
  std::optional<Key> key = ReadKey();
  if (!key) return std::nullopt;
  const uint8_t* nonce = bytes->data() + sizeof(Magic);
  const uint8_t* cipher = bytes->data() + HeaderSize;
  const size_t cipherSize = bytes->size() - HeaderSize - TagSize;
  std::vector<uint8_t> tag(cipher + cipherSize, cipher + cipherSize + TagSize);
  std::string plain(cipherSize, '\0');
  CipherContext context = NewContext();
  int length = 0;
  int finalLength = 0;
  // The tag has to be set before EVP_DecryptFinal_ex, which compares it. A changed byte or another
  // key fails there, and the text already decrypted into plain is discarded.
  const bool opened =
      context && EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, key->data(), nonce) == 1 &&
      EVP_DecryptUpdate(context.get(), reinterpret_cast<unsigned char*>(plain.data()), &length, cipher,
                        static_cast<int>(cipherSize)) == 1 &&
      EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(TagSize), tag.data()) == 1 &&
      EVP_DecryptFinal_ex(context.get(), reinterpret_cast<unsigned char*>(plain.data()) + length, &finalLength) == 1;
  if (!opened) return std::nullopt;
  return CString(plain);
}

}  // namespace zelqo
