#include "css/TCssClassList.h"

#include "framework/system/CInteger.h"

namespace zelqo {

void TCssClassList::AddUnique(const Ref<ICssClass>& rule) {
  const CString name = rule->ClassName();
  CString key = name;
  for (int32_t n = 1; ContainsKey(key); ++n) key = name + u"#" + CInteger(n).ToString();
  Add(key, rule);
}

const std::vector<Ref<ICssClass>>* TCssClassList::RulesNamed(const CString& name) {
  if (IndexedVersion_ != Version()) {
    RulesByName_.clear();
    for (int32_t i = 0; i < Count(); ++i) {
      Ref<ICssClass> rule = Query<ICssClass>(GetByIndex(i).ToInterface());
      if (rule) RulesByName_[std::u16string(rule->ClassName().View())].push_back(rule);
    }
    IndexedVersion_ = Version();
  }
  auto found = RulesByName_.find(name.View());
  return found == RulesByName_.end() ? nullptr : &found->second;
}

}  // namespace zelqo
