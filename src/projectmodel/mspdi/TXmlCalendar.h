// TXmlCalendar: a Calendar element of a Microsoft Project XML document presented as a
// calendar. Reads and writes go straight to the element (UID, Name, BaseCalendarUID); the
// exchange carries no working times, so the rules are always empty.
//
//   Ref<ICalendar> c = MakeRef<TXmlCalendar>(doc, element);   // or a null element: a new one
//   c->get_Parent();   // the BaseCalendarUID calendar, null for "-1" or none given
//
// Lifetime: holds its document alive; two adapters over one element see the same data.
#pragma once

#include <memory>

#include <pugixml.hpp>

#include "framework/system/BaseInterface.h"
#include "framework/collections/generic/GenericInterfaces.h"
#include "projectmodel/CalendarInterfaces.h"
#include "projectmodel/mspdi/MspdiDocument.h"
#include "projectmodel/mspdi/XmlInterfaces.h"

namespace zelqo {

class TXmlCalendar : public Implements<TBaseInterfacedObject, ICalendar, IInterfaceWithID, IXMLDOMNode> {
 public:
  // A null node creates a new, detached Calendar element.
  TXmlCalendar(std::shared_ptr<MspdiDocument> dom, pugi::xml_node node);

  pugi::xml_node get_Node() override { return Node_; }

  CObject get_ID() override;
  void set_ID(const CObject& value) override;
  CString get_Description() override;
  void set_Description(const CString& value) override;
  Ref<ICalendar> get_Parent() override;
  void set_Parent(const Ref<ICalendar>& value) override;
  Ref<ICalendarRuleList> get_Rules() override { return nullptr; }
  void set_Rules(const Ref<ICalendarRuleList>&) override {}
  Ref<List<Ref<ICalendarRule>>> GetRules(const CDateTime&, const CDateTime&, CalendarRuleType, bool) override {
    return nullptr;
  }

  CString ToString() override { return get_Description(); }

 private:
  std::shared_ptr<MspdiDocument> Dom_;
  pugi::xml_node Node_;
};

}  // namespace zelqo
