#include "framework/collections/ArraySort.h"

#include "framework/system/CException.h"

namespace zelqo::internal {

void ThrowBogusComparer() { throw ArgumentException(CString(u"Arg_BogusIComparer")); }

}  // namespace zelqo::internal
