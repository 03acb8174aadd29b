/*
 * Boxes rows into the inherited array list and queries them back as IEvalResult.
 */
#include "data/EvalResult.h"

namespace zelqo {

Ref<IEvalResult> TEvalResultList::GetEvalResult(int32_t Index) {
  return Query<IEvalResult>(get_Item(Index).ToInterface());
}

void TEvalResultList::SetEvalResult(int32_t Index, const Ref<IEvalResult>& Value) { set_Item(Index, CObject(Value)); }

}  // namespace zelqo
