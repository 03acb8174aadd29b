// The display-name tables of enumeration values: the words the pick lists and cells of the
// task editors, the Gantt window, the desktops and the resource-load window show. They
// belong to the program, not to one master data module: LoadData makes each table anew
// (replacing the one before), UnloadData releases them, and a table read meanwhile is null.
//
//   CObject text = ConstraintNames()->get_Item(Constraint(Constraint_ASAP).Box());  // "As soon as possible"
//
// Keys are the boxed values of the project model's enumeration records; TaskTypeNames is
// keyed by Int32 boxes. The sorted lists enumerate in key order.
//
// Thread rules: the references may be read from any thread; the tables are only read once
// built.
#pragma once

#include "framework/collections/CHashtable.h"
#include "framework/collections/CSortedList.h"

namespace zelqo {

Ref<CHashtable> ConstraintNames();
Ref<CHashtable> DependencyTypeNames();
Ref<CSortedList> TaskTypeNames();
Ref<CSortedList> StatusNames();

// Makes the four tables anew, in the order above.
void BuildDisplayNames();
void ReleaseDisplayNames();

}  // namespace zelqo
