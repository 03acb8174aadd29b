/*
 * Finds cached styles by chain content. Gather flattens a chain into the probe members, with a
 * running text length and xor hash after each element; FindProbe then looks up the first count
 * elements in Entries_. Each lookup and Add must call Gather first, because FindProbe reads what
 * the last Gather left. The probe is shared scratch, so two lookups on one dictionary must not
 * overlap.
 */
#include "css/TStyleSelectorListDictionary.h"

#include <string_view>
#include <typeinfo>

#include "css/TStyleSelector.h"
#include "css/TStyleSelectorList.h"
#include "framework/system/CException.h"

namespace zelqo {

namespace {

// The test is for the exact class: a class derived from TStyleSelectorList gives nullptr too and
// is read through the interface.
TStyleSelectorList* ListOf(IStyleSelectorList& chain) {
  TObject* object = chain.GetObject();
  return typeid(*object) == typeid(TStyleSelectorList) ? static_cast<TStyleSelectorList*>(object) : nullptr;
}

}  // namespace

void TStyleSelectorListDictionary::Gather(IStyleSelectorList& chain) {
  const int32_t count = chain.Count();
  ProbeText_.clear();
  ProbeEnds_.assign(1, 0);
  // Index 0 stands for the empty prefix. Elements hashing to h1 and h2 leave {0, h1, h1 ^ h2}, so
  // shortening the prefix needs no rehash.
  ProbeHashes_.assign(1, 0);
  TStyleSelectorList* list = ListOf(chain);
  for (int32_t i = 0; i < count; ++i) {
    int32_t hash;
    // Elements of our own chains are read in place, without counting references.
    if (TStyleSelector* element = list ? list->FieldsAt(i) : nullptr) {
      element->AppendKeyText(ProbeText_);
      hash = element->GetHashCode();
    } else {
      Ref<IStyleSelector> other = chain.get_Item_selector(i);
      TStyleSelector::AppendKeyText(*other, ProbeText_);
      hash = other->GetHashCode();
    }
    ProbeEnds_.push_back(ProbeText_.size());
    ProbeHashes_.push_back(ProbeHashes_.back() ^ hash);
  }
}

TStyleSelectorListDictionary::Map::iterator TStyleSelectorListDictionary::FindProbe(int32_t count) {
  const std::u16string_view text(ProbeText_.data(), ProbeEnds_[static_cast<size_t>(count)]);
  // Xor ignores order, so <a><b> and <b><a> share a hash; the text comparison tells them apart.
  auto [first, last] = Entries_.equal_range(ProbeHashes_[static_cast<size_t>(count)]);
  for (auto it = first; it != last; ++it)
    if (it->second.KeyText == text) return it;
  return Entries_.end();
}

Ref<IStyle> TStyleSelectorListDictionary::get_Item(IStyleSelectorList* key) {
  Ref<IStyle> value;
  TryGetValue(key, value);
  return value;
}

bool TStyleSelectorListDictionary::TryGetValue(IStyleSelectorList* key, Ref<IStyle>& value) {
  Gather(*key);
  auto found = FindProbe(key->Count());
  value = found == Entries_.end() ? nullptr : found->second.Value;
  return found != Entries_.end();
}

int32_t TStyleSelectorListDictionary::FindLongestPrefix(IStyleSelectorList* chain, Ref<IStyle>& value) {
  value = nullptr;
  Gather(*chain);
  // Stops before 0, so an empty chain answers 0 and nil.
  for (int32_t count = chain->Count(); count > 0; --count) {
    auto found = FindProbe(count);
    if (found != Entries_.end()) {
      value = found->second.Value;
      return count;
    }
  }
  return 0;
}

void TStyleSelectorListDictionary::Add(const Ref<IStyleSelectorList>& key, const Ref<IStyle>& value) {
  Gather(*key);
  const int32_t count = key->Count();
  if (FindProbe(count) != Entries_.end()) throw ArgumentException(CString(u"Argument_AddingDuplicate__"));
  // The text is copied, since the next Gather overwrites the probe.
  Entries_.emplace(ProbeHashes_[static_cast<size_t>(count)], Entry{key, value, ProbeText_});
}

}  // namespace zelqo
