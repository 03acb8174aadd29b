/*
 * Both lists turn a container's elements into model objects on demand: the node list finds the
 * element, and a read wraps it in a fresh adapter. Add runs the other way: it checks the value's
 * interface, fills a detached element through an adapter's setters, and then appends that element
 * to the container. The document is the state both directions share; no model object is kept here.
 */
#include "projectmodel/mspdi/TXmlContainerLists.h"

#include "framework/system/CException.h"
#include "framework/system/IFormatProvider.h"
#include "projectmodel/mspdi/ImportException.h"
#include "projectmodel/mspdi/TXmlCalendar.h"
#include "projectmodel/mspdi/TXmlResource.h"
#include "projectmodel/mspdi/internal/ListHelpers.h"

namespace zelqo {

using namespace mspdi_internal;


// ---- TXmlCalendarList ----

TXmlCalendarList::TXmlCalendarList(std::shared_ptr<MspdiDocument> dom)
    : Dom_(dom), DomList_(std::move(dom), MspdiContainer::Calendars) {}

int32_t TXmlCalendarList::Count() { return DomList_.Count(); }

CObject TXmlCalendarList::get_Item(int32_t index) { return CObject(get_Item_calendar(index)); }

Ref<ICalendar> TXmlCalendarList::get_Item_calendar(int32_t index) {
  // Checked first so that a missing container is told apart from a bad index: a list of four
  // calendars answers index 4 with ArgumentOutOfRangeException instead.
  if (!DomList_.HasParent()) throw ImportException(u"No data in calendar list");
  return MakeRef<TXmlCalendar>(Dom_, ElementAt(DomList_, index));
}

void TXmlCalendarList::set_Item_calendar(int32_t index, const Ref<ICalendar>& value) {
  // Goes to the array list's own storage, which Add never fills, so even index 0 of a filled
  // container is out of range.
  CArrayList::set_Item(index, CObject(value));
}

int32_t TXmlCalendarList::Add(const CObject& value) {
  const Ref<ICalendar> calendar = Required<ICalendar>(value, u"Value must support ICalendar interface.");
  // The element stays detached until the append below, so a getter or setter that throws part-way
  // leaves the container unchanged.
  const Ref<TXmlCalendar> element = MakeRef<TXmlCalendar>(Dom_, pugi::xml_node());
  element->set_ID(calendar->get_ID());
  element->set_Description(calendar->get_Description());
  // This writes a reference to the parent; the parent calendar itself has to be added by the
  // caller.
  element->set_Parent(calendar->get_Parent());
  return AppendToContainer(*Dom_, MspdiContainer::Calendars, DomList_, element->get_Node());
}

Ref<ICalendar> TXmlCalendarList::Lookup(const CObject&) { throw NotImplementedException(); }

// ---- TXmlResourceList ----

TXmlResourceList::TXmlResourceList(std::shared_ptr<MspdiDocument> dom)
    : Dom_(dom), DomList_(std::move(dom), MspdiContainer::Resources) {}

int32_t TXmlResourceList::Count() { return DomList_.Count(); }

CObject TXmlResourceList::get_Item(int32_t index) { return CObject(get_Item_resource(index)); }

Ref<IResource> TXmlResourceList::get_Item_resource(int32_t index) {
  return MakeRef<TXmlResource>(Dom_, ElementAt(DomList_, index));
}

int32_t TXmlResourceList::Add(const CObject& value) {
  const Ref<IResource> resource = Required<IResource>(value, u"Value must support IResource interface.");
  const Ref<TXmlResource> element = MakeRef<TXmlResource>(Dom_, pugi::xml_node());
  element->set_ID(resource->get_ID());
  element->set_Description(resource->get_Description());
  element->set_Calendar(resource->get_Calendar());
  return AppendToContainer(*Dom_, MspdiContainer::Resources, DomList_, element->get_Node());
}

}  // namespace zelqo
