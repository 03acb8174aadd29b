// Where an import is reading, kept cheaply while it runs and spelled out only when an error
// has to name the element: "/Project/Tasks/Task[12] (UID 40)" or
// "/Project/Tasks/Task[12] (UID 40)/PredecessorLink[2]".
#pragma once

#include <cstdint>
#include <string>

#include <pugixml.hpp>

namespace zelqo::mspdi_internal {

struct ImportPlace {
  // The element being read (a Calendar, Resource, Task, Assignment or a project field).
  pugi::xml_node Element;
  // A child element kind within it and its index among those children, when the reading is
  // there ("PredecessorLink", 0 for the first).
  const char* Part = nullptr;
  int32_t PartIndex = -1;

  void At(pugi::xml_node element, const char* part = nullptr, int32_t partIndex = -1) {
    Element = element;
    Part = part;
    PartIndex = partIndex;
  }
  // Empty when no element is set.
  std::string Describe() const;
};

}  // namespace zelqo::mspdi_internal
