#include "framework/system/FreedHeap.h"

#include <malloc.h>

namespace zelqo {

void ReturnFreedHeap() noexcept { malloc_trim(0); }

}  // namespace zelqo
