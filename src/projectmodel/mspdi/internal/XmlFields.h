// Field helpers shared by the element adapters.
#pragma once

#include <memory>
#include <string_view>

#include <pugixml.hpp>

#include "framework/system/CObject.h"
#include "framework/system/CString.h"
#include "framework/system/CTimeSpan.h"
#include "projectmodel/ProjectEnums.h"
#include "projectmodel/mspdi/MspdiDocument.h"

namespace zelqo::mspdi_internal {

// The UID field of calendars, resources and tasks.
inline constexpr MspdiName UIDField(u"ns:UID");
// A task's links to its predecessors.
inline constexpr MspdiName PredecessorLinkName(u"PredecessorLink");

// A required integer child (UIDField, ...) as a 32-bit integer object.
CObject ReadIntegerObject(pugi::xml_node node, const MspdiName& name);
// The text of an ID as the writers put it ("UID" = text of the ID).
void WriteObject(pugi::xml_node node, std::u16string_view name, const CObject& value);
// The Calendar element a calendar UID text names; "-1" gives null; an unknown UID raises
// ImportException "Failed to locate calendar with UID: ...".
pugi::xml_node CalendarByUID(MspdiDocument& doc, const CString& uid);

// What a PredecessorLink says. Read by the task's dependency list and by the import, which
// makes the project's dependency from it without an adapter in between.
struct LinkFields {
  pugi::xml_node Predecessor;  // the Task element the PredecessorUID names
  pugi::xml_node PredecessorUIDField;  // its UID element
  DependencyType Relation;
  CTimeSpan Lag;
};
// ImportException for a missing PredecessorUID, Type or LinkLag, and "failes to locate
// predecessor task: '...'" when the UID names no task of the file.
LinkFields ReadLink(MspdiDocument& doc, pugi::xml_node link);

// What an Assignment says; ResourceUID and Units are read only when it has a resource
// (ResourceUID other than -65535, the format's "no resource"). The resource element is for
// the caller to find (MspdiDocument::FindByUID), which the import does once per resource.
struct AssignmentFields {
  bool HasResource = false;
  // The ResourceUID element (it has a value).
  pugi::xml_node ResourceUIDField;
  int32_t ResourceUID = 0;
  double Units = 0;
};
AssignmentFields ReadAssignment(pugi::xml_node assignment);

}  // namespace zelqo::mspdi_internal
