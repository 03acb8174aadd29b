// IntPtr: a raw pointer or handle, optionally owning the object it points to. The drawing
// and control layers pass native handles this way.
//
//   IntPtr p = IntPtr::FromObject(new TBitmapData());   // freed with the last copy of p
//   IntPtr h = IntPtr::FromPointer(handle);              // not owned
//
// Two IntPtrs are equal when their pointers are, whether guarded or not.
#pragma once

#include <cstdint>

#include "framework/system/AutoObject.h"
#include "framework/system/Ref.h"

namespace zelqo {

class IntPtr {
 public:
  IntPtr() noexcept = default;

  // Owns obj: it is freed when the last copy of the IntPtr goes.
  static IntPtr FromObject(TObject* obj);
  // Not owned.
  static IntPtr FromPointer(void* pointer) noexcept {
    IntPtr p;
    p.Value_ = pointer;
    return p;
  }
  static IntPtr Zero() noexcept { return IntPtr(); }

  friend bool operator==(const IntPtr& a, const IntPtr& b) noexcept { return a.Value_ == b.Value_; }

  void* ToPointer() const noexcept { return Value_; }
  void* ToHandle() const noexcept { return Value_; }
  TObject* ToObject() const noexcept { return static_cast<TObject*>(Value_); }
  // The pointer's low 32 bits, as the 32-bit handles were.
  int32_t ToInteger() const noexcept { return static_cast<int32_t>(reinterpret_cast<uintptr_t>(Value_)); }

 private:
  Ref<IAutoObject> guard_;
  void* Value_ = nullptr;
};

}  // namespace zelqo
