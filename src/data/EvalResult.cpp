#include "data/EvalResult.h"

#include "framework/system/CException.h"

namespace zelqo {

void TEvalResultList::CheckIndex(int32_t Index) const {
  if (Index < 0 || Index >= static_cast<int32_t>(Rows_.size()))
    throw ArgumentOutOfRangeException(CString(u"index"), CString(u"ArgumentOutOfRange_Index"));
}

Ref<IEvalResult> TEvalResultList::get_Item(int32_t Index) {
  CheckIndex(Index);
  return Rows_[static_cast<size_t>(Index)];
}

void TEvalResultList::set_Item(int32_t Index, const Ref<IEvalResult>& Value) {
  CheckIndex(Index);
  Rows_[static_cast<size_t>(Index)] = Value;
}

int32_t TEvalResultList::Add(const Ref<IEvalResult>& Value) {
  Rows_.push_back(Value);
  return static_cast<int32_t>(Rows_.size()) - 1;
}

void TEvalResultList::RemoveAt(int32_t Index) {
  CheckIndex(Index);
  Rows_.erase(Rows_.begin() + Index);
}

}  // namespace zelqo
