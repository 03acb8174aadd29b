// Test helper: an Ed25519 key pair made for one test, to sign a file as the maker signs the
// program, and the public key as the program has it built in (PEM).
//
//   SigningKey key;
//   write(path + ".sig", key.Sign(bytes));
//   places.PublicKeyPem = key.PublicPem();
//
// Test code only.
#pragma once

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <stdexcept>
#include <string>

namespace zelqo::testing {

class SigningKey {
 public:
  SigningKey() : Key_(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519")) {
    if (Key_ == nullptr) throw std::runtime_error("no Ed25519 key");
  }
  ~SigningKey() { EVP_PKEY_free(Key_); }
  SigningKey(const SigningKey&) = delete;
  SigningKey& operator=(const SigningKey&) = delete;

  std::string Sign(const std::string& message) const {
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    std::string signature(64, '\0');  // an Ed25519 signature's size
    size_t length = signature.size();
    EVP_DigestSignInit(context, nullptr, nullptr, nullptr, Key_);
    EVP_DigestSign(context, reinterpret_cast<unsigned char*>(signature.data()), &length,
                   reinterpret_cast<const unsigned char*>(message.data()), message.size());
    EVP_MD_CTX_free(context);
    return signature;
  }

  std::string PublicPem() const {
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_PUBKEY(bio, Key_);
    char* data = nullptr;
    const long length = BIO_get_mem_data(bio, &data);
    std::string pem(data, static_cast<size_t>(length));
    BIO_free(bio);
    return pem;
  }

 private:
  EVP_PKEY* Key_;
};

}  // namespace zelqo::testing
