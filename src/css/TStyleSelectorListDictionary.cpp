#include "css/TStyleSelectorListDictionary.h"

#include "css/TStyleSelector.h"
#include "framework/system/CException.h"

namespace zelqo {

namespace {

// The same hash a chain of the first count elements would cache.
int32_t PrefixHash(IStyleSelectorList& chain, int32_t count) {
  int32_t hash = 0;
  for (int32_t i = 0; i < count; ++i) hash ^= chain.get_Item_selector(i)->GetHashCode();
  return hash;
}

bool SamePrefix(IStyleSelectorList& key, IStyleSelectorList& chain, int32_t count) {
  if (key.Count() != count) return false;
  for (int32_t i = 0; i < count; ++i) {
    Ref<IStyleSelector> a = key.get_Item_selector(i);
    Ref<IStyleSelector> b = chain.get_Item_selector(i);
    if (a != b && TStyleSelector::Compare(*a, *b) != 0) return false;
  }
  return true;
}

}  // namespace

TStyleSelectorListDictionary::Map::iterator TStyleSelectorListDictionary::Find(IStyleSelectorList& chain,
                                                                               int32_t count, int32_t hash) {
  auto [first, last] = Entries_.equal_range(hash);
  for (auto it = first; it != last; ++it)
    if (SamePrefix(*it->second.Key, chain, count)) return it;
  return Entries_.end();
}

Ref<IStyle> TStyleSelectorListDictionary::get_Item(IStyleSelectorList* key) {
  Ref<IStyle> value;
  TryGetValue(key, value);
  return value;
}

bool TStyleSelectorListDictionary::TryGetValue(IStyleSelectorList* key, Ref<IStyle>& value) {
  auto found = Find(*key, key->Count(), key->GetHashCode());
  value = found == Entries_.end() ? nullptr : found->second.Value;
  return found != Entries_.end();
}

bool TStyleSelectorListDictionary::TryGetPrefixValue(IStyleSelectorList* chain, int32_t count, Ref<IStyle>& value) {
  auto found = Find(*chain, count, PrefixHash(*chain, count));
  value = found == Entries_.end() ? nullptr : found->second.Value;
  return found != Entries_.end();
}

void TStyleSelectorListDictionary::Add(const Ref<IStyleSelectorList>& key, const Ref<IStyle>& value) {
  const int32_t hash = key->GetHashCode();
  if (Find(*key, key->Count(), hash) != Entries_.end()) throw ArgumentException(CString(u"Argument_AddingDuplicate__"));
  Entries_.emplace(hash, Entry{key, value});
}

}  // namespace zelqo
