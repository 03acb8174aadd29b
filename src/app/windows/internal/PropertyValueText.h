// What a planner may type as the value of a property class (a resource's property value, a
// requirement's condition): a property whose unit holds numbers, dates or durations takes
// only text that reads as one; a property with a pick list only one of its choices; an empty
// text clears the value. Any other text is refused with a message that names it and what is
// expected, so that the engines never compare against a value the property cannot hold.
//
//   if (!internal::TakesPropertyValue(item->get_PropertyClass(), text)) e->set_DataIsValid(false);
//
// GUI thread only (the refusal is a message box).
#pragma once

#include "app/windows/internal/PickListTexts.h"
#include "forms/services/Refusal.h"
#include "framework/globalization/TypedText.h"
#include "projectmodel/S95Interfaces.h"

namespace zelqo::internal {

inline bool TakesPropertyValue(const Ref<IS95PropertyClass>& property, const CString& text) {
  if (!property || CString::IsNullOrEmpty(text)) return true;
  const CString pickList = property->get_ValuePickList();
  if (!CString::IsNullOrEmpty(pickList)) {
    const Ref<CArrayList> choices = PickListTexts(pickList);
    CString offered;
    for (int32_t i = 0; i < choices->Count(); ++i) {
      const CString choice = choices->get_Item(i).ToCString();
      if (CString::IsNullOrEmpty(choice)) continue;
      if (CString::Equals(choice, text)) return true;
      offered = CString::IsNullOrEmpty(offered) ? choice : CString::Concat(offered, CString(u", "), choice);
    }
    ShowRefusal(TypedText::Refusal(
        text, CString::Format(CString(u"a choice of {0} ({1})"), CObject(property->get_Description()), CObject(offered))));
    return false;
  }
  const Ref<IUnitOfMeasure> unit = property->get_UnitOfMeasure();
  const TTypes kind = unit ? unit->get_DataType().GetInternalType() : System_String;
  CObject read;
  if (!TypedText::Reads(kind) || TypedText::TryRead(text, kind, read)) return true;
  ShowRefusal(TypedText::Refusal(text, kind));
  return false;
}

}  // namespace zelqo::internal
