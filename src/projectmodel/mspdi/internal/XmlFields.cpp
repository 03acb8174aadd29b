#include "projectmodel/mspdi/internal/XmlFields.h"

#include "projectmodel/mspdi/ImportException.h"
#include "projectmodel/mspdi/TXmlWrapper.h"

namespace zelqo::mspdi_internal {

CObject ReadIntegerObject(pugi::xml_node node, std::u16string_view name) {
  return CObject(ReadInteger(node, name));
}

int32_t ReadInteger(pugi::xml_node node, std::u16string_view name) {
  return TXmlWrapper::ParseInteger(TXmlWrapper::SafeString(node, name, false));
}

void WriteObject(pugi::xml_node node, std::u16string_view name, const CObject& value) {
  TXmlWrapper::SafeSetString(node, name, value.ToString());
}

LinkFields ReadLink(MspdiDocument& doc, pugi::xml_node link) {
  const CString uid = TXmlWrapper::SafeString(link, u"ns:PredecessorUID", false);
  // An empty Type reads like any other unknown code (start-start); an absent one is an error.
  const pugi::xml_node typeField = MspdiDocument::Child(link, u"ns:Type");
  const CString type = !typeField                           ? TXmlWrapper::SafeString(link, u"ns:Type", false)
                       : MspdiDocument::HasValue(typeField) ? MspdiDocument::ValueOf(typeField)
                                                            : CString();
  const CString lag = TXmlWrapper::SafeString(link, u"ns:LinkLag", false);
  LinkFields fields;
  fields.Predecessor = doc.FindByUID(MspdiContainer::Tasks, TXmlWrapper::ParseInteger(uid));
  if (!fields.Predecessor) throw ImportException(CString::Format(u"failes to locate predecessor task: '{0}'", uid));
  fields.Relation = TXmlWrapper::RelationFromXml(type);
  fields.Lag = TXmlWrapper::LinkLagToTimeSpan(TXmlWrapper::ParseInteger(lag));
  return fields;
}

AssignmentFields ReadAssignment(MspdiDocument& doc, pugi::xml_node assignment) {
  AssignmentFields fields;
  fields.ResourceUID = TXmlWrapper::SafeString(assignment, u"ns:ResourceUID", false);
  if (fields.ResourceUID.View() == u"-65535") return fields;
  fields.HasResource = true;
  fields.Resource = doc.FindByUID(MspdiContainer::Resources, TXmlWrapper::ParseInteger(fields.ResourceUID));
  fields.Units = TXmlWrapper::ParseUnits(TXmlWrapper::SafeString(assignment, u"ns:Units", false));
  return fields;
}

pugi::xml_node CalendarByUID(MspdiDocument& doc, const CString& uid) {
  if (uid.View() == u"-1") return {};
  pugi::xml_node calendar = doc.FindByUID(MspdiContainer::Calendars, TXmlWrapper::ParseInteger(uid));
  if (!calendar) throw ImportException(CString::Format(u"Failed to locate calendar with UID: {0}", uid));
  return calendar;
}

}  // namespace zelqo::mspdi_internal
