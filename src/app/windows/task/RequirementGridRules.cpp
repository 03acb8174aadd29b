#include "app/windows/task/RequirementGridRules.h"

#include "app/modules/TGanttDataModule.h"
#include "app/windows/internal/GridCells.h"
#include "framework/collections/ICloneable.h"
#include "projectmodel/S95Interfaces.h"

namespace zelqo::requirementgrid {

namespace {

constexpr int32_t KindColumn = 0;
constexpr int32_t DurationColumn = 2;
constexpr int32_t WorkRemainingColumn = 4;

}  // namespace

void FormatCell(TGanttDataModule* module, CellFormattingEventArgs* e) {
  Ref<IS95ResourceRequirementByClass> requirement =
      internal::ItemAs<IS95ResourceRequirementByClass>(e->get_DataItem());
  if (!requirement || module == nullptr) return;
  switch (e->get_Cell()->get_Column()->get_Index()) {
    case KindColumn: e->set_Value(CObject(CString(requirement->get_ResourceClass() ? u"C" : u"R"))); break;
    case DurationColumn: e->set_Value(CObject(module->FormatDuration(requirement->get_Duration()))); break;
    case WorkRemainingColumn: e->set_Value(CObject(module->FormatDuration(requirement->get_WorkRemaining()))); break;
    default: return;
  }
  e->set_FormattingApplied(true);
}

void ParseCell(TGanttDataModule* module, CellParsingEventArgs* e) {
  const Ref<ITreeCell>& cell = e->get_Cell();
  if (module == nullptr || !(internal::PropertyIs(cell, u"Duration") || internal::PropertyIs(cell, u"WorkRemaining")))
    return;
  if (e->get_Value().IsNull()) return;
  CTimeSpan span;
  const bool valid = module->ParseDuration(e->get_Value().ToString(), span);
  e->set_DataIsValid(valid);
  if (valid) e->set_Value(span.ToCObject());
}

void StartRowEdit(RowEditEventArgs* e) {
  if (!e->get_IsEdit()) return;
  if (Ref<ICloneable> original = internal::ItemAs<ICloneable>(e->DataItem)) e->DataItem = original->Clone();
}

}  // namespace zelqo::requirementgrid
