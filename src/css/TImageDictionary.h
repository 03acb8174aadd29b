// TImageDictionary: the images a style sheet has loaded, by their normalised reference text
// (see TCSSStyleParser::LoadImage). Each entry holds a counted reference to its bitmap, so a
// bitmap lives while the entry does or while a caller still holds it.
//
//   images->set_Item(u"applicationresources.expand", bitmap);
//   Ref<CBitmap> same = images->get_Item(u"applicationresources.expand");
//
// Lifetime: reference-counted; replaced whole when its parser reads a new sheet.
// Thread rules: GUI thread only.
#pragma once

#include "framework/collections/CHashtable.h"
#include "framework/resources/CBitmap.h"

namespace zelqo {

class TImageDictionary : public CHashtable {
 public:
  // Nil when the name is not stored.
  Ref<CBitmap> get_Item(const CString& name);
  void set_Item(const CString& name, const Ref<CBitmap>& bitmap);
  bool TryGetValue(const CString& name, Ref<CBitmap>& bitmap);

  using CHashtable::get_Item;
  using CHashtable::set_Item;
  using CHashtable::TryGetValue;
};

}  // namespace zelqo
