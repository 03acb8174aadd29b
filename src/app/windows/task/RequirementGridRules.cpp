#include "app/windows/task/RequirementGridRules.h"

#include "app/modules/TGanttDataModule.h"
#include "app/windows/internal/GridCells.h"
#include "forms/services/Refusal.h"
#include "framework/collections/ICloneable.h"
#include "framework/globalization/TypedText.h"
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
  if (e->get_Value().IsNull()) return;
  const CString text = e->get_Value().ToString();
  // The engines place a requirement's units and time: no units, fewer than none or less
  // than no time cannot be placed.
  if (internal::PropertyIs(cell, u"Units")) {
    CObject units = e->get_Value();
    if (units.GetKind() == System_String && !TypedText::TryRead(text, System_Int32, units)) {
      e->set_DataIsValid(false);
      ShowRefusal(TypedText::Refusal(text, System_Int32));
      return;
    }
    if (units.ToInteger() <= 0) {
      e->set_DataIsValid(false);
      ShowRefusal(CString::Format(CString(u"Units must be more than zero, not '{0}'"), CObject(TypedText::Shortened(text))));
      return;
    }
    e->set_Value(units);
    return;
  }
  if (module == nullptr || !(internal::PropertyIs(cell, u"Duration") || internal::PropertyIs(cell, u"WorkRemaining")))
    return;
  CTimeSpan span;
  bool valid = module->ParseDuration(text, span);
  if (valid && span < CTimeSpan::Zero()) {
    valid = false;
    ShowRefusal(CString::Format(CString(u"A duration cannot be negative, not '{0}'"), CObject(TypedText::Shortened(text))));
  }
  e->set_DataIsValid(valid);
  if (valid) e->set_Value(span.ToCObject());
}

void StartRowEdit(RowEditEventArgs* e) {
  if (!e->get_IsEdit()) return;
  if (Ref<ICloneable> original = internal::ItemAs<ICloneable>(e->DataItem)) e->DataItem = original->Clone();
}

}  // namespace zelqo::requirementgrid
