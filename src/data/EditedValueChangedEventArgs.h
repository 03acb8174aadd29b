// A value written into the row in edit (ItemChanged, before the edit ends): views show it at
// once; what records a model's changes waits for the row's own ItemChanged at the end of its
// edit, which follows.
#pragma once

#include <cstdint>

#include "framework/componentmodel/ListChangedEventArgs.h"

namespace zelqo {

class EditedValueChangedEventArgs : public ListChangedEventArgs {
 public:
  explicit EditedValueChangedEventArgs(int32_t index) : ListChangedEventArgs(ListChangedType::ItemChanged, index) {}
};

}  // namespace zelqo
