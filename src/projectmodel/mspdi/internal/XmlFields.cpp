#include "projectmodel/mspdi/internal/XmlFields.h"

#include <iterator>
#include <optional>
#include <string_view>

#include "projectmodel/mspdi/ImportException.h"
#include "projectmodel/mspdi/TXmlWrapper.h"

namespace zelqo::mspdi_internal {

CObject ReadIntegerObject(pugi::xml_node node, const MspdiName& name) {
  return CObject(TXmlWrapper::FieldInteger(MspdiDocument::Child(node, name), name.Spelled()));
}

void WriteObject(pugi::xml_node node, std::u16string_view name, const CObject& value) {
  TXmlWrapper::SafeSetString(node, name, value.ToString());
}

LinkFields ReadLink(MspdiDocument& doc, pugi::xml_node link) {
  static constexpr MspdiName names[] = {MspdiName(u"ns:PredecessorUID"), MspdiName(u"ns:Type"),
                                        MspdiName(u"ns:LinkLag")};
  pugi::xml_node found[std::size(names)];
  MspdiDocument::Children(link, names, found);
  // The plain texts the format writes are read in place. Any other text is read as a text
  // object, in the same order as the plain ones would be, so that the same error comes first.
  const std::optional<int32_t> plainUID = TXmlWrapper::PlainFieldInteger(found[0]);
  const CString uid = plainUID ? CString() : TXmlWrapper::FieldValue(found[0], names[0].Spelled(), false);
  const char* plainType = found[1] ? MspdiDocument::PlainValueOf(found[1]) : nullptr;
  // An empty Type reads like any other unknown code (start-start); an absent one is an error.
  const CString type =
      plainType ? CString() : TXmlWrapper::FieldValue(found[1], names[1].Spelled(), static_cast<bool>(found[1]));
  const std::optional<int32_t> plainLag = TXmlWrapper::PlainFieldInteger(found[2]);
  const CString lag = plainLag ? CString() : TXmlWrapper::FieldValue(found[2], names[2].Spelled(), false);
  LinkFields fields;
  fields.Predecessor = doc.FindByUID(MspdiContainer::Tasks, plainUID ? *plainUID : TXmlWrapper::ParseInteger(uid),
                                     &fields.PredecessorUIDField);
  if (!fields.Predecessor)
    throw ImportException(CString::Format(u"failes to locate predecessor task: '{0}'",
                                          plainUID ? CString(MspdiDocument::PlainValueOf(found[0])) : uid));
  fields.Relation = plainType ? TXmlWrapper::RelationFromXml(std::string_view(plainType))
                              : TXmlWrapper::RelationFromXml(type);
  fields.Lag = TXmlWrapper::LinkLagToTimeSpan(plainLag ? *plainLag : TXmlWrapper::ParseInteger(lag));
  return fields;
}

AssignmentFields ReadAssignment(pugi::xml_node assignment) {
  static constexpr MspdiName names[] = {MspdiName(u"ns:ResourceUID"), MspdiName(u"ns:Units")};
  // The format's "no resource".
  static constexpr char NoResource[] = "-65535";
  pugi::xml_node found[std::size(names)];
  MspdiDocument::Children(assignment, names, found);
  AssignmentFields fields;
  // The plain texts the format writes are read in place; any other text as a text object.
  const char* plainUID = found[0] ? MspdiDocument::PlainValueOf(found[0]) : nullptr;
  const CString uid = plainUID ? CString() : TXmlWrapper::FieldValue(found[0], names[0].Spelled(), false);
  fields.ResourceUIDField = found[0];
  if (plainUID ? std::string_view(plainUID) == NoResource : uid.View() == u"-65535") return fields;
  fields.HasResource = true;
  const std::optional<int32_t> plainKey = TXmlWrapper::PlainFieldInteger(found[0]);
  fields.ResourceUID = plainKey ? *plainKey : TXmlWrapper::ParseInteger(plainUID ? CString(plainUID) : uid);
  // A plain positive count is the value the general parser gives it; zero, a sign or a
  // fraction go through that parser.
  const std::optional<int32_t> plainUnits = TXmlWrapper::PlainFieldInteger(found[1]);
  fields.Units = plainUnits && *plainUnits > 0
                     ? *plainUnits
                     : TXmlWrapper::ParseUnits(TXmlWrapper::FieldValue(found[1], names[1].Spelled(), false));
  return fields;
}

pugi::xml_node CalendarByUID(MspdiDocument& doc, const CString& uid) {
  if (uid.View() == u"-1") return {};
  pugi::xml_node calendar = doc.FindByUID(MspdiContainer::Calendars, TXmlWrapper::ParseInteger(uid));
  if (!calendar) throw ImportException(CString::Format(u"Failed to locate calendar with UID: {0}", uid));
  return calendar;
}

}  // namespace zelqo::mspdi_internal
