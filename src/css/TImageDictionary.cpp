#include "css/TImageDictionary.h"

namespace zelqo {

namespace {

Ref<CBitmap> BitmapOf(const CObject& value) {
  if (value.GetKind() != System_Interface) return nullptr;
  return Ref<CBitmap>::Retain(dynamic_cast<CBitmap*>(value.ToInterface().get()));
}

}  // namespace

Ref<CBitmap> TImageDictionary::get_Item(const CString& name) { return BitmapOf(CHashtable::get_Item(CObject(name))); }

void TImageDictionary::set_Item(const CString& name, const Ref<CBitmap>& bitmap) {
  CHashtable::set_Item(CObject(name), CObject::FromInterface(Ref<IBaseInterface>(bitmap)));
}

bool TImageDictionary::TryGetValue(const CString& name, Ref<CBitmap>& bitmap) {
  CObject value;
  if (!CHashtable::TryGetValue(CObject(name), value)) return false;
  bitmap = BitmapOf(value);
  return true;
}

}  // namespace zelqo
