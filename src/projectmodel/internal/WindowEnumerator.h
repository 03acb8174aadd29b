// WindowEnumerator: the enumerator of the model's list windows (a task's predecessors, a
// task's requirements). A window's run may grow or shrink while it is enumerated, so the
// count is read afresh at every step and no change makes the enumeration fail.
#pragma once

#include "framework/collections/IEnumerable.h"
#include "framework/collections/IList.h"
#include "framework/system/BaseInterface.h"

namespace zelqo::internal {

class WindowEnumerator final : public TBaseInterfacedObject, public virtual IEnumerator {
 public:
  explicit WindowEnumerator(Ref<IList> window) : Window_(std::move(window)) {}

  bool MoveNext() override {
    if (Index_ < Window_->Count()) ++Index_;
    if (Index_ < Window_->Count()) {
      Current_ = Window_->get_Item(Index_);
      return true;
    }
    Current_ = CObject();
    return false;
  }
  // Null before the first MoveNext and after the end.
  CObject Current() override { return Current_; }
  void Reset() override {
    Index_ = -1;
    Current_ = CObject();
  }

 private:
  Ref<IList> Window_;
  int32_t Index_ = -1;
  CObject Current_;
};

}  // namespace zelqo::internal
