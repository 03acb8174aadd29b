// Comparer: the default ordering of CObject values, used wherever a sort or a search is
// given no comparer of its own.
//
//   list->Sort(Comparer::Default());
//
// The same value is the same (0); null sorts before everything; otherwise
// CObject::CompareTo decides (which raises ArgumentException for kinds that do not compare).
//
// Thread rules: stateless; Default may be asked from any thread while the framework runs.
#pragma once

#include <cstdint>

#include "framework/Forward.h"
#include "framework/system/BaseInterface.h"
#include "framework/system/IComparer.h"

namespace zelqo {

class Comparer final : public Implements<TBaseInterfacedObject, IComparer> {
 public:
  int32_t Compare(const CObject& a, const CObject& b) override { return DefaultCompare(a, b); }

  // The one shared instance, created on first use under the process-wide lock (so only
  // between FrameworkStartup and FrameworkShutdown).
  static Ref<IComparer> Default();
  // Drops the shared instance at framework shut-down; references handed out stay valid.
  static void ReleaseDefault() noexcept;
  // The default comparison without an object, for callers that already know they use it.
  static int32_t DefaultCompare(const CObject& a, const CObject& b);
};

}  // namespace zelqo
