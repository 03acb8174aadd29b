// The rules that the requirement grids of the task properties window and of the requirement
// editor share: a row's kind ("C" for a class requirement, "R" for a named resource), its
// durations as the project module writes them, typed durations parsed back and typed units
// read as whole numbers (a text that is none, units not above zero and a negative duration
// are refused with a message and keep the cell in edit), and an existing row edited as a copy
// that its commit puts in the original's place.
//
//   grid->set_CellFormatting(...);   // whose handler calls requirementgrid::FormatCell(module, e)
//
// The columns: 0 the kind, 2 "Duration", 4 "WorkRemaining" (where the grid has one).
// GUI thread only.
#pragma once

#include "grid/TreeEventArgs.h"

namespace zelqo {

class TGanttDataModule;

namespace requirementgrid {

// Nothing without a module (units are read without one).
void FormatCell(TGanttDataModule* module, CellFormattingEventArgs* e);
void ParseCell(TGanttDataModule* module, CellParsingEventArgs* e);
void StartRowEdit(RowEditEventArgs* e);

}  // namespace requirementgrid
}  // namespace zelqo
