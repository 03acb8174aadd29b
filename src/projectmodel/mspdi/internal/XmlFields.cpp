#include "projectmodel/mspdi/internal/XmlFields.h"

#include <iterator>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "framework/system/Exception.h"
#include "projectmodel/mspdi/ImportException.h"
#include "projectmodel/mspdi/TXmlWrapper.h"

namespace zelqo::mspdi_internal {

CObject ReadIntegerObject(pugi::xml_node node, const MspdiName& name) {
  return CObject(TXmlWrapper::FieldInteger(MspdiDocument::Child(node, name), name.Spelled()));
}

void WriteObject(pugi::xml_node node, std::u16string_view name, const CObject& value) {
  TXmlWrapper::SafeSetString(node, name, value.ToString());
}

namespace {

constexpr MspdiName LinkFieldNames[] = {MspdiName(u"ns:PredecessorUID"), MspdiName(u"ns:Type"),
                                        MspdiName(u"ns:LinkLag")};

}  // namespace

LinkRead::LinkRead(pugi::xml_node link) : Link_(link) {
  try {
    Read();
  } catch (const Exception&) {
    // Raised again when the part that failed is asked for.
  }
}

void LinkRead::Read() {
  const auto& names = LinkFieldNames;
  pugi::xml_node found[std::size(names)];
  MspdiDocument::Children(Link_, names, found);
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
  Key_ = plainUID ? *plainUID : TXmlWrapper::ParseInteger(uid);
  Stage_ = Stage::KeyRead;
  Relation_ =
      plainType ? TXmlWrapper::RelationFromXml(std::string_view(plainType)) : TXmlWrapper::RelationFromXml(type);
  Lag_ = TXmlWrapper::LinkLagToTimeSpan(plainLag ? *plainLag : TXmlWrapper::ParseInteger(lag));
  Stage_ = Stage::Done;
}

void LinkRead::RaiseUnless(Stage reached) const {
  if (Stage_ >= reached) return;
  LinkRead again = *this;
  again.Read();
  throw std::logic_error("LinkRead: the link was changed since it was read");
}

int32_t LinkRead::PredecessorKey() const {
  RaiseUnless(Stage::KeyRead);
  return Key_;
}

CString LinkRead::PredecessorText() const {
  RaiseUnless(Stage::KeyRead);
  const pugi::xml_node uid = MspdiDocument::Child(Link_, LinkFieldNames[0]);
  if (TXmlWrapper::PlainFieldInteger(uid)) return CString(MspdiDocument::PlainValueOf(uid));
  return TXmlWrapper::FieldValue(uid, LinkFieldNames[0].Spelled(), false);
}

DependencyType LinkRead::Relation() const {
  RaiseUnless(Stage::Done);
  return Relation_;
}

CTimeSpan LinkRead::Lag() const {
  RaiseUnless(Stage::Done);
  return Lag_;
}

void RaisePredecessorNotFound(const LinkRead& link) {
  throw ImportException(CString::Format(u"failes to locate predecessor task: '{0}'", link.PredecessorText()));
}

LinkFields ReadLink(MspdiDocument& doc, pugi::xml_node link) {
  const LinkRead read(link);
  LinkFields fields;
  fields.Predecessor = doc.FindByUID(MspdiContainer::Tasks, read.PredecessorKey(), &fields.PredecessorUIDField);
  if (!fields.Predecessor) RaisePredecessorNotFound(read);
  fields.Relation = read.Relation();
  fields.Lag = read.Lag();
  return fields;
}

AssignmentFields ReadAssignment(pugi::xml_node assignment) {
  pugi::xml_node found[std::size(AssignmentFieldNames)];
  MspdiDocument::Children(assignment, AssignmentFieldNames, found);
  return ReadAssignment(found[0], found[1]);
}

AssignmentFields ReadAssignment(pugi::xml_node resourceUIDField, pugi::xml_node unitsField) {
  // The format's "no resource".
  static constexpr char NoResource[] = "-65535";
  AssignmentFields fields;
  // The plain texts the format writes are read in place; any other text as a text object.
  const char* plainUID = resourceUIDField ? MspdiDocument::PlainValueOf(resourceUIDField) : nullptr;
  const CString uid =
      plainUID ? CString() : TXmlWrapper::FieldValue(resourceUIDField, AssignmentFieldNames[0].Spelled(), false);
  fields.ResourceUIDField = resourceUIDField;
  if (plainUID ? std::string_view(plainUID) == NoResource : uid.View() == u"-65535") return fields;
  fields.HasResource = true;
  const std::optional<int32_t> plainKey = TXmlWrapper::PlainFieldInteger(resourceUIDField);
  fields.ResourceUID = plainKey ? *plainKey : TXmlWrapper::ParseInteger(plainUID ? CString(plainUID) : uid);
  // A plain positive count is the value the general parser gives it; zero, a sign or a
  // fraction go through that parser.
  const std::optional<int32_t> plainUnits = TXmlWrapper::PlainFieldInteger(unitsField);
  fields.Units = plainUnits && *plainUnits > 0
                     ? *plainUnits
                     : TXmlWrapper::ParseUnits(TXmlWrapper::FieldValue(unitsField, AssignmentFieldNames[1].Spelled(), false));
  return fields;
}

pugi::xml_node CalendarByUID(MspdiDocument& doc, const CString& uid) {
  if (uid.View() == u"-1") return {};
  pugi::xml_node calendar = doc.FindByUID(MspdiContainer::Calendars, TXmlWrapper::ParseInteger(uid));
  if (!calendar) throw ImportException(CString::Format(u"Failed to locate calendar with UID: {0}", uid));
  return calendar;
}

}  // namespace zelqo::mspdi_internal
