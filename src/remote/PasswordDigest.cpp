/*
 * Trims and hashes a password with OpenSSL, then spells the digest as hexadecimal text.
 */
#include "remote/PasswordDigest.h"

#include <openssl/evp.h>

#include <string>

#include "framework/system/CException.h"

namespace zelqo {

CString PasswordDigest(const CString& password) {
  const std::string bytes = password.Trim().ToUtf8();
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  // EVP_Digest returns 1 on success and sets length to the bytes written, which bounds the loop
  // below instead of the larger buffer.
  if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr) != 1)
    throw InvalidOperationException(CString(u"The password digest could not be computed."));
  static constexpr char Hex[] = "0123456789abcdef";
  std::u16string text;
  for (unsigned int i = 0; i < length; ++i) {
    // High half first: the byte 0x5c becomes "5", then "c".
    text.push_back(static_cast<char16_t>(Hex[digest[i] >> 4]));
    text.push_back(static_cast<char16_t>(Hex[digest[i] & 0x0F]));
  }
  return CString(text);
}

}  // namespace zelqo
