/*
 * Typed access to the message list: reads cast the stored item to its interface, writes wrap it in
 * CObject.
 */
#include "scheduler/core/ScheduleMessage.h"

#include "projectmodel/internal/ItemCast.h"

namespace zelqo {

Ref<IScheduleMessage> TScheduleMessages::get_Item_message(int32_t index) {
  return internal::CastItem<IScheduleMessage>(get_Item(index));
}

void TScheduleMessages::set_Item_message(int32_t index, const Ref<IScheduleMessage>& value) {
  set_Item(index, CObject(value));
}

}  // namespace zelqo
