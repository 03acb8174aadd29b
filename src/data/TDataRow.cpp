/*
 * Builds data rows and compares them by level and data, so two separate objects can stand for the
 * same row.
 */
#include "data/TDataRow.h"

#include "data/internal/InterfaceOf.h"
#include "framework/system/Exception.h"

namespace zelqo {

// The index starts at -2 for a virtual row and at -1 for any other, until set_Index changes it.
TDataRow::TDataRow(const CObject& data, int32_t level, bool isVirtualRow)
    : Data_(data), Level_(level), Index_(isVirtualRow ? -2 : -1) {
  ZELQO_ASSERT(level >= 0);
}

bool TDataRow::Equals(IDataRow* other) {
  if (!other) return false;
  if (other == static_cast<IDataRow*>(this)) return true;
  return Level_ == other->get_Level() && Data_ == other->get_Data();
}

bool TDataRow::Equals(const CObject& other) {
  Ref<IDataRow> row = AsDataRow(other);
  return Equals(row.get());
}

int32_t TDataRow::GetHashCode() { return Data_.IsNull() ? Index_ : Data_.GetHashCode(); }

Ref<IDataRow> AsDataRow(const CObject& value) { return internal::InterfaceOf<IDataRow>(value); }

}  // namespace zelqo
