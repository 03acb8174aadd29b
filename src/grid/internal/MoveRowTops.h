// Moving the made rows of a row list down (or up) when a row above them changes its height:
// a row's top is the bottom of the row before it.
#pragma once

#include <cstdint>

#include "framework/collections/IList.h"
#include "grid/TreeIntf.h"

namespace zelqo::internal {

// The rows at first .. made - 1 of rows (the rows made so far, held as its items) move by
// shift pixels.
inline void MoveRowTops(IList& rows, int32_t first, int32_t made, int32_t shift) {
  for (int32_t k = first; shift != 0 && k < made; ++k) {
    Ref<ITreeRow> row = Query<ITreeRow>(rows.get_Item(k).ToInterface());
    row->set_Top(row->get_Top() + shift);
  }
}

}  // namespace zelqo::internal
