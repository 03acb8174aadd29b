// The bars of one chart row in paint order: sorted by the z-index of the bars' styles,
// then by start, so that the chart paints (and hit-tests backwards) in the right order.
//
//   Ref<TGanttbarList> bars = MakeRef<TGanttbarList>();
//   bars->Add(CObject(bar));   // inserted at its place, before equal bars already there
//
// Lifetime: reference-counted; holds its bars. Thread rules: GUI thread only.
#pragma once

#include "framework/collections/CArrayList.h"
#include "framework/system/IComparer.h"
#include "gantt/GanttbarIntf.h"

namespace zelqo {

// Orders two bars by their styles' ZIndex (smaller first), then by Start (earlier first);
// equal in both gives 0.
class TGanttbarListComparer : public Implements<TBaseInterfacedObject, IComparer> {
 public:
  int32_t Compare(const CObject& x, const CObject& y) override;
};

class TGanttbarList : public Implements<CArrayList, IGanttbarList> {
 public:
  TGanttbarList();

  // Inserts the bar where the binary search over the whole list finds it (before an equal
  // bar) or at the insertion point; returns the index.
  int32_t Add(const CObject& value) override;
  // The index the binary search finds: a bar of the same z-index and start, not
  // necessarily this one; -1 when there is none.
  int32_t IndexOf(const CObject& value) override;
  using CArrayList::IndexOf;

  Ref<IGanttBar> get_Item_bar(int32_t index) override;
  void set_Item_bar(int32_t index, const Ref<IGanttBar>& value) override;

 private:
  Ref<IComparer> GanttBarComparer_;
};

// The bar a list item holds; InvalidCastException for anything else.
Ref<IGanttBar> GanttbarOf(const CObject& value);

}  // namespace zelqo
