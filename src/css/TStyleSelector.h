// TStyleSelector: one element of a selector chain as a control builds it for a style lookup.
//
//   auto cell = MakeRef<TStyleSelector>(u"td", u"hierarchy right_align", CString(), CString(), row);
//   cell->set_Level(1);
//   cell->ToString();                    // "td.hierarchy right_align"
//   GetCandidateRuleNames(cell.get());   // td, td.hierarchy, .hierarchy, td.right_align, .right_align
//
// Order and equality ignore Source. Equals is not symmetric: an empty text in this element
// matches any text in the other. The hash is computed on first use and kept, also when a
// property changes afterwards: elements are not changed once handed to the cascade.
// CompareTo and Equals raise "Invalid type" for a value that is no selector element.
#pragma once

#include <string>

#include "css/IStyleSelector.h"
#include "framework/system/IComparable.h"

namespace zelqo {

class TStyleSelector : public Implements<TBaseInterfacedObject, IStyleSelector, IComparable> {
 public:
  TStyleSelector(const CString& htmlClass, const CString& classSelector, const CString& attribute,
                 const CString& styleOverride, const CObject& source);

  CString get_Attribute() override { return Attribute_; }
  void set_Attribute(const CString& value) override { Attribute_ = value; }
  CString get_HTMLClass() override { return HTMLClass_; }
  CString get_ClassSelector() override { return ClassSelector_; }
  void set_ClassSelector(const CString& value) override { ClassSelector_ = value; }
  CObject get_Source() override { return Source_; }
  void set_Source(const CObject& value) override { Source_ = value; }
  CString get_StyleOverride() override { return StyleOverride_; }
  void set_StyleOverride(const CString& value) override { StyleOverride_ = value; }
  bool get_HasChildren() override { return HasChildren_; }
  void set_HasChildren(bool value) override { HasChildren_ = value; }
  bool get_IsExpanded() override { return IsExpanded_; }
  void set_IsExpanded(bool value) override { IsExpanded_ = value; }
  bool get_IsOddRow() override { return IsOddRow_; }
  void set_IsOddRow(bool value) override { IsOddRow_ = value; }
  bool get_IsRepeat() override { return IsRepeat_; }
  void set_IsRepeat(bool value) override { IsRepeat_ = value; }
  int32_t get_Level() override { return Level_; }
  void set_Level(int32_t value) override { Level_ = value; }
  CString get_TaskType() override { return TaskType_; }
  void set_TaskType(const CString& value) override { TaskType_ = value; }

  // Element name, Level, IsOddRow, HasChildren, IsExpanded, IsRepeat, classes, inline style,
  // attribute, task type; texts in the culture order with null first, false before true.
  int32_t CompareTo(const CObject& value) override;
  bool Equals(const CObject& other) override;
  int32_t GetHashCode() override;
  // HTMLClass, then "." + ClassSelector, "[" + Attribute + "]" and "+" + StyleOverride, each
  // only when not empty.
  CString ToString() override;

  // A copy that compares, orders and hashes as element does, without its source.
  static Ref<TStyleSelector> WithoutSource(IStyleSelector& element);
  // The order of CompareTo between any two elements.
  static int32_t Compare(IStyleSelector& a, IStyleSelector& b);
  // Appends every field that order and equality read, in a form where two elements give the
  // same text exactly when their fields are identical (texts by their characters).
  static void AppendKeyText(IStyleSelector& element, std::u16string& key);
  void AppendKeyText(std::u16string& key) const;
  // The hash GetHashCode caches, from the element's present values.
  int32_t ComputeHash() const;

 private:
  int32_t Hash_ = 0;
  CString Attribute_;
  CString HTMLClass_;
  CString ClassSelector_;
  CObject Source_;
  CString StyleOverride_;
  bool HasChildren_ = false;
  bool IsExpanded_ = false;
  bool IsOddRow_ = false;
  bool IsRepeat_ = false;
  int32_t Level_ = 0;
  CString TaskType_;
};

// The selector element a value holds; "Invalid type" when it holds none.
Ref<IStyleSelector> SelectorOf(const CObject& value);

// The rule names that can style element, in the order the cascade applies them: the
// lower-cased element name (when not empty), then for each class (the lower-cased class text
// split at single spaces, empty pieces kept) "element.class" (when the name is not empty)
// and ".class".
Ref<IList> GetCandidateRuleNames(IStyleSelector* element);

}  // namespace zelqo
