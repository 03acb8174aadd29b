// TStyleSelectorList: a selector chain, element 0 outermost, as a control hands it to
// GetStyle; the cascade's cache keeps the chain object itself as key.
//
//   auto chain = MakeRef<TStyleSelectorList>();
//   chain->Add(MakeRef<TStyleSelector>(u"control", CString(), CString(), CString(), CObject()));
//   chain->Add(MakeRef<TStyleSelector>(u"table", CString(), CString(), CString(), CObject()));
//   chain->ToString();                   // "<control><table>"
//
// Shorter chains sort first, then the first element that differs decides. Equal chains have
// equal counts and each element Equals the other's at the same index (so, as for elements,
// not symmetric). The hash is the xor of the elements' hashes, computed on first use and
// kept. CompareTo and Equals raise "Invalid type" for a value that is no chain.
#pragma once

#include "css/IStyleSelector.h"
#include "framework/collections/CArrayList.h"
#include "framework/system/IComparable.h"

namespace zelqo {

class TStyleSelector;

class TStyleSelectorList : public Implements<CArrayList, IStyleSelectorList, IComparable> {
 public:
  Ref<IStyleSelector> get_Item_selector(int32_t index) override;
  void set_Item_selector(int32_t index, const Ref<IStyleSelector>& value) override { set_Item(index, value); }

  int32_t CompareTo(const CObject& value) override;
  bool Equals(const CObject& other) override;
  int32_t GetHashCode() override;
  CString ToString() override;

  // The element at index as the class behind it, without counting a reference (valid while
  // the chain holds it); nullptr when it is another kind of selector or index is out of range.
  TStyleSelector* FieldsAt(int32_t index);

  // The order of CompareTo between any two chains.
  static int32_t Compare(IStyleSelectorList& a, IStyleSelectorList& b);

 private:
  int32_t Hash_ = 0;
};

}  // namespace zelqo
