#include "app/modules/CalendarSaveOrder.h"

#include <cstdint>
#include <deque>
#include <unordered_map>

namespace zelqo {

namespace {

bool IsLocalID(const CObject& id) { return !id.IsNull() && id.ToInt64() < 0; }

}  // namespace

std::vector<Ref<ICalendar>> ParentFirstOrder(const std::vector<Ref<ICalendar>>& calendars) {
  // The walk moves a calendar behind everything still waiting; a stamp that grows with every
  // move tells in O(1) whether the parent still waits behind the calendar.
  // The model refuses parent cycles, so the walk ends.
  std::unordered_map<const ICalendar*, uint64_t> waiting;
  std::deque<Ref<ICalendar>> queue(calendars.begin(), calendars.end());
  uint64_t stamp = 0;
  for (const Ref<ICalendar>& calendar : calendars) waiting.emplace(calendar.get(), stamp++);

  std::vector<Ref<ICalendar>> ordered;
  ordered.reserve(calendars.size());
  while (!queue.empty()) {
    Ref<ICalendar> calendar = queue.front();
    queue.pop_front();
    uint64_t& self = waiting.at(calendar.get());
    Ref<ICalendar> parent = calendar->get_Parent();
    auto parentWaiting = parent && IsLocalID(parent->get_ID()) ? waiting.find(parent.get()) : waiting.end();
    if (parentWaiting != waiting.end() && parentWaiting->second > self) {
      self = stamp++;
      queue.push_back(calendar);
      continue;
    }
    waiting.erase(calendar.get());
    ordered.push_back(calendar);
  }
  return ordered;
}

}  // namespace zelqo
