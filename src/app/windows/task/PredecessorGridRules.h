// The rules that the predecessor grids of the task properties window and of the predecessor
// editor share. Each row is a task dependency, whose PredecessorID holds the predecessor task
// itself. The column "ID" shows the predecessor's ID; "Relation" shows the relation's text
// and takes only one of the relation texts, typed or picked from its sorted list (any other
// text is refused with a message and keeps the cell in edit); "PredecessorID" is never
// edited.
//
//   grid->set_CellFormatting(...);   // whose handler calls predecessorgrid::FormatCell(e)
//
// GUI thread only.
#pragma once

#include "grid/TreeEventArgs.h"

namespace zelqo {
namespace predecessorgrid {

void FormatCell(CellFormattingEventArgs* e);
void ParseCell(CellParsingEventArgs* e);
void StartEdit(StartEditEventArgs* e);

}  // namespace predecessorgrid
}  // namespace zelqo
