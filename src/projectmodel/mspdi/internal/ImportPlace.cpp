/*
 * Turns the recorded element into a readable path, walking the live XML tree only when asked. The
 * steps are collected from the element up to the root, then joined in reverse, and the UID and the
 * recorded part are appended.
 */
#include "projectmodel/mspdi/internal/ImportPlace.h"

#include <vector>

#include "projectmodel/mspdi/MspdiDocument.h"

namespace zelqo::mspdi_internal {

namespace {

// "Name", or "Name[k]" (k from 1) when siblings share the name.
std::string Step(pugi::xml_node element) {
  const std::string_view name = MspdiDocument::LocalName(element);
  int32_t position = 1, total = 0;
  for (pugi::xml_node s = element.parent().first_child(); s; s = s.next_sibling()) {
    if (s.type() != pugi::node_element || MspdiDocument::LocalName(s) != name) continue;
    ++total;
    // The running total is the element's own place at this moment: the second of three Tasks gets
    // 2, while total goes on to 3.
    if (s == element) position = total;
  }
  std::string step(name);
  if (total > 1) step.append("[").append(std::to_string(position)).append("]");
  return step;
}

}  // namespace

std::string ImportPlace::Describe() const {
  if (!Element) return {};
  std::vector<std::string> steps;
  // The walk ends at the document node, which is not an element.
  for (pugi::xml_node n = Element; n && n.type() == pugi::node_element; n = n.parent()) steps.push_back(Step(n));
  std::string path;
  for (auto it = steps.rbegin(); it != steps.rend(); ++it) path.append("/").append(*it);
  const pugi::xml_node uid = MspdiDocument::Child(Element, u"UID");
  if (uid && MspdiDocument::HasValue(uid)) path.append(" (UID ").append(uid.child_value()).append(")");
  if (!Part) return path;
  int32_t seen = 0;
  for (pugi::xml_node c = Element.first_child(); c; c = c.next_sibling()) {
    if (!MspdiDocument::IsProjectElement(c, Part)) continue;
    if (seen++ == PartIndex) return path.append("/").append(Step(c));
  }
  // No child has that index, as with the default -1, so the part is named without a position.
  return path.append("/").append(Part);
}

}  // namespace zelqo::mspdi_internal
