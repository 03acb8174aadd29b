// The styles of a tree's body rows by what their selector chains are built of. A row's
// chains differ from another's only by the row's facts (children, level, expansion, odd
// place) and by the classes and inline styles of the control and the columns, so rows alike
// share one resolution: a long list resolves each kind of row once instead of every row.
// The tree asks it only while no LoadStyle handler answers (a handler may answer per row).
#pragma once

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "css/IStyle.h"
#include "css/RowFacts.h"
#include "framework/system/CString.h"

namespace zelqo::internal {

// The styles one kind of row resolves to: the row's, and per display position the cell's,
// its expand image's and its data part's; and the height its cells measured to, the least
// over the rows of the kind whose cells were made (-1 before the first): rows alike are as
// tall unless a cell holds more than a line.
struct RowStyles {
  struct Cell {
    Ref<IStyle> Style;
    Ref<IStyle> Image;
    Ref<IStyle> Data;
  };
  Ref<IStyle> Row;
  std::vector<Cell> Cells;
  int32_t CellsHeight = -1;
};

class BodyStyleMemo {
 public:
  // Empties the memo unless sheet and texts (every class and inline style the chains are
  // built of, in a fixed order) are those it was filled under.
  void Validate(const void* sheet, std::vector<CString>&& texts) {
    if (sheet == Sheet_ && SameTexts(texts)) return;
    Sheet_ = sheet;
    Texts_ = std::move(texts);
    Styles_.clear();
  }
  // Filled under that sheet and not cleared since.
  bool FilledUnder(const void* sheet) const noexcept { return Sheet_ != nullptr && sheet == Sheet_; }
  // After a change of the sheet's rules.
  void Clear() {
    Sheet_ = nullptr;
    Texts_.clear();
    Styles_.clear();
  }
  // Nil when rows with facts have not been resolved yet.
  const RowStyles* Find(const RowFacts& facts) const {
    auto found = Styles_.find(facts.Key());
    return found == Styles_.end() ? nullptr : &found->second;
  }
  const RowStyles& Add(const RowFacts& facts, RowStyles styles) {
    return Styles_.insert_or_assign(facts.Key(), std::move(styles)).first->second;
  }
  // A row with facts whose cells were made measured height (nothing when the kind is gone
  // with a change of the rules).
  void NoteCellsHeight(const RowFacts& facts, int32_t height) {
    auto found = Styles_.find(facts.Key());
    if (found == Styles_.end()) return;
    int32_t& known = found->second.CellsHeight;
    if (known < 0 || height < known) known = height;
  }

 private:
  // Character by character: class names are not culture text.
  bool SameTexts(const std::vector<CString>& texts) const {
    if (texts.size() != Texts_.size()) return false;
    for (size_t i = 0; i < texts.size(); ++i)
      if (texts[i].IsNull() != Texts_[i].IsNull() || texts[i].View() != Texts_[i].View()) return false;
    return true;
  }

  const void* Sheet_ = nullptr;
  std::vector<CString> Texts_;
  std::unordered_map<uint64_t, RowStyles> Styles_;
};

}  // namespace zelqo::internal
