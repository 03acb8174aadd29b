// What the calendar editor's tree actions may do, from the levels of the tree's rows in view
// order (0 for a top-level calendar) and the current row (-1 for none).
//
//   const CalendarTreeMoves moves = CalendarTreeMovesFor(levels, current);
//   acIndent->setEnabled(moves.Indent);
//   const int32_t parent = IndentParentRow(levels, current);  // the new parent's row
#pragma once

#include <cstdint>
#include <vector>

namespace zelqo {

struct CalendarTreeMoves {
  bool Outdent = false;
  bool Indent = false;
  bool MoveUp = false;
  bool MoveDown = false;
  friend bool operator==(const CalendarTreeMoves&, const CalendarTreeMoves&) = default;
};

CalendarTreeMoves CalendarTreeMovesFor(const std::vector<int32_t>& levels, int32_t current);
// The row whose calendar becomes the parent when the current row is indented: the nearest
// row above of the current row's level or higher; -1 when there is none.
int32_t IndentParentRow(const std::vector<int32_t>& levels, int32_t current);

}  // namespace zelqo
