// Field helpers shared by the element adapters.
#pragma once

#include <memory>
#include <string_view>

#include <pugixml.hpp>

#include "framework/system/CObject.h"
#include "framework/system/CString.h"
#include "projectmodel/mspdi/MspdiDocument.h"

namespace zelqo::mspdi_internal {

// A required integer child ("ns:UID", "ns:Priority", ...) as a 32-bit integer object.
CObject ReadIntegerObject(pugi::xml_node node, std::u16string_view name);
int32_t ReadInteger(pugi::xml_node node, std::u16string_view name);
// The text of an ID as the writers put it ("UID" = text of the ID).
void WriteObject(pugi::xml_node node, std::u16string_view name, const CObject& value);
// The Calendar element a calendar UID text names; "-1" gives null; an unknown UID raises
// ImportException "Failed to locate calendar with UID: ...".
pugi::xml_node CalendarByUID(MspdiDocument& doc, const CString& uid);

}  // namespace zelqo::mspdi_internal
