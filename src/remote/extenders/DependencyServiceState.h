// DependencyFields: the values of a link that its service struct carries (those
// WriteDependency sends; its successor is the task it belongs to), as one value; a link of
// the application keeps the DependencyFields the service last sent or stored for it
// (IServiceState<DependencyFields>, see ServiceState.h).
#pragma once

#include <array>
#include <cstdint>
#include <tuple>

#include "framework/system/CObject.h"
#include "framework/system/CTimeSpan.h"
#include "projectmodel/DependencyInterfaces.h"
#include "projectmodel/ProjectEnums.h"
#include "remote/extenders/ServiceState.h"

namespace zelqo {

// The predecessor as the link holds it (the task or its ID); equal when both name one ID.
struct PredecessorKey {
  CObject Key;
  int64_t ID = 0;
  friend bool operator==(const PredecessorKey& a, const PredecessorKey& b) { return a.ID == b.ID; }
};

struct DependencyFields {
  static constexpr GUID StateIID = Guid("{A86E1F0C-5D32-4B7E-9C14-E2F07B3D6A95}");

  PredecessorKey Predecessor;
  DependencyType Relation;
  CTimeSpan Lag;

  static DependencyFields Of(const Ref<ITaskDependency>& dependency);
  void ApplyTo(const Ref<ITaskDependency>& dependency) const;

  static constexpr auto Members() {
    return std::make_tuple(&DependencyFields::Predecessor, &DependencyFields::Relation, &DependencyFields::Lag);
  }
  static constexpr auto Names() { return std::array{u"Predecessor", u"Relation", u"Lag"}; }
};

}  // namespace zelqo
