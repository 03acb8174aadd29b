/*
 * Decides whether a file's bytes match a detached signature under a public key given as PEM text.
 * The key is parsed first, then the signature is read and its length checked, and only then is the
 * whole file loaded into memory. The OpenSSL objects sit in unique_ptrs with their own deleters,
 * so each early return frees them.
 */
#include "app/update/UpdateSignature.h"

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <vector>

namespace zelqo {

namespace {

// An Ed25519 signature's length in bytes.
constexpr size_t SignatureSize = 64;

// An empty file gives an empty vector; nullopt is kept for a file that cannot be opened or read.
std::optional<std::vector<unsigned char>> BytesOf(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

struct KeyFree {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct BioFree {
  void operator()(BIO* bio) const { BIO_free(bio); }
};
struct ContextFree {
  void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

std::unique_ptr<EVP_PKEY, KeyFree> Ed25519KeyOf(const std::string& pem) {
  if (pem.empty()) return nullptr;
  // The BIO reads straight from the string's memory without copying it, so pem has to outlive it.
  std::unique_ptr<BIO, BioFree> bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
  if (!bio) return nullptr;
  std::unique_ptr<EVP_PKEY, KeyFree> key(PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr));
  if (!key || EVP_PKEY_id(key.get()) != EVP_PKEY_ED25519) return nullptr;
  return key;
}

}  // namespace

bool VerifyUpdateSignature(const std::filesystem::path& file, const std::filesystem::path& signature,
                           const std::string& publicKeyPem) {
  const std::unique_ptr<EVP_PKEY, KeyFree> key = Ed25519KeyOf(publicKeyPem);
  if (!key) return false;
  const std::optional<std::vector<unsigned char>> signed_ = BytesOf(signature);
  if (!signed_ || signed_->size() != SignatureSize) return false;
  const std::optional<std::vector<unsigned char>> content = BytesOf(file);
  if (!content) return false;
  std::unique_ptr<EVP_MD_CTX, ContextFree> context(EVP_MD_CTX_new());
  // Ed25519 signs the message itself, so there is no digest to name.
  if (!context || EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1) return false;
  // Compared with 1 because OpenSSL can also return a negative value on errors, which would count
  // as true if taken as a bool.
  return EVP_DigestVerify(context.get(), signed_->data(), signed_->size(), content->data(), content->size()) == 1;
}

}  // namespace zelqo
