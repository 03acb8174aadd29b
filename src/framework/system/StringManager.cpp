/*
 * Holds the text behind CString in one heap buffer and computes its hash on demand. The
 * constructors go through Allocate, which sets the buffer and capacity but leaves the length to
 * its caller. The hash is a table-driven CRC, cached in the object after the first request.
 */
#include "framework/system/StringManager.h"

#include <array>
#include <cstring>
#include <new>

#include "framework/system/CException.h"
#include "framework/system/CString.h"

namespace zelqo {

namespace {

constexpr std::array<uint32_t, 256> MakeCrcTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t c = i;
    // Eight shift steps per entry: for i = 128, seven plain shifts give 1, and the eighth gives
    // 0xEDB88320.
    for (int k = 0; k < 8; ++k) c = (c & 1) ? (c >> 1) ^ 0xEDB88320u : c >> 1;
    table[i] = c;
  }
  return table;
}

// Built by the compiler, so there is nothing to initialise at start-up.
constexpr std::array<uint32_t, 256> CrcTable = MakeCrcTable();

}  // namespace

// The cast to uint8_t drops the high byte, so U+0041 and U+0141 hash alike. Empty text gives -1.
int32_t StringHash(const char16_t* text, int32_t length) noexcept {
  uint32_t crc = 0xFFFFFFFFu;
  for (int32_t i = 0; i < length; ++i)
    crc = CrcTable[(crc ^ static_cast<uint8_t>(text[i])) & 0xFF] ^ (crc >> 8);
  return static_cast<int32_t>(crc);
}

uint32_t StringHashTableEntry(int index) noexcept { return CrcTable[static_cast<size_t>(index) & 0xFF]; }

// The new buffer is not cleared: only the slot at index capacity is set, so callers must fill the
// rest.
void StringManager::Allocate(int32_t capacity) {
  if (capacity < 0) throw OutOfMemoryException();
  Value_.reset(new char16_t[static_cast<size_t>(capacity) + 1]);
  ArrayLength_ = capacity;
  Value_[capacity] = 0;
}

StringManager::StringManager(std::u16string_view text) {
  if (text.size() > static_cast<size_t>(INT32_MAX)) throw OutOfMemoryException();
  Allocate(static_cast<int32_t>(text.size()));
  if (!text.empty()) std::memcpy(Value_.get(), text.data(), text.size() * sizeof(char16_t));
  Length_ = ArrayLength_;
}

StringManager::StringManager(const char16_t* chars, int32_t startIndex, int32_t length) {
  Allocate(length);
  if (length > 0) std::memcpy(Value_.get(), chars + startIndex, static_cast<size_t>(length) * sizeof(char16_t));
  Length_ = length;
}

StringManager::StringManager(char16_t c, int32_t count) {
  Allocate(count);
  for (int32_t i = 0; i < count; ++i) Value_[i] = c;
  Length_ = count;
}

StringManager::StringManager(int32_t capacity) {
  Allocate(capacity);
  // Allocate terminates at the capacity, so empty text needs its own zero at the front.
  Value_[0] = 0;
}

// Zero means "not computed yet"; text that really hashes to 0 is hashed again on each call.
// Nothing here resets the cache, so the text must be final before the first call.
int32_t StringManager::GetStringHashCode() {
  int32_t h = Hash_.load(std::memory_order_relaxed);
  if (h != 0) return h;
  h = StringHash(Value_.get(), Length_);
  Hash_.store(h, std::memory_order_relaxed);
  return h;
}

std::u16string StringManager::ToNativeString() { return std::u16string(Value_.get(), static_cast<size_t>(Length_)); }

CString StringManager::ToString() { return CString::FromManager(Ref<IStringManager>::Retain(this)); }

}  // namespace zelqo
