#include "framework/system/FreedHeap.h"

#include <malloc.h>

namespace zelqo {

void ReturnFreedHeap() noexcept { malloc_trim(0); }

void KeepLittleFreedHeap() noexcept {
  constexpr int MB = 1024 * 1024;
  mallopt(M_MMAP_THRESHOLD, 4 * MB);
  mallopt(M_TRIM_THRESHOLD, 8 * MB);
}

}  // namespace zelqo
