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

pugi::xml_node CalendarByUID(MspdiDocument& doc, const CString& uid) {
  if (uid.View() == u"-1") return {};
  pugi::xml_node calendar = doc.FindByUID(MspdiContainer::Calendars, TXmlWrapper::ParseInteger(uid));
  if (!calendar) throw ImportException(CString::Format(u"Failed to locate calendar with UID: {0}", uid));
  return calendar;
}

}  // namespace zelqo::mspdi_internal
