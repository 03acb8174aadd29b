/*
 * Releases only this copy's references; other copies keep theirs.
 */
#include "projectmodel/ProjectData.h"

namespace zelqo {

void ProjectData::Clear() {
  ID = CObject();
  Calendar = nullptr;
  Application = nullptr;
  Profile = nullptr;
  ResourceRequirements = nullptr;
}

}  // namespace zelqo
