// TStyleSelectorListDictionary: the cascade's style cache, from selector chains to their
// computed styles.
//
// Two chains are the same key when every field but Source of every element is identical
// (CompareTo between them answers 0; texts are compared by their characters). Entries are
// found by the chain's hash (the xor of its elements' cached hashes) and confirmed against a
// flat text of the key's fields, so a lookup with a newly built chain costs one pass over
// its elements and one comparison of that text, whatever the size of the cache. Prefixes of
// a chain are looked up without copying them.
//
// Entries are only added; the parser drops the whole dictionary with each new sheet.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "css/IStyle.h"
#include "css/IStyleSelector.h"
#include "framework/system/BaseInterface.h"

namespace zelqo {

class IStyleSelectorListDictionary : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{6F3D2A8E-51C7-4B09-9E3A-C4D8B7E21F65}");

  virtual int32_t Count() = 0;
  // Nil when the chain is not present.
  virtual Ref<IStyle> get_Item(IStyleSelectorList* key) = 0;
  // Keeps key itself; raises ArgumentException "Argument_AddingDuplicate__" for a chain that is present.
  virtual void Add(const Ref<IStyleSelectorList>& key, const Ref<IStyle>& value) = 0;
  virtual bool TryGetValue(IStyleSelectorList* key, Ref<IStyle>& value) = 0;

 protected:
  ~IStyleSelectorListDictionary() = default;
};

class TStyleSelectorListDictionary : public Implements<TBaseInterfacedObject, IStyleSelectorListDictionary> {
 public:
  int32_t Count() override { return static_cast<int32_t>(Entries_.size()); }
  Ref<IStyle> get_Item(IStyleSelectorList* key) override;
  void Add(const Ref<IStyleSelectorList>& key, const Ref<IStyle>& value) override;
  bool TryGetValue(IStyleSelectorList* key, Ref<IStyle>& value) override;
  // The length of the longest cached prefix of chain (the whole chain first, then shorter
  // ones down to one element) with its style; 0 and nil when none is cached.
  int32_t FindLongestPrefix(IStyleSelectorList* chain, Ref<IStyle>& value);

 private:
  struct Entry {
    Ref<IStyleSelectorList> Key;
    Ref<IStyle> Value;
    std::u16string KeyText;
  };
  using Map = std::unordered_multimap<int32_t, Entry>;

  // Reads chain into the probe: ProbeText_ holds the key text of every element,
  // ProbeEnds_[k] and ProbeHashes_[k] the length and the hash of the first k elements.
  void Gather(IStyleSelectorList& chain);
  // The entry equal to the first count elements of the probe.
  Map::iterator FindProbe(int32_t count);

  Map Entries_;
  // Scratch of the last lookup, kept to spare allocations.
  std::u16string ProbeText_;
  std::vector<size_t> ProbeEnds_;
  std::vector<int32_t> ProbeHashes_;
};

}  // namespace zelqo
