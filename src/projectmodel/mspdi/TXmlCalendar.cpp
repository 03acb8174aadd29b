#include "projectmodel/mspdi/TXmlCalendar.h"

#include "framework/system/IFormatProvider.h"
#include "projectmodel/mspdi/TXmlWrapper.h"
#include "projectmodel/mspdi/internal/XmlFields.h"

namespace zelqo {

using namespace mspdi_internal;

TXmlCalendar::TXmlCalendar(std::shared_ptr<MspdiDocument> dom, pugi::xml_node node)
    : Dom_(std::move(dom)), Node_(node ? node : Dom_->CreateElement(u"Calendar")) {}

CObject TXmlCalendar::get_ID() { return ReadIntegerObject(Node_, u"ns:UID"); }

void TXmlCalendar::set_ID(const CObject& value) { WriteObject(Node_, u"UID", value); }

CString TXmlCalendar::get_Description() { return TXmlWrapper::SafeString(Node_, u"ns:Name", true); }

void TXmlCalendar::set_Description(const CString& value) { TXmlWrapper::SafeSetString(Node_, u"Name", value); }

Ref<ICalendar> TXmlCalendar::get_Parent() {
  pugi::xml_node parent = CalendarByUID(*Dom_, TXmlWrapper::SafeString(Node_, u"ns:BaseCalendarUID", false));
  if (!parent) return nullptr;
  return MakeRef<TXmlCalendar>(Dom_, parent);
}

void TXmlCalendar::set_Parent(const Ref<ICalendar>& value) {
  if (!value) {
    TXmlWrapper::SafeSetString(Node_, u"BaseCalendarUID", CString());
    return;
  }
  WriteObject(Node_, u"BaseCalendarUID", value->get_ID());
}

}  // namespace zelqo
