// The images that styles name, loaded once per sheet.
#include "css/TCSSStyleParser.h"
#include "framework/resources/ResourceManager.h"
#include "framework/system/CException.h"

namespace zelqo {

namespace {

// A blob's picture, or nil when the blob holds nothing of that name.
Ref<CBitmap> ResourceBitmap(ResourceManager& manager, const CString& name) {
  CObject value = manager.GetObject(name);
  if (value.IsNull()) return nullptr;
  Ref<CBitmap> bitmap;
  if (value.GetKind() == System_Interface) bitmap = Ref<CBitmap>::Retain(dynamic_cast<CBitmap*>(value.ToInterface().get()));
  if (!bitmap) throw InvalidCastException(CString(u"Invalid class typecast"));
  return bitmap;
}

}  // namespace

CString TCSSStyleParser::UnquoteImageArgument(const CString& reference) {
  CString argument = reference.Substring(4, reference.LastIndexOf(u')') - 4);
  if (argument.GetLength() >= 2 && (argument[0] == u'\'' || argument[0] == u'"'))
    argument = argument.Substring(1, argument.GetLength() - 2);
  return argument;
}

Ref<CBitmap> TCSSStyleParser::LoadImage(const CString& reference) {
  if (reference.IsNull() || reference.GetLength() < 5 || reference.LastIndexOf(u')') < 4) return nullptr;
  if (!ImageCache_) return nullptr;
  const CString prefix = reference.Substring(0, 4).ToLower();
  const CString argument = UnquoteImageArgument(reference);
  CString key;
  StringArray parts;
  if (prefix.View() == u"url(") {
    key = argument.ToLower();
  } else if (prefix.View() == u"res(") {
    parts = argument.Split({u'.'});
    if (parts.size() != 2) return nullptr;
    // Blob names are matched without case, picture names with it.
    key = parts[0].ToLower() + CString(u".") + parts[1];
  } else {
    return nullptr;
  }

  Ref<CBitmap> bitmap;
  if (ImageCache_->TryGetValue(key, bitmap)) return bitmap;
  if (parts.empty()) {
    // The key is lower case for sharing; the file is opened by its name as written, since
    // file names on this system are case-sensitive.
    bitmap = MakeRef<CBitmap>(argument, false);
  } else {
    CObject stored = ResourceManagers_->get_Item(CObject(parts[0]));
    if (stored.IsNull()) {
      stored = CObject::Create(new ResourceManager(parts[0], nullptr), true);
      ResourceManagers_->set_Item(CObject(parts[0]), stored);
    }
    bitmap = ResourceBitmap(*static_cast<ResourceManager*>(stored.ToObject()), parts[1]);
  }
  if (bitmap) ImageCache_->set_Item(key, bitmap);
  return bitmap;
}

}  // namespace zelqo
