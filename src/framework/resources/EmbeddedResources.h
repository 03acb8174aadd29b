// The program's embedded resource blobs by name: our stand-in for the RCDATA resources of
// the executable. The blobs are compiled into the library at build time from manifests in
// resources/ (cmake/ZelqoResources.cmake).
//
//   std::optional<std::span<const uint8_t>> blob = FindEmbeddedResource(u"Zelqo_Resources");
//
// Names match without regard to ASCII case, as resource names do, so "Zelqo_Resources"
// finds ZELQO_RESOURCES. The bytes are constant and live as long as the process.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace zelqo {

std::optional<std::span<const uint8_t>> FindEmbeddedResource(std::u16string_view name);
std::optional<std::span<const uint8_t>> FindEmbeddedResource(std::string_view name);

}  // namespace zelqo
