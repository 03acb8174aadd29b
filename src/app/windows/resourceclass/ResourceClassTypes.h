// The published properties of the model's resource classes and property classes, through
// which the class editor's grids and list dataset read and write them: "ID", "Description"
// and "ScheduleAcrossShifts" of a class, "ID", "Description", "UnitOfMeasure" and
// "ValuePickList" of a property class. Registered once, by the first class editor.
#pragma once

namespace zelqo {

void RegisterResourceClassTypes();

}  // namespace zelqo
