// IDataChangeGuard: what a writer of shared data calls around each change it makes (a
// project data model around a field written or a task added, removed or moved; a grid
// around a cell value stored or a row committed or deleted), so that the data's owner can
// hold a lock for the change: a reader on another thread then sees each change whole,
// before or after it, never half made.
//
//   project->set_ChangeGuard(guard);   // BeginChange ... EndChange around every change
//   grid->set_ChangeGuard(guard);
//
// Calls nest (a change may cause another); each BeginChange is matched by its EndChange, also
// when the change raises.
#pragma once

#include "framework/system/BaseInterface.h"

namespace zelqo {

class IDataChangeGuard : public virtual IInterface {
 public:
  static constexpr GUID IID = Guid("{5C1E7A93-2B64-4F08-9D3A-71E0B8C4F256}");

  virtual void BeginChange() = 0;
  virtual void EndChange() = 0;

 protected:
  ~IDataChangeGuard() = default;
};

// Holds a guard (none: nothing) for one scope.
class DataChangeScope {
 public:
  explicit DataChangeScope(IDataChangeGuard* guard) : Guard_(guard) {
    if (Guard_) Guard_->BeginChange();
  }
  ~DataChangeScope() {
    if (Guard_) Guard_->EndChange();
  }
  DataChangeScope(const DataChangeScope&) = delete;
  DataChangeScope& operator=(const DataChangeScope&) = delete;

 private:
  IDataChangeGuard* Guard_;
};

}  // namespace zelqo
