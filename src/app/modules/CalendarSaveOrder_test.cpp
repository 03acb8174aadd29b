// The order in which a save queues changed calendars: new parents before the new calendars
// below them, everything else in its place.
#include "app/modules/CalendarSaveOrder.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "projectmodel/Factory.h"

namespace zelqo {
namespace {

// Calendars by ID; parents given as (child, parent) pairs, in the order of the set.
std::vector<int64_t> OrderOf(const std::vector<int64_t>& ids, const std::vector<std::pair<int64_t, int64_t>>& parents) {
  std::map<int64_t, Ref<ICalendar>> byId;
  std::vector<Ref<ICalendar>> calendars;
  auto calendar = [&](int64_t id) -> Ref<ICalendar>& {
    Ref<ICalendar>& c = byId[id];
    if (!c) c = Factory::Instance()->CreateCalendar(CObject(id));
    return c;
  };
  for (int64_t id : ids) calendars.push_back(calendar(id));
  for (auto [child, parent] : parents) calendar(child)->set_Parent(calendar(parent));
  std::vector<int64_t> order;
  for (const Ref<ICalendar>& c : ParentFirstOrder(calendars)) order.push_back(c->get_ID().ToInt64());
  return order;
}

TEST(CalendarSaveOrder, NewParentsGoBeforeTheNewCalendarsBelowThem) {
  const struct {
    const char* name;
    std::vector<int64_t> set;
    std::vector<std::pair<int64_t, int64_t>> parents;
    std::vector<int64_t> expected;
  } cases[] = {
      {"no parents", {5, -3, 7}, {}, {5, -3, 7}},
      {"child before its new parent", {-4, -3}, {{-4, -3}}, {-3, -4}},
      // -6 is a new child of the stored calendar 5: it keeps its place before -3.
      {"a child of a stored calendar keeps its place", {-4, -6, -3}, {{-4, -3}, {-6, 5}}, {-6, -3, -4}},
      {"parent already first", {-3, -4}, {{-4, -3}}, {-3, -4}},
      {"three generations, leaf first", {-5, -4, -3}, {{-5, -4}, {-4, -3}}, {-3, -4, -5}},
      // A parent outside the set is not waited for.
      {"new parent not in the set", {-4, 9}, {{-4, -3}}, {-4, 9}},
      // A stored calendar (positive ID) changed below a new parent is not moved.
      {"stored child of a new parent", {8, -3}, {{8, -3}}, {-3, 8}},
  };
  for (const auto& c : cases) EXPECT_EQ(OrderOf(c.set, c.parents), c.expected) << c.name;
}

}  // namespace
}  // namespace zelqo
