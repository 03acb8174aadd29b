#include "framework/system/FreedHeap.h"

#include "framework/system/HugePageHeap.h"

#include <malloc.h>
#include <sys/mman.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace zelqo {

namespace {

// Each mapping of the main heap ("start-end ... [heap]" in /proc/self/maps): glibc's advice
// on each stretch it grew by splits the heap into several.
void AdviseMainHeap(int advice) {
  try {
    // All read before any advice, which joins and splits the mappings being read.
    std::vector<std::pair<uintptr_t, uintptr_t>> heap;
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
      if (!line.ends_with("[heap]")) continue;
      const size_t dash = line.find('-');
      heap.emplace_back(std::stoull(line.substr(0, dash), nullptr, 16), std::stoull(line.substr(dash + 1), nullptr, 16));
    }
    for (const auto& [start, stop] : heap) madvise(reinterpret_cast<void*>(start), stop - start, advice);
  } catch (...) {
    // A heap left as it is only keeps more pages.
  }
}

}  // namespace

void ReturnFreedHeap() noexcept {
  // The kernel's collector of huge pages would fill each given-back page again as part of a
  // huge page around a live block: the heap grew back at a megabyte a second after a closed
  // project, towards its whole size.
  if (HeapAsksForHugePages()) AdviseMainHeap(MADV_NOHUGEPAGE);
  malloc_trim(0);
}

void HeapOnHugePagesAgain() noexcept {
  if (HeapAsksForHugePages()) AdviseMainHeap(MADV_HUGEPAGE);
}

void KeepLittleFreedHeap() noexcept {
  constexpr int MB = 1024 * 1024;
  mallopt(M_MMAP_THRESHOLD, 4 * MB);
  mallopt(M_TRIM_THRESHOLD, 8 * MB);
}

}  // namespace zelqo
