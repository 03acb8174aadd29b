/*
 * Gives an untyped array list typed access: lines go in as CObject through their base interface
 * and come out through an interface query.
 */
#include "gantt/PredecessorLineInfo.h"

#include "framework/system/CException.h"

namespace zelqo {

Ref<IPredecessorLineInfo> PredecessorLineInfoList::get_Item_line(int32_t index) {
  const CObject item = get_Item(index);
  Ref<IPredecessorLineInfo> line = item.IsNull() ? nullptr : Query<IPredecessorLineInfo>(item.ToInterface());
  // A stored null comes back as null; an item that is there but is no line raises the error.
  if (!line && !item.IsNull()) throw InvalidCastException(CString(u"Invalid class typecast"));
  return line;
}

void PredecessorLineInfoList::set_Item_line(int32_t index, const Ref<IPredecessorLineInfo>& value) {
  set_Item(index, CObject(Query<IBaseInterface>(value)));
}

int32_t PredecessorLineInfoList::Add(const Ref<IPredecessorLineInfo>& line) { return CArrayList::Add(CObject(Query<IBaseInterface>(line))); }

}  // namespace zelqo
