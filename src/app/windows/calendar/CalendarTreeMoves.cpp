#include "app/windows/calendar/CalendarTreeMoves.h"

namespace zelqo {

CalendarTreeMoves CalendarTreeMovesFor(const std::vector<int32_t>& levels, int32_t current) {
  CalendarTreeMoves moves;
  const auto count = static_cast<int32_t>(levels.size());
  if (current < 0 || current >= count) return moves;
  const int32_t level = levels[current];
  moves.Outdent = level > 0;
  if (current > 0) {
    moves.Indent = levels[current - 1] >= level;
    moves.MoveUp = levels[current - 1] == level;
  }
  if (current + 1 < count) moves.MoveDown = levels[current + 1] == level;
  return moves;
}

int32_t IndentParentRow(const std::vector<int32_t>& levels, int32_t current) {
  if (current <= 0 || current >= static_cast<int32_t>(levels.size())) return -1;
  // Walking up the parents of the row above ends at the nearest row not deeper than this one.
  for (int32_t row = current - 1; row >= 0; --row)
    if (levels[row] <= levels[current]) return row;
  return -1;
}

}  // namespace zelqo
