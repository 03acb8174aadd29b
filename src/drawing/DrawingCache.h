// DrawingCache: the drawing layer's process-wide cache of shared drawing objects (the white
// brush of Brushes), a framework hash table from private key objects to owned objects.
// Made on first use, released with its keys when the drawing layer shuts down; callers
// must not delete what it hands out. GUI thread only.
#pragma once

#include "framework/system/BaseInterface.h"
#include "framework/system/CObject.h"

namespace zelqo {

class DrawingCache {
 public:
  DrawingCache() = delete;

  // The object cached under key; make() creates it (owned by the cache) on first use.
  static TObject* GetOrAdd(const CObject& key, TObject* (*make)());
  // Drops the table and everything in it.
  static void Release();
};

// Brushes: the shared brushes of the drawing cache.
class SolidBrush;
class Brushes {
 public:
  Brushes() = delete;

  // A SolidBrush of White, kept in the drawing cache.
  static SolidBrush& White();
  // Drops the key object of the white brush (the drawing layer's shut-down).
  static void ReleaseKeys();
};

// SystemBrushes: brushes of the system colours, kept until the process ends.
class SystemBrushes {
 public:
  SystemBrushes() = delete;

  // An immutable SolidBrush of SystemColors::Control as it was at its first use.
  static SolidBrush& Control();
};

}  // namespace zelqo
