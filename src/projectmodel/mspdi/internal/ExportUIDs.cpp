/*
 * Gives the calendars, resources, tasks and assignments of a document positive UIDs and redirects
 * the references between them. Renumber handles one container and returns a map from old UID text
 * to new, which Follow then applies to the fields that refer to that container. References cross
 * containers, so all renumbering comes first. The document's UID indexes are dropped last, as they
 * would describe the old numbers.
 */
#include "projectmodel/mspdi/internal/ExportUIDs.h"

#include <cstdint>
#include <limits>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace zelqo::mspdi_internal {

namespace {

// Written UID text to the UID the document now gives that element; the first element met
// with a text keeps it for every reference.
using UidMap = std::unordered_map<std::string, std::string>;

pugi::xml_node Field(pugi::xml_node element, std::u16string_view name) { return MspdiDocument::Child(element, name); }

std::string TextOf(pugi::xml_node field) { return field ? std::string(field.child_value()) : std::string(); }

std::vector<pugi::xml_node> Elements(MspdiDocument& document, MspdiContainer container) {
  std::vector<pugi::xml_node> elements;
  const std::string item = Utf16ToUtf8(MspdiDocument::ItemName(container));
  for (pugi::xml_node c = document.Container(container).first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_element && MspdiDocument::IsProjectElement(c, item)) elements.push_back(c);
  return elements;
}

// Readers take UIDs as 32-bit numbers.
bool IsKeepable(const std::string& text, int64_t& value) {
  // The range is tested on the 64-bit value, so 2147483648 is refused instead of wrapping to a
  // negative number.
  return MspdiDocument::TryParseInteger(text, value) && value > 0 && value <= std::numeric_limits<int32_t>::max();
}

// Usable UIDs stay and the rest are numbered above the highest of them. For "-1", "5", "5", "0"
// the first pass keeps the first 5, and the second gives 6, 7 and 8; references to "5" stay with
// the first bearer.
UidMap Renumber(const std::vector<pugi::xml_node>& elements) {
  UidMap map;
  std::unordered_set<int64_t> kept;
  std::vector<bool> keeps(elements.size(), false);
  int64_t highest = 0;
  for (size_t i = 0; i < elements.size(); ++i) {
    const std::string text = TextOf(Field(elements[i], u"UID"));
    int64_t value = 0;
    // The insert fails for a value already kept, which sends a duplicate to the second pass.
    if (IsKeepable(text, value) && kept.insert(value).second) {
      keeps[i] = true;
      highest = std::max(highest, value);
      map.emplace(text, text);
    }
  }
  int64_t next = highest;
  for (size_t i = 0; i < elements.size(); ++i) {
    if (keeps[i]) continue;
    pugi::xml_node uid = Field(elements[i], u"UID");
    if (!uid) uid = MspdiDocument::AppendElement(elements[i], u"UID");
    const std::string fresh = std::to_string(++next);
    // The old text must be recorded before SetValue overwrites it; emplace leaves an earlier entry
    // for the same text in place.
    map.emplace(TextOf(uid), fresh);
    MspdiDocument::SetValue(uid, fresh.c_str());
  }
  return map;
}

void Follow(pugi::xml_node element, std::u16string_view name, const UidMap& map) {
  const pugi::xml_node field = Field(element, name);
  if (!field) return;
  // The lookup is by the text as written. A reference that matches no entry is left unchanged.
  const auto found = map.find(TextOf(field));
  if (found != map.end()) MspdiDocument::SetValue(field, found->second.c_str());
}

}  // namespace

void GivePositiveUIDs(MspdiDocument& document) {
  const std::vector<pugi::xml_node> calendars = Elements(document, MspdiContainer::Calendars);
  const std::vector<pugi::xml_node> resources = Elements(document, MspdiContainer::Resources);
  const std::vector<pugi::xml_node> tasks = Elements(document, MspdiContainer::Tasks);
  const std::vector<pugi::xml_node> assignments = Elements(document, MspdiContainer::Assignments);
  const UidMap calendarUIDs = Renumber(calendars);
  const UidMap resourceUIDs = Renumber(resources);
  const UidMap taskUIDs = Renumber(tasks);
  // The map is dropped because none of the references followed below names an assignment.
  Renumber(assignments);
  for (pugi::xml_node c : calendars) Follow(c, u"BaseCalendarUID", calendarUIDs);
  for (pugi::xml_node r : resources) Follow(r, u"CalendarUID", calendarUIDs);
  for (pugi::xml_node t : tasks)
    for (pugi::xml_node link = t.first_child(); link; link = link.next_sibling())
      if (MspdiDocument::IsProjectElement(link, "PredecessorLink")) Follow(link, u"PredecessorUID", taskUIDs);
  for (pugi::xml_node a : assignments) {
    Follow(a, u"TaskUID", taskUIDs);
    Follow(a, u"ResourceUID", resourceUIDs);
  }
  document.ForgetUIDIndexes();
}

}  // namespace zelqo::mspdi_internal
