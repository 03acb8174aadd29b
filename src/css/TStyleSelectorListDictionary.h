// TStyleSelectorListDictionary: the cascade's style cache, from selector chains to their
// computed styles.
//
// Two chains are the same key when CompareTo between them answers 0 (every field but
// Source alike), which is what a list sorted by CompareTo would find. Entries are found by
// the chains' cached hashes, so a lookup with a newly built chain costs one hash of its
// elements and one field comparison per element, whatever the size of the cache. A prefix
// (the first count elements of a chain) can be looked up without copying it.
//
// Entries are only added; the parser drops the whole dictionary with each new sheet.
#pragma once

#include <cstdint>
#include <unordered_map>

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
  // The style of the chain's first count elements (1 <= count <= its Count).
  bool TryGetPrefixValue(IStyleSelectorList* chain, int32_t count, Ref<IStyle>& value);

 private:
  struct Entry {
    Ref<IStyleSelectorList> Key;
    Ref<IStyle> Value;
  };
  using Map = std::unordered_multimap<int32_t, Entry>;

  Map::iterator Find(IStyleSelectorList& chain, int32_t count, int32_t hash);

  Map Entries_;
};

}  // namespace zelqo
