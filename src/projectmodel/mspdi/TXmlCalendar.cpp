#include "projectmodel/mspdi/TXmlCalendar.h"

#include "framework/system/IFormatProvider.h"
#include "projectmodel/mspdi/TXmlWrapper.h"
#include "projectmodel/mspdi/internal/XmlFields.h"

namespace zelqo {

using namespace mspdi_internal;

TXmlCalendar::TXmlCalendar(std::shared_ptr<MspdiDocument> dom, pugi::xml_node node)
    : Dom_(std::move(dom)), Node_(node ? node : Dom_->CreateElement(u"Calendar")) {}

CObject TXmlCalendar::get_ID() { return ReadIntegerObject(Node_, UIDField); }

void TXmlCalendar::set_ID(const CObject& value) { WriteObject(Node_, u"UID", value); }

CString TXmlCalendar::get_Description() { return TXmlWrapper::SafeString(Node_, u"ns:Name", true); }

void TXmlCalendar::set_Description(const CString& value) { TXmlWrapper::SafeSetString(Node_, u"Name", value); }

Ref<ICalendar> TXmlCalendar::get_Parent() {
  // The export leaves the element out for a calendar without a parent, so absent reads as
  // none, like "-1".
  const CString uid = TXmlWrapper::SafeString(Node_, u"ns:BaseCalendarUID", true);
  if (uid.IsNull()) return nullptr;
  // Later versions of Microsoft Project give a base calendar the parent 0, which names no
  // calendar of the file; read that as none too rather than refuse every file they save.
  if (uid.View() == u"0" && !Dom_->FindByUID(MspdiContainer::Calendars, 0)) return nullptr;
  pugi::xml_node parent = CalendarByUID(*Dom_, uid);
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
