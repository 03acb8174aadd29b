// The rules of a read style sheet: a declaration (property code and value text), the list of a
// rule's declarations, a rule (selector name, attribute filter, declarations) and the rules of
// a sheet by unique key.
#pragma once

#include <cstdint>

#include "framework/collections/IDictionary.h"
#include "framework/collections/IList.h"
#include "framework/system/BaseInterface.h"
#include "framework/system/CString.h"

namespace zelqo {

class IStyleSelector;

class ICssPropertyValue : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{DA9FCF6C-C5A4-4F71-B885-FFA32C7286EE}");

  // The code in the parser's property table; 109 for a name that is not in it.
  virtual int32_t PropertyID() = 0;
  // The value text exactly as written.
  virtual CString Value() = 0;

 protected:
  ~ICssPropertyValue() = default;
};

class ICssPropertyValueList : public virtual IList {
 public:
  static constexpr GUID IID = Guid("{6E0B7C51-2F4A-4C7E-9A63-1D5B8E40C2F7}");

  virtual Ref<ICssPropertyValue> get_PropertyValue(int32_t index) = 0;
  virtual void set_PropertyValue(int32_t index, const Ref<ICssPropertyValue>& value) = 0;

 protected:
  ~ICssPropertyValueList() = default;
};

class ICssClass : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{F1F6BB7F-7FD2-4F25-BA8B-95F51D6DD7BB}");

  // The lower-cased selector text before its filter.
  virtual CString ClassName() = 0;
  // Whether the filter wrote at least one condition.
  virtual bool HasAttributes() = 0;
  // Tri-states: -1 no condition, 1 must be true, 0 must be false.
  virtual int32_t HasChildren() = 0;
  virtual int32_t HasParent() = 0;
  virtual int32_t IsExpanded() = 0;
  virtual int32_t IsOddRow() = 0;
  virtual int32_t IsRepeat() = 0;
  // Int32 levels and texts ("odd", "even", ranges); nil for no level condition.
  virtual Ref<IList> Level() = 0;
  // Lower case; null for no condition.
  virtual CString TaskType() = 0;
  // The declarations in text order.
  virtual Ref<ICssPropertyValueList> CssProperties() = 0;
  // Whether the filter accepts the element: true without conditions. A level range whose
  // ends are no numbers raises the framework's conversion error.
  virtual bool Matches(IStyleSelector* element) = 0;

 protected:
  ~ICssClass() = default;
};

// Rules by key, in the culture order of the keys; IndexOfKey takes a CString key.
class ICssClassList : public virtual SortedList {
 public:
  static constexpr GUID IID = Guid("{3C9A4E27-8B15-4D6F-A0E2-57F1C86B9D34}");

  // Nil for a key that is not present.
  virtual Ref<ICssClass> get_CssClass(const CString& key) = 0;
  virtual void set_CssClass(const CString& key, const Ref<ICssClass>& value) = 0;

 protected:
  ~ICssClassList() = default;
};

}  // namespace zelqo
