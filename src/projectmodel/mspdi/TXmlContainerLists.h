// The Calendars, Resources and Tasks containers of a Microsoft Project XML document presented
// as the model's calendar, resource and task lists. Count and the item by index read the
// document (every item is a new adapter over its element); Add writes a new element from a
// model object and creates the container once, when it is first needed. The other list
// operations belong to the plain array list underneath, whose storage stays empty; its
// enumerator reads through Count and the item by index.
//
//   Ref<TXmlCalendarList> calendars = MakeRef<TXmlCalendarList>(doc);
//   for (int32_t i = 0; i < calendars->Count(); ++i) calendars->get_Item_calendar(i);
//
// Lifetime: each list holds its document alive and sees elements appended after it was made.
#pragma once

#include <memory>

#include <pugixml.hpp>

#include "framework/collections/CArrayList.h"
#include "projectmodel/CalendarInterfaces.h"
#include "projectmodel/ResourceInterfaces.h"
#include "projectmodel/mspdi/MspdiDocument.h"

namespace zelqo {

class TXmlCalendarList : public Implements<CArrayList, ICalendarList> {
 public:
  explicit TXmlCalendarList(std::shared_ptr<MspdiDocument> dom);

  int32_t Count() override;
  // ImportException "No data in calendar list" while the document has no Calendars.
  CObject get_Item(int32_t index) override;
  Ref<ICalendar> get_Item_calendar(int32_t index) override;
  void set_Item_calendar(int32_t index, const Ref<ICalendar>& value) override;
  // Writes the calendar's UID, Name and BaseCalendarUID; answers the new element's index.
  // ArgumentOutOfRangeException when value holds no calendar.
  int32_t Add(const CObject& value) override;
  // NotImplementedException.
  Ref<ICalendar> Lookup(const CObject& id) override;

 private:
  std::shared_ptr<MspdiDocument> Dom_;
  MspdiNodeList DomList_;
};

class TXmlResourceList : public Implements<CArrayList, IResourceList> {
 public:
  explicit TXmlResourceList(std::shared_ptr<MspdiDocument> dom);

  int32_t Count() override;
  CObject get_Item(int32_t index) override;
  // Writing an item does nothing.
  void set_Item(int32_t, const CObject&) override {}
  Ref<IResource> get_Item_resource(int32_t index) override;
  void set_Item_resource(int32_t, const Ref<IResource>&) override {}
  // Writes the resource's UID, Name and CalendarUID; answers the new element's index.
  int32_t Add(const CObject& value) override;
  // Always null: a file's resources are found through the import's own maps.
  Ref<IResource> Lookup(const CObject&) override { return nullptr; }

 private:
  std::shared_ptr<MspdiDocument> Dom_;
  MspdiNodeList DomList_;
};

}  // namespace zelqo
