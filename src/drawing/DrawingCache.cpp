/*
 * Keeps shared drawing objects in one lazily created table, reached under a lock. The white brush
 * lives there under a private key object, while the control brush is a function-local static
 * outside the table.
 */
#include "drawing/DrawingCache.h"

#include "drawing/Brush.h"
#include "drawing/SystemColors.h"
#include "framework/collections/CHashtable.h"
#include "framework/threading/Lock.h"

namespace zelqo {

namespace {

Ref<CHashtable> Cache_;
Ref<IBaseInterface> WhiteBrushKey_;

// A key object that nothing else can name.
class CacheKey final : public TBaseInterfacedObject {};

}  // namespace

TObject* DrawingCache::GetOrAdd(const CObject& key, TObject* (*make)()) {
  // Held until the return, so make runs under the lock, and two threads asking for the same key
  // cannot both add it.
  Ref<IInterface> guard = Lock();
  if (!Cache_) Cache_ = MakeRef<CHashtable>();
  CObject value;
  if (!Cache_->TryGetValue(key, value)) {
    value = CObject::Create(make(), true);
    Cache_->Add(key, value);
  }
  return value.ToObject();
}

void DrawingCache::Release() { Cache_ = nullptr; }

SolidBrush& Brushes::White() {
  if (!WhiteBrushKey_) {
    // This guard ends with the if block, before GetOrAdd takes the lock itself.
    Ref<IInterface> guard = Lock();
    if (!WhiteBrushKey_) WhiteBrushKey_ = MakeRef<CacheKey>();
  }
  TObject* brush = DrawingCache::GetOrAdd(CObject(WhiteBrushKey_), [] { return static_cast<TObject*>(new SolidBrush(CColor::White())); });
  return static_cast<SolidBrush&>(*brush);
}

void Brushes::ReleaseKeys() { WhiteBrushKey_ = nullptr; }

SolidBrush& SystemBrushes::Control() {
  // Kept until the process ends, as the platform keeps its system brushes.
  static SolidBrush* const brush = new SolidBrush(SystemColors::Control(), true);
  return *brush;
}

}  // namespace zelqo
