// TCellPropertiesProvider: the cell-properties provider the tree makes when no other is
// given: every cell is a string, without display or edit format and without pick list.
#pragma once

#include "grid/TreeIntf.h"

namespace zelqo {

class TCellPropertiesProvider : public Implements<TBaseInterfacedObject, ICellPropertiesProvider> {
 public:
  Type DataType(const Ref<ITreeCell>& cell) override;
  CString DisplayFormat(const Ref<ITreeCell>& cell) override;
  CString EditFormat(const Ref<ITreeCell>& cell) override;
  Ref<IList> PickList(const Ref<ITreeCell>& cell) override;
};

}  // namespace zelqo
