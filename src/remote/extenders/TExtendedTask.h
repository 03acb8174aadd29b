// TExtendedTask: a task with the service's version, comments, owner and sort order, and the
// fields the service last sent or stored for it. Its extra fields are stored as written,
// without any notice.
//
// Lifetime and thread rules: those of TTask; the owner is counted.
#pragma once

#include <cstdint>

#include "projectmodel/TTask.h"
#include "remote/extenders/TaskServiceState.h"
#include "remote/extenders/Versioned.h"

namespace zelqo {

class TExtendedTask : public Implements<WithServiceState<Versioned<TTask>, TaskFields>, IExtendedTask> {
 public:
  TExtendedTask(const CObject& id, IProject* project) : Implements(id, project) {}

  CString get_Comments() override { return Comments_; }
  void set_Comments(const CString& value) override { Comments_ = value; }
  CString get_Comments2() override { return Comments2_; }
  void set_Comments2(const CString& value) override { Comments2_ = value; }
  Ref<IResource> get_Owner() override { return Owner_; }
  void set_Owner(const Ref<IResource>& value) override { Owner_ = value; }
  int32_t get_SortOrder() override { return SortOrder_; }
  void set_SortOrder(int32_t value) override { SortOrder_ = value; }

  // The task's copy with the extra fields; the version and the service's state are not
  // copied (the copy has never met the service).
  CObject Clone() override;

 private:
  CString Comments_;
  CString Comments2_;
  Ref<IResource> Owner_;
  int32_t SortOrder_ = 0;
};

}  // namespace zelqo
