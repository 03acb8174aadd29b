// TXmlResource: a Resource element of a Microsoft Project XML document presented as a
// resource (UID, Name, CalendarUID). Availability is not part of the exchange: the profiles
// are null and multitasking is off. Resources of a file compare as equal in order (0).
//
// Lifetime: holds its document alive; two adapters over one element see the same data.
#pragma once

#include <memory>

#include <pugixml.hpp>

#include "framework/system/BaseInterface.h"
#include "framework/system/IComparable.h"
#include "projectmodel/AvailabilityInterfaces.h"
#include "projectmodel/ResourceInterfaces.h"
#include "projectmodel/mspdi/MspdiDocument.h"
#include "projectmodel/mspdi/XmlInterfaces.h"

namespace zelqo {

class TXmlResource
    : public Implements<TBaseInterfacedObject, IResource, IInterfaceWithID, IComparable, IXMLDOMNode> {
 public:
  // A null node creates a new, detached Resource element.
  TXmlResource(std::shared_ptr<MspdiDocument> dom, pugi::xml_node node);

  pugi::xml_node get_Node() override { return Node_; }

  CObject get_ID() override;
  void set_ID(const CObject& value) override;
  bool get_AllowMultiTasking() override { return false; }
  void set_AllowMultiTasking(bool) override {}
  Ref<IAvailabilityProfile> get_AllocatedProfile() override { return nullptr; }
  Ref<ICalendar> get_Calendar() override;
  void set_Calendar(const Ref<ICalendar>& value) override;
  CString get_Description() override;
  void set_Description(const CString& value) override;
  Ref<IAvailabilityProfile> get_Profile() override { return nullptr; }
  void ResetAllocatedProfile() override {}

  int32_t CompareTo(const CObject&) override { return 0; }
  CString ToString() override { return get_Description(); }

 private:
  std::shared_ptr<MspdiDocument> Dom_;
  pugi::xml_node Node_;
};

}  // namespace zelqo
