/*
 * Exercises SecretProtection against key files on disk: the layout of a protected text, the round
 * trip, and the refusal of foreign text and of a key file of the wrong size. Each test builds its
 * own SettingsFolders and names its key file there. The first Protect creates that file, and the
 * tests use this order to tell a missing key from a wrong one.
 */
#include "remote/settings/SecretProtection.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <string>
#include <vector>

#include "remote/settings/SettingsError.h"
#include "remote/testing/SettingsFolders.h"

namespace zelqo {
namespace {

using testing::SettingsFolders;

std::string Decoded(const CString& text) {
  const std::string base64 = text.ToUtf8();
  std::string bytes(base64.size(), '\0');
  const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                                reinterpret_cast<const unsigned char*>(base64.data()), static_cast<int>(base64.size()));
  // EVP_DecodeBlock counts padding as decoded zero bytes, so one byte goes for each trailing '='.
  // The 35 bytes protecting "abc" make 48 characters with one '=': 36 decoded, less 1, is 35.
  bytes.resize(static_cast<size_t>(n) - (base64.size() - base64.find_last_not_of('=') - 1));
  return bytes;
}

TEST(SecretProtection, AProtectedTextIsMagicNonceCiphertextAndTag) {
  SettingsFolders folders;
  SecretProtection secrets(folders.Work / "Zarn.key");
  const CString protectedText = secrets.Protect(CString(u"abc"));
  const std::string bytes = Decoded(protectedText);
  // "ZQP1", a 12-byte nonce, the 3 bytes of "abc" enciphered, a 16-byte tag.
  EXPECT_EQ(bytes.size(), 4u + 12u + 3u + 16u);
  EXPECT_EQ(bytes.substr(0, 4), "ZQP1");
  EXPECT_EQ(secrets.Unprotect(protectedText)->ToUtf8(), "abc");
  EXPECT_EQ(std::filesystem::file_size(folders.Work / "Zarn.key"), 32u);
  EXPECT_EQ(SettingsFolders::Mode(folders.Work / "Zarn.key"), 0600u);
}

TEST(SecretProtection, EqualValuesGiveDifferentTextsAndAnotherKeyReadsNone) {
  SettingsFolders folders;
  SecretProtection secrets(folders.Work / "Zarn.key");
  const CString first = secrets.Protect(CString(u"same"));
  EXPECT_NE(first.ToUtf8(), secrets.Protect(CString(u"same")).ToUtf8());
  SecretProtection other(folders.Work / "Other.key");
  // Gives the second object a key of its own; without it the refusal below would only show that a
  // key file is missing.
  other.Protect(CString(u"makes its own key"));
  EXPECT_FALSE(other.Unprotect(first));
  // A new object holds no key yet, so this shows that the key file alone is enough to read the
  // text.
  EXPECT_EQ(SecretProtection(folders.Work / "Zarn.key").Unprotect(first)->ToUtf8(), "same");
}

TEST(SecretProtection, TextThatIsNoProtectedTextReadsAsNone) {
  SettingsFolders folders;
  SecretProtection secrets(folders.Work / "Zarn.key");
  EXPECT_FALSE(secrets.Unprotect(CString(u"abc")));  // no key file yet
  // Creates the key, so the refusals in the loop come from the texts themselves.
  secrets.Protect(CString(u"x"));
  for (const char16_t* text : {u"", u"abc", u"not base64!", u"WlFQMQ==", u"QUJDRA=="})
    EXPECT_FALSE(secrets.Unprotect(CString(text))) << CString(text).ToUtf8();
}

TEST(SecretProtection, AKeyFileOfTheWrongSizeIsNeitherUsedNorReplaced) {
  SettingsFolders folders;
  SettingsFolders::Write(folders.Work / "Zarn.key", "short");
  SecretProtection secrets(folders.Work / "Zarn.key");
  try {
    secrets.Protect(CString(u"x"));
    FAIL() << "protecting did not raise";
  } catch (const ESettingsError& e) {
    EXPECT_NE(std::string(e.what()).find("Zarn.key"), std::string::npos) << e.what();
  }
  // A replaced key would make every text protected under the old one unreadable, so the file must
  // stay as it was.
  EXPECT_EQ(SettingsFolders::Read(folders.Work / "Zarn.key"), "short");
}

}  // namespace
}  // namespace zelqo
