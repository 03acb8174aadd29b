/*
 * Lets a grid of task dependencies show and edit relations by name while the cell's value goes
 * back as the matching key of DependencyTypeNames. Formatting maps key to name, the pick list
 * offers those names, and parsing maps the chosen name back to its key.
 */
#include "app/windows/task/PredecessorGridRules.h"

#include "app/modules/DisplayNames.h"
#include "app/windows/internal/GridCells.h"
#include "framework/collections/CArrayList.h"
#include "framework/collections/CHashtable.h"
#include "framework/globalization/TypedText.h"
#include "forms/services/Refusal.h"
#include "projectmodel/DependencyInterfaces.h"
#include "projectmodel/TaskInterfaces.h"

namespace zelqo::predecessorgrid {

using internal::CaptionIs;
using internal::ItemAs;

void FormatCell(CellFormattingEventArgs* e) {
  Ref<ITaskDependency> dependency = ItemAs<ITaskDependency>(e->get_DataItem());
  if (!dependency) return;
  if (CaptionIs(e->get_Cell(), u"ID")) {
    Ref<ITask> predecessor = ItemAs<ITask>(dependency->get_PredecessorID());
    if (!predecessor) return;
    e->set_Value(predecessor->get_ID());
    e->set_FormattingApplied(true);
  } else if (CaptionIs(e->get_Cell(), u"Relation")) {
    Ref<CHashtable> names = DependencyTypeNames();
    if (!names) return;
    // The boxed relation is the lookup key, so ParseCell must hand back a key of this same table.
    e->set_Value(names->get_Item(dependency->get_Relation().Box()));
    e->set_FormattingApplied(true);
  }
}

void ParseCell(CellParsingEventArgs* e) {
  if (!CaptionIs(e->get_Cell(), u"Relation")) return;
  // Invalid until a name matches: a missing table or an unknown text both leave the edit refused,
  // the former without a message.
  e->set_DataIsValid(false);
  Ref<CHashtable> names = DependencyTypeNames();
  if (!names) return;
  const CString text = e->get_Value().ToString();
  // The table is keyed by relation, so finding a name means walking it; the first equal name wins.
  for (Ref<IEnumerator> k = names->Keys()->GetEnumerator(); k->MoveNext();) {
    if (!CString::Equals(names->get_Item(k->Current()).ToString(), text)) continue;
    e->set_Value(k->Current());
    e->set_DataIsValid(true);
    return;
  }
  ShowRefusal(TypedText::Refusal(text, CString(u"a relation")));
}

void StartEdit(StartEditEventArgs* e) {
  if (internal::PropertyIs(e->get_Cell(), u"PredecessorID")) {
    e->AllowEditing = false;
  } else if (CaptionIs(e->get_Cell(), u"Relation")) {
    auto texts = MakeRef<CArrayList>();
    if (Ref<CHashtable> names = DependencyTypeNames())
      for (Ref<IEnumerator> v = names->Values()->GetEnumerator(); v->MoveNext();) texts->Add(v->Current());
    // A hashtable enumerates in no set order; sorting keeps the list stable.
    texts->Sort();
    e->PickList = texts;
  }
}

}  // namespace zelqo::predecessorgrid
