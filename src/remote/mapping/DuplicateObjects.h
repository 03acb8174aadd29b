// DuplicateObjectsException: a project was read whole although some of its objects shared an
// ID with one read before it; only the first of each was read. Raised after the whole
// project was read, so the caller keeps what was read and names the objects left out.
//
//   try { ReadProject(wire, project, application); }
//   catch (const DuplicateObjectsException& e) { Show(e.Objects()); }
#pragma once

#include <vector>

#include "framework/system/CException.h"

namespace zelqo {

class DuplicateObjectsException : public CException {
 public:
  // Each object left out, as "Task 514 'Paint'".
  explicit DuplicateObjectsException(std::vector<CString> objects);
  const std::vector<CString>& Objects() const noexcept { return Objects_; }

 private:
  std::vector<CString> Objects_;
};

}  // namespace zelqo
