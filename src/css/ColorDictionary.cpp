/*
 * Keeps colours as integer objects under lower-case name keys and publishes one shared table
 * through an atomic pointer. A caller of ColorTable loads that pointer; on null it takes the lock,
 * builds the table, publishes it and hooks its release to the drawing layer's shutdown. Each
 * caller gets a counted reference of its own.
 */
#include "css/ColorDictionary.h"

#include <atomic>

#include "drawing/DrawingInit.h"
#include "drawing/SystemColors.h"
#include "framework/system/CObject.h"
#include "framework/system/ThrowHelper.h"
#include "framework/threading/Lock.h"

namespace zelqo {

namespace {

// Holds one counted reference while set.
std::atomic<ColorDictionary*> ColorTable_{nullptr};

CString LowerCaseName(const char16_t* name) { return CString(name).ToLower(); }

Ref<ColorDictionary> BuildColorDictionary() {
  auto table = MakeRef<ColorDictionary>();
  for (const CColor::NamedColor& color : CColor::NamedColors()) table->Add(LowerCaseName(color.Name), color.Make());
  for (const SystemColors::NamedSystemColor& color : SystemColors::All())
    table->Add(LowerCaseName(color.Name), color.Make());
  return table;
}

}  // namespace

void ColorDictionary::Add(const CString& key, const CColor& value) { CHashtable::Add(CObject(key), CObject(value.ToArgb())); }

CColor ColorDictionary::get_Item(const CString& key) {
  CColor value;
  if (!TryGetValue(key, value)) ThrowHelper::ThrowKeyNotFoundException();
  return value;
}

bool ColorDictionary::TryGetValue(const CString& key, CColor& value) {
  CObject stored;
  if (!CHashtable::TryGetValue(CObject(key), stored)) return false;
  value = CColor::FromArgb(stored.ToInteger());
  return true;
}

void ColorDictionary::set_Item(const CString& key, const CColor& value) {
  CHashtable::set_Item(CObject(key), CObject(value.ToArgb()));
}

void ReleaseColorTable() {
  // The exchange takes the pointer out in one step, so a second call finds null and the counted
  // reference is dropped once.
  if (ColorDictionary* table = ColorTable_.exchange(nullptr, std::memory_order_acq_rel)) table->_Release();
}

Ref<ColorDictionary> ColorTable() {
  ColorDictionary* table = ColorTable_.load(std::memory_order_acquire);
  if (!table) {
    Ref<IInterface> guard = Lock();
    // Another thread may have published a table while this one waited for the lock; without this
    // second look both would build one.
    table = ColorTable_.load(std::memory_order_acquire);
    if (!table) {
      table = BuildColorDictionary().Detach();
      // Stored only when filled, because readers that see the pointer skip the lock.
      ColorTable_.store(table, std::memory_order_release);
      AddDrawingShutdownHook(&ReleaseColorTable);
    }
  }
  return Ref<ColorDictionary>::Retain(table);
}

}  // namespace zelqo
