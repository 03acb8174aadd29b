/*
 * Wraps the observable collection's changing operations so that column numbers follow positions.
 * Values are checked through ColumnOf first, then the base class changes the list, and Renumber
 * runs last. Listeners told by the base class therefore still see the old numbers.
 */
#include "grid/column/TTreeColumnList.h"

#include <algorithm>

#include "framework/collections/IEnumerable.h"
#include "grid/column/TTreeColumn.h"

namespace zelqo {

TTreeColumnList::TTreeColumnList(ITreeControl* treeControl) : treeControl_(treeControl) { set_SaveTypeData(true); }

TTreeColumnList::TTreeColumnList(ITreeControl* treeControl, const Ref<ICollection>& columns)
    : TTreeColumnList(treeControl) {
  // The columns themselves are taken over, not clones, so their Index and TreeControl now follow
  // this list.
  for (Ref<IEnumerator> e = columns->GetEnumerator(); e->MoveNext();) Add(e->Current());
}

Ref<ITreeColumn> TTreeColumnList::get_Item_column(int32_t index) { return ColumnOf(get_Item(index)); }

void TTreeColumnList::set_Item_column(int32_t index, const Ref<ITreeColumn>& value) {
  set_Item(index, CObject(value));
}

// A value that is no column is refused before the list changes.
int32_t TTreeColumnList::Add(const CObject& value) {
  Ref<ITreeColumn> column = ColumnOf(value);
  const int32_t index = ObservableCollectionEx::Add(value);
  column->set_TreeControl(treeControl_);
  Renumber(index);
  return index;
}

void TTreeColumnList::Insert(int32_t index, const CObject& value) {
  Ref<ITreeColumn> column = ColumnOf(value);
  ObservableCollectionEx::Insert(index, value);
  column->set_TreeControl(treeControl_);
  Renumber(index);
}

void TTreeColumnList::RemoveAt(int32_t index) {
  ObservableCollectionEx::RemoveAt(index);
  Renumber(index);
}

void TTreeColumnList::set_Item(int32_t index, const CObject& value) {
  // Called only for its exception, before the base class replaces anything.
  ColumnOf(value);
  ObservableCollectionEx::set_Item(index, value);
  Renumber(0);
}

void TTreeColumnList::MoveItem(int32_t oldIndex, int32_t newIndex) {
  ObservableCollectionEx::MoveItem(oldIndex, newIndex);
  // Positions below the smaller index are unaffected: moving 3 to 1 renumbers from 1 on.
  Renumber(std::min(oldIndex, newIndex));
}

void TTreeColumnList::Renumber(int32_t first) {
  for (int32_t i = first; i < Count(); ++i) get_Item_column(i)->set_Index(i);
}

}  // namespace zelqo
