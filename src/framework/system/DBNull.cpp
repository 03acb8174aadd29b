/*
 * Supplies the one database-null object and recognises boxed database nulls by their kind.
 */
#include "framework/system/DBNull.h"

#include "framework/system/CObject.h"

namespace zelqo {

DBNull* DBNull::Value() {
  static DBNull instance;
  return &instance;
}

bool DBNull::Equals(const CObject& other) { return other.GetKind() == System_DBNull; }

CString DBNull::ToString() { return CString(u"null"); }

}  // namespace zelqo
