/*
 * Keeps one process-wide function pointer in an atomic that the setter replaces and each lookup
 * reads.
 */
#include "data/ColumnCollectionCreator.h"

#include <atomic>

namespace zelqo {

namespace {
std::atomic<ColumnCollectionCreatorSource> Source_{nullptr};
}  // namespace

void SetColumnCollectionCreatorSource(ColumnCollectionCreatorSource source) noexcept { Source_.store(source); }

ColumnCollectionCreator* CurrentColumnCollectionCreator() {
  // Loaded once, so the null test and the call use the same pointer.
  ColumnCollectionCreatorSource source = Source_.load();
  return source ? source() : nullptr;
}

}  // namespace zelqo
