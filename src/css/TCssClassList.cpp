#include "css/TCssClassList.h"

#include "framework/system/CInteger.h"

namespace zelqo {

void TCssClassList::AddUnique(const Ref<ICssClass>& rule) {
  const CString name = rule->ClassName();
  CString key = name;
  for (int32_t n = 1; ContainsKey(key); ++n) key = name + u"#" + CInteger(n).ToString();
  Add(key, rule);
}

}  // namespace zelqo
