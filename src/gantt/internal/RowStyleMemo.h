// The chart's row styles by what their selector chains are built of: the chart's class and
// inline style and the row's facts (children, level, expansion, odd place). Rows alike share
// one resolution: a jump to the end of a long project makes every row above the one shown,
// and resolving each through the cascade cost more than all the rest of making it. The chart
// asks only while no LoadStyle handler answers (a handler may answer per row).
#pragma once

#include <unordered_map>

#include "css/IStyle.h"
#include "css/RowFacts.h"
#include "framework/system/CString.h"

namespace zelqo::internal {

class RowStyleMemo {
 public:
  // Empties the memo unless the sheet and the chart's class and inline style are those it was
  // filled under.
  void Validate(const void* sheet, const CString& cssClass, const CString& cssStyle) {
    if (sheet == Sheet_ && Same(cssClass, Class_) && Same(cssStyle, Style_)) return;
    Sheet_ = sheet;
    Class_ = cssClass;
    Style_ = cssStyle;
    Styles_.clear();
  }
  // Null when rows with facts have not been resolved yet (a style may itself be nil: found
  // tells).
  const Ref<IStyle>* Find(const RowFacts& facts) const {
    auto found = Styles_.find(facts.Key());
    return found == Styles_.end() ? nullptr : &found->second;
  }
  void Add(const RowFacts& facts, const Ref<IStyle>& style) { Styles_.insert_or_assign(facts.Key(), style); }
  void Clear() {
    Sheet_ = nullptr;
    Styles_.clear();
  }

 private:
  // Character by character: class names are not culture text.
  static bool Same(const CString& a, const CString& b) { return a.IsNull() == b.IsNull() && a.View() == b.View(); }

  const void* Sheet_ = nullptr;
  CString Class_, Style_;
  std::unordered_map<uint64_t, Ref<IStyle>> Styles_;
};

}  // namespace zelqo::internal
