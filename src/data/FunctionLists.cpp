#include "data/FunctionLists.h"

#include <string>
#include <string_view>
#include <unordered_set>

namespace zelqo {

namespace {

// Each list frames its names with "-", so "-" + name + "-" matches whole names only.
constexpr std::u16string_view NumericFunctions = u"-TRUNC-INT-FRAC-SIN-COS-TAN-ATAN-LN-EXP-SIGN-SGN-XSGN-";
constexpr std::u16string_view ParamFunctions =
    u"-IF-EMPTY-LEN-AND-OR-CONCATENATE-CONCAT-REPL-LEFT-RIGHT-SUBSTR-TOSTR-COMPARE-COMPARESTR-"
    u"COMPARETEXT-ROUND-ISVARNA-ISSTRVARNA-ISFORMULANA-NOT-EVALUATE-SUM-MAX-MIN-AVG-COUNT-";
constexpr std::u16string_view RangeFunctions =
    u"-CHILDS-CHILDSNOTNULL-PARENT-PARENTNOTNULL-PARENTS-PARENTSNOTNULL-THIS-THISNOTNULL-";

// "-" + name + "-" occurs in the list. Names without "-" (every identifier) are looked up
// in a set of the list's names, which answers the same.
class FramedList {
 public:
  explicit FramedList(std::u16string_view list) : List_(list) {
    size_t start = 1;
    for (size_t end = list.find(u'-', start); end != std::u16string_view::npos; end = list.find(u'-', start)) {
      Names_.insert(list.substr(start, end - start));
      start = end + 1;
    }
  }

  bool Contains(const CString& name) const {
    if (name.IsNull()) return false;
    const std::u16string_view text = name.View();
    if (text.find(u'-') == std::u16string_view::npos) return !text.empty() && Names_.count(text) != 0;
    std::u16string framed;
    framed.reserve(text.size() + 2);
    framed.push_back(u'-');
    framed.append(text);
    framed.push_back(u'-');
    return List_.find(framed) != std::u16string_view::npos;
  }

 private:
  std::u16string_view List_;
  std::unordered_set<std::u16string_view> Names_;
};

const FramedList& Lists(int which) {
  static const FramedList lists[] = {FramedList(ParamFunctions), FramedList(NumericFunctions),
                                     FramedList(RangeFunctions)};
  return lists[which];
}

}  // namespace

Ref<IFunctionLists> FunctionLists::GetInstance() {
  // Made on first use; the lists are constants, so the instance never changes.
  static const Ref<IFunctionLists> instance = MakeRef<FunctionLists>();
  return instance;
}

bool FunctionLists::IsParamFunction(const CString& Name) { return Lists(0).Contains(Name); }
bool FunctionLists::IsNumericFunction(const CString& Name) { return Lists(1).Contains(Name); }
bool FunctionLists::IsRangeFunction(const CString& Name) { return Lists(2).Contains(Name); }

}  // namespace zelqo
