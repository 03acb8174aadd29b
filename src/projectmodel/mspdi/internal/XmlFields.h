// Field helpers shared by the element adapters.
#pragma once

#include <cstdint>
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

// A PredecessorLink's own fields, read before its predecessor is looked up: the import reads
// a task's links while the task's elements are fresh in memory and looks the predecessors up
// once every task is known. What reading raised is raised by the accessors in the order
// ReadLink raises it: PredecessorKey raises what reading the three fields and the UID raised,
// Relation and Lag what reading Type and LinkLag raised. They raise it by reading the link
// again, so the link's element stays as it is until then; the error is not kept, so that a
// large file's links are dropped without a pass over them.
class LinkRead {
 public:
  explicit LinkRead(pugi::xml_node link);

  // The UID the link names.
  int32_t PredecessorKey() const;
  // That UID as the file spells it, for the error that no task has it.
  CString PredecessorText() const;
  DependencyType Relation() const;
  CTimeSpan Lag() const;

 private:
  enum class Stage : uint8_t { Reading, KeyRead, Done };
  // Reads as far as it can; raises what stops it.
  void Read();
  void RaiseUnless(Stage reached) const;

  pugi::xml_node Link_;
  CTimeSpan Lag_;
  int32_t Key_ = 0;
  DependencyType Relation_{};
  Stage Stage_ = Stage::Reading;
};
// ImportException "failes to locate predecessor task: '...'" naming the link's PredecessorUID.
[[noreturn]] void RaisePredecessorNotFound(const LinkRead& link);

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
// The same from the assignment's ResourceUID and Units elements (null when absent), found
// by the caller.
AssignmentFields ReadAssignment(pugi::xml_node resourceUIDField, pugi::xml_node unitsField);
// The names ReadAssignment looks for, in the order of its two-field form.
inline constexpr MspdiName AssignmentFieldNames[] = {MspdiName(u"ns:ResourceUID"), MspdiName(u"ns:Units")};

}  // namespace zelqo::mspdi_internal
