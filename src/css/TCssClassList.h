// TCssClassList: the rules of a style sheet by unique key (the rule name, then "name#1",
// "name#2" ... for later rules of the same name), in the culture order of the keys.
//
// Other names can sort between the keys of one name ("tr", "tr.x", "tr:hover", "tr#1"), so
// the rules of a name are found through RulesNamed, an index by name kept in key order.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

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

  // Every rule whose ClassName is name, in key order; nullptr when no rule has that name.
  // The pointer stays valid until the list changes.
  const std::vector<Ref<ICssClass>>* RulesNamed(const CString& name);

 private:
  struct TextHash {
    using is_transparent = void;
    size_t operator()(std::u16string_view text) const noexcept { return std::hash<std::u16string_view>{}(text); }
  };
  using RuleIndex = std::unordered_map<std::u16string, std::vector<Ref<ICssClass>>, TextHash, std::equal_to<>>;

  RuleIndex RulesByName_;
  // The list's version when RulesByName_ was built; none before the first build.
  std::optional<int32_t> IndexedVersion_;
};

}  // namespace zelqo
