#include "grid/row/TTreeRow.h"

#include "framework/collections/generic/CObjectCast.h"
#include "framework/system/CException.h"
#include "framework/system/Exception.h"
#include "grid/row/TTreeCellList.h"

namespace zelqo {

TTreeRow::TTreeRow(ITreeRowList* owner, const CObject& dataItem, int32_t index)
    : Owner_(owner), Cells_(MakeRef<TTreeCellList>()), DataItem_(dataItem), Index_(index) {}

int32_t TTreeRow::get_Height() { return Owner_->get_RowHeight(DataItem_); }

void TTreeRow::set_Height(int32_t value) { Owner_->set_RowHeight(DataItem_, value); }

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

int32_t TTreeDataModelViewRow::get_Height() { return Owner_->get_RowHeight(CObject(dataRow_)); }

void TTreeDataModelViewRow::set_Height(int32_t value) { Owner_->set_RowHeight(CObject(dataRow_), value); }

void TTreeDataModelViewRow::TakeViewRow(const Ref<IDataRowView>& rowView) {
  ZELQO_ASSERT(rowView && rowView->get_Row()->Equals(dataRow_.get()));
  set_DataItem(CObject(rowView));
}

}  // namespace zelqo
