#include "framework/collections/Comparer.h"

#include "framework/system/CObject.h"

namespace zelqo {

int32_t Comparer::DefaultCompare(const CObject& a, const CObject& b) {
  if (CObject::ReferenceEquals(a, b)) return 0;
  if (a.IsNull()) return -1;
  if (b.IsNull()) return 1;
  return CObject::CompareTo(a, b);
}

Ref<IComparer> Comparer::Default() {
  // Stateless, so a function-local static is enough: created once, thread-safely, on the
  // first request, and released at exit.
  static const Ref<IComparer> instance = MakeRef<Comparer>();
  return instance;
}

}  // namespace zelqo
