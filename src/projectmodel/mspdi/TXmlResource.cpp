/*
 * Turns reads and writes of a resource into lookups and changes of child elements of its Resource
 * node, with no copy of the values kept; a calendar is stored as a UID alone and found again
 * through the document at each read.
 */
#include "projectmodel/mspdi/TXmlResource.h"

#include "projectmodel/mspdi/TXmlCalendar.h"
#include "projectmodel/mspdi/TXmlWrapper.h"
#include "projectmodel/mspdi/internal/XmlFields.h"

namespace zelqo {

using namespace mspdi_internal;

// Node_ is made through Dom_ because dom is already moved from by then, so Dom_ must stay declared
// before Node_.
TXmlResource::TXmlResource(std::shared_ptr<MspdiDocument> dom, pugi::xml_node node)
    : Dom_(std::move(dom)), Node_(node ? node : Dom_->CreateElement(u"Resource")) {}

CObject TXmlResource::get_ID() { return ReadIntegerObject(Node_, UIDField); }

void TXmlResource::set_ID(const CObject& value) { WriteObject(Node_, u"UID", value); }

Ref<ICalendar> TXmlResource::get_Calendar() {
  // The export leaves the element out for a resource without a calendar, so absent reads as
  // none, like "-1".
  const CString uid = TXmlWrapper::SafeString(Node_, u"ns:CalendarUID", true);
  if (uid.IsNull()) return nullptr;
  pugi::xml_node calendar = CalendarByUID(*Dom_, uid);
  // A UID for which no calendar is found reads as no calendar, without an error.
  if (!calendar) return nullptr;
  return MakeRef<TXmlCalendar>(Dom_, calendar);
}

void TXmlResource::set_Calendar(const Ref<ICalendar>& value) {
  if (!value) {
    TXmlWrapper::SafeSetString(Node_, u"CalendarUID", CString());
    return;
  }
  WriteObject(Node_, u"CalendarUID", value->get_ID());
}

CString TXmlResource::get_Description() { return TXmlWrapper::SafeString(Node_, u"ns:Name", true); }

void TXmlResource::set_Description(const CString& value) { TXmlWrapper::SafeSetString(Node_, u"Name", value); }

}  // namespace zelqo
