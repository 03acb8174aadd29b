// The shared storage behind CString: a reference-counted UTF-16 buffer with a length, a
// capacity and a lazily computed hash.
//
// A storage is immutable once a CString outside the string builder can see it; only
// CStringBuilder writes in place (through CString's in-place operations) into storage it
// created. The buffer always has room for one more character than the capacity, so the
// text can be zero-terminated.
//
// Thread rules: reading is safe from any thread; the hash is cached with a relaxed atomic.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "framework/system/BaseInterface.h"

namespace zelqo {

// The storage's interface. It carries no interface id: a storage is never asked for by
// query, only reached through a CString or a CObject holding a string.
class IStringManager : public virtual IBaseInterface {
 public:
  virtual char16_t* GetValue() = 0;
  virtual int32_t GetCapacity() = 0;
  virtual int32_t GetStringHashCode() = 0;
  virtual int32_t GetLength() = 0;
  virtual std::u16string ToNativeString() = 0;
  virtual void SetLength(int32_t length) = 0;

 protected:
  ~IStringManager() = default;
};

class StringManager final : public TBaseInterfacedObject, public virtual IStringManager {
 public:
  // A copy of text; length and capacity are its length.
  explicit StringManager(std::u16string_view text);
  // A copy of length characters from chars + startIndex.
  StringManager(const char16_t* chars, int32_t startIndex, int32_t length);
  // count copies of c.
  StringManager(char16_t c, int32_t count);
  // Empty, with room for capacity characters.
  explicit StringManager(int32_t capacity);

  char16_t* GetValue() override { return Value_.get(); }
  int32_t GetCapacity() override { return ArrayLength_; }
  int32_t GetStringHashCode() override;
  int32_t GetLength() override { return Length_; }
  std::u16string ToNativeString() override;
  void SetLength(int32_t length) override { Length_ = length; }

  // Inline views for CString, which always holds this concrete class.
  int32_t Length() const noexcept { return Length_; }
  int32_t Capacity() const noexcept { return ArrayLength_; }
  const char16_t* Data() const noexcept { return Value_.get(); }
  char16_t* MutableData() noexcept { return Value_.get(); }

  CString ToString() override;

 private:
  void Allocate(int32_t capacity);

  std::unique_ptr<char16_t[]> Value_;
  int32_t Length_ = 0;
  int32_t ArrayLength_ = 0;
  std::atomic<int32_t> Hash_{0};
};

// CRC-32 (zip polynomial, start value all ones, no final inversion) of the low byte of each
// character: the string hash. Exposed for the storage and its tests.
int32_t StringHash(const char16_t* text, int32_t length) noexcept;
// Entry i of the CRC-32 table.
uint32_t StringHashTableEntry(int index) noexcept;

}  // namespace zelqo
