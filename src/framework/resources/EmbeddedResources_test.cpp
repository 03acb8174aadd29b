#include "framework/resources/EmbeddedResources.h"

#include <gtest/gtest.h>

#include <cstring>

namespace zelqo {
namespace {

// The first bytes of every .resources blob: the magic 0xBEEFCACE, little-endian.
bool StartsWithMagic(std::span<const uint8_t> blob) {
  static constexpr uint8_t kMagic[] = {0xCE, 0xCA, 0xEF, 0xBE};
  return blob.size() >= 4 && std::memcmp(blob.data(), kMagic, 4) == 0;
}

TEST(EmbeddedResources, FindsEveryBlobOfTheProgramIgnoringCase) {
  const char* names[] = {"ZELQO_RESOURCES", "Zelqo_Resources", "zelqo_resources", "ApplicationResources",
                         "APPLICATIONRESOURCES", "CustomResources", "customresources", "Zelqo_Controls.bpl"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    auto blob = FindEmbeddedResource(std::string_view(name));
    ASSERT_TRUE(blob.has_value());
    EXPECT_TRUE(StartsWithMagic(*blob));
  }
  EXPECT_TRUE(FindEmbeddedResource(u"zElQo_rEsOuRcEs").has_value());
}

TEST(EmbeddedResources, DistinctNamesGiveDistinctBlobs) {
  auto a = FindEmbeddedResource(u"ZELQO_RESOURCES");
  auto b = FindEmbeddedResource(u"CustomResources");
  ASSERT_TRUE(a && b);
  EXPECT_NE(a->data(), b->data());
  EXPECT_EQ(a->data(), FindEmbeddedResource("zelqo_resources")->data());
}

TEST(EmbeddedResources, UnknownOrPartialNamesAreAbsent) {
  const char16_t* names[] = {u"", u"ZELQO", u"ZELQO_RESOURCES ", u"ZELQO_RESOURCESX", u"Zelqo_Resources.resources",
                             // no folding beyond ASCII: a capital I with a dot (U+0130) is not an I
                             u"APPL\u0130CATIONRESOURCES"};
  for (const char16_t* name : names) EXPECT_FALSE(FindEmbeddedResource(std::u16string_view(name)).has_value());
}

}  // namespace
}  // namespace zelqo
