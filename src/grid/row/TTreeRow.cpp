/*
 * Implements rows whose heights live with their owner and whose cells may be made late. get_Cells
 * turns a deferred row into a full one: it runs the maker, then has the owner move the rows below
 * by the change in height. A data-model view row differs in its height key, the data row taken
 * from its item at construction.
 */
#include "grid/row/TTreeRow.h"

#include <utility>

#include "framework/collections/generic/CObjectCast.h"
#include "framework/system/CException.h"
#include "framework/system/Exception.h"
#include "grid/row/TTreeCellList.h"

namespace zelqo {

TTreeRow::TTreeRow(ITreeRowList* owner, const CObject& dataItem, int32_t index)
    : Owner_(owner), Cells_(MakeRef<TTreeCellList>()), DataItem_(dataItem), Index_(index) {}

Ref<ITreeCellList> TTreeRow::get_Cells() {
  if (CellsMaker_) {
    // Read while the maker is still set, so it includes the deferred height: placed at 20 and
    // measured at 26, the row shifts those below by 6.
    const int32_t placed = get_Height();
    // Cleared first: the maker fills the cells through this very call.
    IRowCellsMaker* maker = std::exchange(CellsMaker_, nullptr);
    try {
      maker->MakeCells(*this);
    } catch (...) {
      // Drops half-made cells and defers again, so the next call starts afresh.
      Cells_->Clear();
      CellsMaker_ = maker;
      throw;
    }
    if (const int32_t shift = get_Height() - placed; shift != 0) Owner_->MoveRowsBelow(Index_, shift);
  }
  return Cells_;
}

int32_t TTreeRow::get_Height() {
  const int32_t stored = Owner_->get_RowHeight(HeightKey());
  return CellsMaker_ && DeferredHeight_ > stored ? DeferredHeight_ : stored;
}

void TTreeRow::set_Height(int32_t value) { Owner_->set_RowHeight(HeightKey(), value); }

bool TTreeRow::Equals(const CObject& other) {
  if (other.GetKind() == System_Interface)
    if (Ref<ITreeRow> row = Query<ITreeRow>(other.ToInterface())) return CObject::Equals(DataItem_, row->get_DataItem());
  return CObject::Equals(DataItem_, other);
}

namespace {

Ref<IDataRow> DataRowOf(const CObject& dataItem) {
  Ref<IDataRowView> view = CObjectCast<Ref<IDataRowView>>::Default()->ReverseCast(dataItem);
  if (!view) throw InvalidCastException(CString(u"The row's item is no data-model view row."));
  return view->get_Row();
}

}  // namespace

TTreeDataModelViewRow::TTreeDataModelViewRow(ITreeRowList* owner, const CObject& dataItem, int32_t index)
    : TTreeRow(owner, dataItem, index), dataRow_(DataRowOf(dataItem)) {}

void TTreeDataModelViewRow::TakeViewRow(const Ref<IDataRowView>& rowView) {
  // dataRow_ keys the height and is not replaced here, so the new view row must have an equal one.
  ZELQO_ASSERT(rowView && rowView->get_Row()->Equals(dataRow_.get()));
  set_DataItem(CObject(rowView));
}

}  // namespace zelqo
