// DBNull: the database-null singleton, the object behind values of kind System_DBNull.
// It is a plain object that lives from its first use until the process ends.
#pragma once

#include "framework/system/BaseInterface.h"

namespace zelqo {

class DBNull final : public TObject {
 public:
  static DBNull* Value();

  // other is the DBNull instance.
  static bool Equals(const TObject* other) { return other == Value(); }
  // The value is of kind System_DBNull.
  static bool Equals(const CObject& other);
  CString ToString() override;

 private:
  DBNull() = default;
};

}  // namespace zelqo
