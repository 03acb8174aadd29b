// IProjectChangeGuard: what a project data model calls around each change made through it
// (a field written, a task added, removed or moved, an edit ended or cancelled), so that its
// owner can hold a lock for the change: a reader on another thread then sees each change
// whole, before or after it, never half made.
//
//   project->set_ChangeGuard(guard);   // BeginChange ... EndChange around every change
//
// Calls nest (a change may cause another); each BeginChange is matched by its EndChange, also
// when the change raises.
#pragma once

#include "framework/system/BaseInterface.h"

namespace zelqo {

class IProjectChangeGuard : public virtual IInterface {
 public:
  static constexpr GUID IID = Guid("{5C1E7A93-2B64-4F08-9D3A-71E0B8C4F256}");

  virtual void BeginChange() = 0;
  virtual void EndChange() = 0;

 protected:
  ~IProjectChangeGuard() = default;
};

// Holds a guard (none: nothing) for one scope.
class ProjectChangeScope {
 public:
  explicit ProjectChangeScope(IProjectChangeGuard* guard) : Guard_(guard) {
    if (Guard_) Guard_->BeginChange();
  }
  ~ProjectChangeScope() {
    if (Guard_) Guard_->EndChange();
  }
  ProjectChangeScope(const ProjectChangeScope&) = delete;
  ProjectChangeScope& operator=(const ProjectChangeScope&) = delete;

 private:
  IProjectChangeGuard* Guard_;
};

}  // namespace zelqo
