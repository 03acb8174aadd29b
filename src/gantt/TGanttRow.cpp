/*
 * Builds a chart row with an empty bar list, compares rows by view row and unpacks rows from list
 * values.
 */
#include "gantt/TGanttRow.h"

#include "framework/system/CException.h"
#include "gantt/TGanttbarList.h"

namespace zelqo {

TGanttRow::TGanttRow(IGanttRowList* owner, const Ref<IBaseInterface>& dataRow, int32_t index)
    : Bars_(MakeRef<TGanttbarList>()), DataRow_(dataRow), Owner_(owner), Index_(index) {}

bool TGanttRow::Equals(const CObject& other) {
  // A row without a view row equals nothing, not even itself, so this is settled before the query.
  if (other.IsNull() || !DataRow_) return false;
  Ref<IGanttRow> row = Query<IGanttRow>(other.ToInterface());
  return row && DataRow_->Equals(CObject(row->get_DataRow()));
}

Ref<IGanttRow> GanttRowOf(const CObject& value) {
  Ref<IGanttRow> row = value.IsNull() ? nullptr : Query<IGanttRow>(value.ToInterface());
  if (!row) throw InvalidCastException(CString(u"Invalid class typecast"));
  return row;
}

}  // namespace zelqo
