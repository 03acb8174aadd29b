#include "framework/resources/FastResourceComparer.h"

#include <atomic>

#include "framework/system/CException.h"
#include "framework/threading/Lock.h"

namespace zelqo {

namespace {
Ref<FastResourceComparer>& SharedComparer() {
  static Ref<FastResourceComparer> shared;
  return shared;
}
std::atomic<bool> SharedCreated_{false};
}  // namespace

Ref<FastResourceComparer> FastResourceComparer::Default() {
  if (!SharedCreated_.load(std::memory_order_acquire)) {
    Ref<IInterface> guard = Lock();
    if (!SharedCreated_.load(std::memory_order_relaxed)) {
      SharedComparer() = MakeRef<FastResourceComparer>();
      SharedCreated_.store(true, std::memory_order_release);
    }
  }
  return SharedComparer();
}

int32_t FastResourceComparer::HashName(std::u16string_view name) {
  uint32_t h = 5381;
  for (char16_t c : name) h = (h * 33u) ^ c;
  return static_cast<int32_t>(h);
}

int32_t FastResourceComparer::HashName(const CString& name) { return HashName(name.View()); }

int32_t FastResourceComparer::CompareOrdinal(const CString& a, std::span<const uint8_t> bytes, int32_t bCharLength) {
  std::u16string_view text = a.View();
  auto aLength = static_cast<int32_t>(text.size());
  if (bCharLength == 0) return aLength == 0 ? 0 : -1;
  // Never past the stored bytes, whatever length the caller claims.
  int32_t stored = std::min(bCharLength, static_cast<int32_t>(bytes.size() / 2));
  int32_t n = std::min(aLength, stored);
  for (int32_t i = 0; i < n; ++i) {
    int32_t unit = bytes[2 * static_cast<size_t>(i)] | (bytes[2 * static_cast<size_t>(i) + 1] << 8);
    int32_t diff = static_cast<int32_t>(text[static_cast<size_t>(i)]) - unit;
    if (diff != 0) return diff;
  }
  return aLength - bCharLength;
}

int32_t FastResourceComparer::CompareOrdinal(std::span<const uint8_t> bytes, int32_t aCharLength, const CString& b) {
  return -CompareOrdinal(b, bytes, aCharLength);
}

int32_t FastResourceComparer::Compare(const CObject&, const CObject&) { throw NotImplementedException(); }
bool FastResourceComparer::Equals(const CObject&, const CObject&) { throw NotImplementedException(); }
int32_t FastResourceComparer::GetHashCode(const CObject&) { throw NotImplementedException(); }

}  // namespace zelqo
