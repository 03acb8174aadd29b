#include "framework/resources/EmbeddedResources.h"

#include <cstring>
#include <type_traits>

#include "framework/resources/internal/EmbeddedBlobTable.h"

namespace zelqo {

namespace {

char32_t FoldAscii(char32_t c) { return c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c; }

template <class Char>
bool NameEquals(const char* stored, std::basic_string_view<Char> name) {
  size_t n = std::strlen(stored);
  if (n != name.size()) return false;
  for (size_t i = 0; i < n; ++i) {
    auto c = static_cast<std::make_unsigned_t<Char>>(name[i]);
    if (FoldAscii(static_cast<unsigned char>(stored[i])) != FoldAscii(c))
      return false;
  }
  return true;
}

template <class Char>
std::optional<std::span<const uint8_t>> Find(std::basic_string_view<Char> name) {
  for (size_t i = 0; i < internal::kEmbeddedBlobCount; ++i) {
    const internal::EmbeddedBlob& b = internal::kEmbeddedBlobs[i];
    if (NameEquals(b.Name, name)) return std::span<const uint8_t>(b.Data, b.Size);
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::span<const uint8_t>> FindEmbeddedResource(std::u16string_view name) { return Find(name); }

std::optional<std::span<const uint8_t>> FindEmbeddedResource(std::string_view name) { return Find(name); }

}  // namespace zelqo
