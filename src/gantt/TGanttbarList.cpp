/*
 * Keeps the bars of a row sorted, with one comparer serving both insertion and lookup. Both search
 * by halves and so rely on the list being in order already; a bar isn't moved when its style or
 * start changes later.
 */
#include "gantt/TGanttbarList.h"

#include "framework/system/CException.h"

namespace zelqo {

namespace {

int32_t ZIndexOf(IGanttBar& bar) {
  // A bar without a style sorts as z-index 0, level with styled bars of that value.
  Ref<IStyle> style = bar.get_Style();
  return style ? style->get_ZIndex() : 0;
}

}  // namespace

Ref<IGanttBar> GanttbarOf(const CObject& value) {
  Ref<IGanttBar> bar;
  if (value.GetKind() == System_Interface) bar = Query<IGanttBar>(value.ToInterface());
  if (!bar) throw InvalidCastException(CString(u"The value is no Gantt bar."));
  return bar;
}

int32_t TGanttbarListComparer::Compare(const CObject& x, const CObject& y) {
  Ref<IGanttBar> a = GanttbarOf(x);
  Ref<IGanttBar> b = GanttbarOf(y);
  const int32_t za = ZIndexOf(*a);
  const int32_t zb = ZIndexOf(*b);
  if (za != zb) return za < zb ? -1 : 1;
  const CDateTime sa = a->get_Start();
  const CDateTime sb = b->get_Start();
  if (sa == sb) return 0;
  return sa.Ticks() < sb.Ticks() ? -1 : 1;
}

TGanttbarList::TGanttbarList() : GanttBarComparer_(MakeRef<TGanttbarListComparer>()) {}

int32_t TGanttbarList::Add(const CObject& value) {
  int32_t index = BinarySearch(0, Count(), value, GanttBarComparer_);
  // A miss comes back as the complement of the insertion point: -3 stands for index 2, since ~(-3)
  // is 2.
  if (index < 0) index = ~index;
  Insert(index, value);
  return index;
}

int32_t TGanttbarList::IndexOf(const CObject& value) {
  const int32_t index = BinarySearch(0, Count(), value, GanttBarComparer_);
  return index < 0 ? -1 : index;
}

Ref<IGanttBar> TGanttbarList::get_Item_bar(int32_t index) { return GanttbarOf(get_Item(index)); }

void TGanttbarList::set_Item_bar(int32_t index, const Ref<IGanttBar>& value) { set_Item(index, CObject(value)); }

}  // namespace zelqo
