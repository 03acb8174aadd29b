// Interfaces of the Microsoft Project XML adapters: IXMLDOMNode answers the element an
// adapter stands for (the writers attach a new adapter's element by asking for it), IXmlTask
// adds a task element's outline level.
#pragma once

#include <cstdint>

#include <pugixml.hpp>

#include "framework/system/BaseInterface.h"
#include "projectmodel/TaskInterfaces.h"

namespace zelqo {

// The element behind an adapter; the handle lives as long as the adapter's document.
class IXMLDOMNode : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{2933BF80-7B36-11D2-B20E-00C04F983E60}");

  virtual pugi::xml_node get_Node() = 0;

 protected:
  ~IXMLDOMNode() = default;
};

class IXmlTask : public virtual ITask {
 public:
  static constexpr GUID IID = Guid("{6D03EB6B-3F74-48D5-9B07-4E362486BDBA}");

  virtual pugi::xml_node get_Node() = 0;
  // 1 for a top-level task.
  virtual int32_t get_OutlineLevel() = 0;
  virtual void set_OutlineLevel(int32_t value) = 0;

 protected:
  ~IXmlTask() = default;
};

}  // namespace zelqo
