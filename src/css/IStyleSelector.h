// IStyleSelector: one element of a selector chain (element name, CSS classes, inline style
// and the facts about the data row that rule filters test); IStyleSelectorList: the chain,
// outermost element first, and the key under which the cascade caches the resolved style.
#pragma once

#include <cstdint>

#include "framework/collections/IList.h"
#include "framework/system/BaseInterface.h"
#include "framework/system/CObject.h"
#include "framework/system/CString.h"

namespace zelqo {

class IStyleSelector : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{245F1B57-7D63-4FD5-8110-50E858777E71}");

  // A free attribute text: part of order, equality, hash and text form, never of a rule test.
  virtual CString get_Attribute() = 0;
  virtual void set_Attribute(const CString& value) = 0;
  // The element name ("tr", "ganttbar"), fixed at construction.
  virtual CString get_HTMLClass() = 0;
  // CSS class names separated by single spaces.
  virtual CString get_ClassSelector() = 0;
  virtual void set_ClassSelector(const CString& value) = 0;
  // The object being styled, for LoadStyle handlers; never part of order, equality or hash.
  virtual CObject get_Source() = 0;
  virtual void set_Source(const CObject& value) = 0;
  // Inline declarations applied after every rule.
  virtual CString get_StyleOverride() = 0;
  virtual void set_StyleOverride(const CString& value) = 0;
  virtual bool get_HasChildren() = 0;
  virtual void set_HasChildren(bool value) = 0;
  virtual bool get_IsExpanded() = 0;
  virtual void set_IsExpanded(bool value) = 0;
  virtual bool get_IsOddRow() = 0;
  virtual void set_IsOddRow(bool value) = 0;
  virtual bool get_IsRepeat() = 0;
  virtual void set_IsRepeat(bool value) = 0;
  // The row's depth, 0 for a top-level row.
  virtual int32_t get_Level() = 0;
  virtual void set_Level(int32_t value) = 0;
  // The row's task type name in lower case; null when there is none.
  virtual CString get_TaskType() = 0;
  virtual void set_TaskType(const CString& value) = 0;

 protected:
  ~IStyleSelector() = default;
};

class IStyleSelectorList : public virtual IList {
 public:
  static constexpr GUID IID = Guid("{609653C0-A5AE-47F5-8DB0-585885A0659E}");

  virtual Ref<IStyleSelector> get_Item_selector(int32_t index) = 0;
  virtual void set_Item_selector(int32_t index, const Ref<IStyleSelector>& value) = 0;

 protected:
  ~IStyleSelectorList() = default;
};

}  // namespace zelqo
