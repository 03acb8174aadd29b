// ColorDictionary: CSS colour names to colours, and ColorTable, the one process-wide table
// of the 174 names the style sheets may use (the web colours without the "grey" spellings,
// "transparent" and the 33 system colours as read at drawing-layer start).
//
//   CColor c;
//   if (ColorTable()->TryGetValue(u"darkseagreen", c)) ...   // FF8FBC8B
//
// Keys are the lower-case names themselves, so no other word can read as a colour. Colours
// come back through the signed FromArgb.
//
// Lifetime: ColorTable is built on first use and released when the drawing layer shuts
// down. Thread rules: it is built under the framework's lock and only read afterwards.
#pragma once

#include "framework/collections/CHashtable.h"
#include "framework/drawing/CColor.h"
#include "framework/system/CString.h"

namespace zelqo {

class ColorDictionary : public CHashtable {
 public:
  using CHashtable::Add;
  using CHashtable::set_Item;
  using CHashtable::TryGetValue;

  // Stores the colour's 32-bit ARGB value.
  void Add(const CString& key, const CColor& value);
  // KeyNotFoundException for a name that is not there.
  CColor get_Item(const CString& key);
  bool TryGetValue(const CString& key, CColor& value);
  void set_Item(const CString& key, const CColor& value);
};

// The table, built when absent.
Ref<ColorDictionary> ColorTable();
// Drops the table (the drawing layer's shut-down does); the next use builds it again.
void ReleaseColorTable();

}  // namespace zelqo
