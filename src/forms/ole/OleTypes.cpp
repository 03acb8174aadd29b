#include "forms/ole/OleTypes.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>

namespace zelqo {

struct GlobalBlock {
  size_t Size;
  unsigned char* Bytes;
};

namespace {
std::atomic<int64_t> LiveBlocks{0};
}

HGLOBAL GlobalAlloc(uint32_t, size_t size) noexcept {
  auto* block = new (std::nothrow) GlobalBlock{size, nullptr};
  if (!block) return nullptr;
  // calloc refuses sizes it cannot serve instead of throwing; one byte keeps empty blocks
  // distinct.
  block->Bytes = static_cast<unsigned char*>(std::calloc(size ? size : 1, 1));
  if (!block->Bytes) {
    delete block;
    return nullptr;
  }
  LiveBlocks.fetch_add(1, std::memory_order_relaxed);
  return block;
}

HGLOBAL GlobalFree(HGLOBAL block) noexcept {
  if (!block) return nullptr;
  std::free(block->Bytes);
  delete block;
  LiveBlocks.fetch_sub(1, std::memory_order_relaxed);
  return nullptr;
}

size_t GlobalSize(HGLOBAL block) noexcept { return block ? block->Size : 0; }

void* GlobalLock(HGLOBAL block) noexcept { return block ? block->Bytes : nullptr; }

void GlobalUnlock(HGLOBAL) noexcept {}

int64_t LiveGlobalBlocks() noexcept { return LiveBlocks.load(std::memory_order_relaxed); }

void* CoTaskMemAlloc(size_t size) noexcept { return std::malloc(size ? size : 1); }

void CoTaskMemFree(void* p) noexcept { std::free(p); }

void ReleaseStgMedium(STGMEDIUM& medium) noexcept {
  if (medium.pUnkForRelease) {
    medium.pUnkForRelease->_Release();
  } else {
    switch (medium.tymed) {
      case TYMED_HGLOBAL:
        GlobalFree(medium.hGlobal);
        break;
      case TYMED_FILE:
        // The platform also deletes the file; a data object here never owns files on disk,
        // so only the name goes.
        CoTaskMemFree(medium.lpszFileName);
        break;
      case TYMED_ISTREAM:
        if (medium.pstm) medium.pstm->_Release();
        break;
      case TYMED_ISTORAGE:
        if (medium.pstg) medium.pstg->_Release();
        break;
      default:
        break;
    }
  }
  medium = STGMEDIUM{};
}

}  // namespace zelqo
