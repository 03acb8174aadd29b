// The table of embedded blobs that resgen generates at build time (see
// cmake/ZelqoResources.cmake). Constant data only, so it needs no start-up.
#pragma once

#include <cstddef>

namespace zelqo::internal {

struct EmbeddedBlob {
  const char* Name;  // printable ASCII
  const unsigned char* Data;
  std::size_t Size;
};

extern const EmbeddedBlob kEmbeddedBlobs[];
extern const std::size_t kEmbeddedBlobCount;

}  // namespace zelqo::internal
