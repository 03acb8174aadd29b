// TfrmTaskProperties: the three grids' formatting, parsing and edit start.
#include "app/modules/DisplayNames.h"
#include "app/windows/task/TfrmTaskProperties.h"
#include "forms/services/MessageBox.h"
#include "framework/collections/CArrayList.h"
#include "framework/collections/ICloneable.h"
#include "grid/TTreeControl.h"
#include "projectmodel/DependencyInterfaces.h"
#include "projectmodel/IntervalInterfaces.h"
#include "projectmodel/S95Interfaces.h"
#include "projectmodel/TaskInterfaces.h"

namespace zelqo {

namespace {

template <class I>
Ref<I> ItemAs(const CObject& item) {
  return item.GetKind() == System_Interface ? Query<I>(item.ToInterface()) : nullptr;
}

bool PropertyIs(const Ref<ITreeCell>& cell, const char16_t* name) {
  return cell->get_Column()->get_PropertyName() == CString(name);
}

bool CaptionIs(const Ref<ITreeCell>& cell, const char16_t* caption) {
  return cell->get_Column()->get_Caption() == CString(caption);
}

}  // namespace

// --- resource requirements ---

void TfrmTaskProperties::ResourceRequirementsCellFormatting(ITreeControl*, CellFormattingEventArgs* e) {
  Ref<IS95ResourceRequirementByClass> requirement = ItemAs<IS95ResourceRequirementByClass>(e->get_DataItem());
  if (!requirement || !FDataModule) return;
  switch (e->get_Cell()->get_Column()->get_Index()) {
    case 0: e->set_Value(CObject(CString(requirement->get_ResourceClass() ? u"C" : u"R"))); break;
    case 2: e->set_Value(CObject(FDataModule->FormatDuration(requirement->get_Duration()))); break;
    case 4: e->set_Value(CObject(FDataModule->FormatDuration(requirement->get_WorkRemaining()))); break;
    default: return;
  }
  e->set_FormattingApplied(true);
}

void TfrmTaskProperties::ResourceRequirementsCellParsing(ITreeControl*, CellParsingEventArgs* e) {
  const Ref<ITreeCell>& cell = e->get_Cell();
  if (!FDataModule || !(PropertyIs(cell, u"Duration") || PropertyIs(cell, u"WorkRemaining"))) return;
  if (e->get_Value().IsNull()) return;
  CTimeSpan span;
  const bool valid = FDataModule->ParseDuration(e->get_Value().ToString(), span);
  e->set_DataIsValid(valid);
  if (valid) e->set_Value(span.ToCObject());
}

void TfrmTaskProperties::ResourceRequirementsEditStart(ITreeControl*, StartEditEventArgs* e) {
  if (!PropertyIs(e->get_Cell(), u"WorkRemaining")) return;
  Ref<ITask> task = get_Task();
  if (task && task->get_ScheduleStatus() == StatusCode(StatusCode::Started)) return;
  e->AllowEditing = false;
  MessageBox::Show(CString(u"Work remaining can only be updated when a task is actually started"));
}

void TfrmTaskProperties::ResourceRequirementsRowEditStart(ITreeControl*, RowEditEventArgs* e) {
  // The grid edits a copy; its commit puts the copy in the original's place.
  if (!e->get_IsEdit()) return;
  if (Ref<ICloneable> original = ItemAs<ICloneable>(e->DataItem)) e->DataItem = original->Clone();
}

// --- predecessors ---

void TfrmTaskProperties::TaskPredecessorsCellFormatting(ITreeControl*, CellFormattingEventArgs* e) {
  Ref<ITaskDependency> dependency = ItemAs<ITaskDependency>(e->get_DataItem());
  if (!dependency) return;
  if (CaptionIs(e->get_Cell(), u"ID")) {
    // The dependency's PredecessorID holds the predecessor task itself.
    Ref<ITask> predecessor = ItemAs<ITask>(dependency->get_PredecessorID());
    if (!predecessor) return;
    e->set_Value(predecessor->get_ID());
    e->set_FormattingApplied(true);
  } else if (CaptionIs(e->get_Cell(), u"Relation")) {
    Ref<CHashtable> names = DependencyTypeNames();
    if (!names) return;
    e->set_Value(names->get_Item(dependency->get_Relation().Box()));
    e->set_FormattingApplied(true);
  }
}

void TfrmTaskProperties::TaskPredecessorsCellParsing(ITreeControl*, CellParsingEventArgs* e) {
  if (!CaptionIs(e->get_Cell(), u"Relation")) return;
  e->set_DataIsValid(false);
  Ref<CHashtable> names = DependencyTypeNames();
  if (!names) return;
  const CString text = e->get_Value().ToString();
  for (Ref<IEnumerator> k = names->Keys()->GetEnumerator(); k->MoveNext();) {
    if (names->get_Item(k->Current()).ToString() != text) continue;
    e->set_Value(k->Current());
    e->set_DataIsValid(true);
    return;
  }
}

void TfrmTaskProperties::TaskPredecessorsEditStart(ITreeControl*, StartEditEventArgs* e) {
  if (PropertyIs(e->get_Cell(), u"PredecessorID")) {
    e->AllowEditing = false;
  } else if (CaptionIs(e->get_Cell(), u"Relation")) {
    auto texts = MakeRef<CArrayList>();
    if (Ref<CHashtable> names = DependencyTypeNames())
      for (Ref<IEnumerator> v = names->Values()->GetEnumerator(); v->MoveNext();) texts->Add(v->Current());
    texts->Sort();
    e->PickList = texts;
  }
}

// --- scheduled intervals ---

void TfrmTaskProperties::ScheduledIntervalsCellFormatting(ITreeControl*, CellFormattingEventArgs* e) {
  Ref<IScheduledInterval> interval = ItemAs<IScheduledInterval>(e->get_DataItem());
  if (!interval) return;
  switch (e->get_Cell()->get_Column()->get_Index()) {
    case 0: e->set_Value(interval->get_Interval().Start().ToCObject()); break;
    case 1: e->set_Value(interval->get_Interval().Stop().ToCObject()); break;
    case 2: {
      Ref<IS95ScheduledInterval> s95 = Query<IS95ScheduledInterval>(interval);
      if (!s95) return;
      Ref<IResourceRequirement> requirement = s95->get_ResourceRequirement();
      e->set_Value(CObject(requirement ? requirement->ToString() : CString()));
      break;
    }
    default: return;
  }
  e->set_FormattingApplied(true);
}

}  // namespace zelqo
