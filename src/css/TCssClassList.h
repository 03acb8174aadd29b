// TCssClassList: the rules of a style sheet by unique key (the rule name, then "name#1",
// "name#2" ... for later rules of the same name), in the culture order of the keys.
#pragma once

#include "css/ICssClass.h"
#include "framework/collections/CSortedList.h"

namespace zelqo {

class TCssClassList : public Implements<CSortedList, ICssClassList> {
 public:
  Ref<ICssClass> get_CssClass(const CString& key) override {
    return Query<ICssClass>(get_Item(key).ToInterface());
  }
  void set_CssClass(const CString& key, const Ref<ICssClass>& value) override { set_Item(key, value); }

  // Adds rule under its ClassName, or under the first free "ClassName#n" (n from 1).
  void AddUnique(const Ref<ICssClass>& rule);
};

}  // namespace zelqo
