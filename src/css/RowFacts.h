// What style rules test of a row of a tree or a chart: its children, level, expansion and odd
// place. Rows of equal facts resolve to one style under one sheet, so the controls resolve a
// kind of row once (Key) instead of every row.
#pragma once

#include <cstdint>

#include "css/IStyleSelector.h"

namespace zelqo {

struct RowFacts {
  bool HasChildren = false;
  int32_t Level = 0;
  bool IsExpanded = false;
  bool IsOddRow = false;

  void ApplyTo(IStyleSelector& selector) const {
    selector.set_HasChildren(HasChildren);
    selector.set_Level(Level);
    selector.set_IsExpanded(IsExpanded);
    selector.set_IsOddRow(IsOddRow);
  }
  uint64_t Key() const {
    return (static_cast<uint64_t>(static_cast<uint32_t>(Level)) << 3) | (HasChildren ? 4u : 0u) |
           (IsExpanded ? 2u : 0u) | (IsOddRow ? 1u : 0u);
  }
};

}  // namespace zelqo
