#include "scheduler/core/TProjectScheduleInformation.h"

#include "projectmodel/internal/ItemCast.h"

namespace zelqo {

Ref<IProjectScheduleInformation> TProjectScheduleInformationDictionary::get_Item_information(
    const Ref<IProject>& project) {
  return internal::CastItem<IProjectScheduleInformation>(get_Item(CObject(project)));
}

void TProjectScheduleInformationDictionary::set_Item_information(const Ref<IProject>& project,
                                                                const Ref<IProjectScheduleInformation>& value) {
  set_Item(CObject(project), CObject(value));
}

bool TProjectScheduleInformationDictionary::TryGetValue(const Ref<IProject>& project,
                                                        Ref<IProjectScheduleInformation>& value) {
  CObject found;
  if (!CHashtable::TryGetValue(CObject(project), found)) {
    value = nullptr;
    return false;
  }
  value = internal::CastItem<IProjectScheduleInformation>(found);
  return true;
}

}  // namespace zelqo
