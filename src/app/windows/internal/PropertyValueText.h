// What a planner may type as the value of a property class (a resource's property value, a
// requirement's condition) and as a choice of a unit's pick list: a unit that holds numbers,
// dates or durations takes only text that reads as one, a Boolean unit True or False, a Char
// unit one character; a property with a pick list only one of its choices; an empty text
// clears the value. Any other text is refused with a message that names it and what is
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

// The kind of value a unit holds; text for no unit.
inline TTypes KindOfUnit(const Ref<IUnitOfMeasure>& unit) {
  return unit ? unit->get_DataType().GetInternalType() : System_String;
}

// True when text holds a value of kind (blanks around a number or a date dropped).
inline bool HoldsValueOf(const CString& text, TTypes kind) {
  const CString trimmed = text.IsNull() ? CString::Empty() : text.Trim();
  switch (kind) {
    case System_Boolean:
      return CString::CompareIgnoreCase(trimmed, CString(u"True")) == 0 ||
             CString::CompareIgnoreCase(trimmed, CString(u"False")) == 0;
    case System_Char:
      // One UTF-16 unit: a character outside the basic plane is two.
      return !text.IsNull() && text.GetLength() == 1;
    default: {
      CObject read;
      return !TypedText::Reads(kind) || TypedText::TryRead(text, kind, read);
    }
  }
}

// "Cannot convert string '{0}' to …" for text that holds no value of kind.
inline CString ValueRefusal(const CString& text, TTypes kind) {
  switch (kind) {
    case System_Boolean:
      return TypedText::Refusal(text, CString(u"True or False"));
    case System_Char:
      return TypedText::Refusal(text, CString(u"one character"));
    default:
      return TypedText::Refusal(text, kind);
  }
}

// The first choice of pickList (a text of lines) that holds no value of kind, in refused;
// false when every choice holds one. Empty lines are no choices.
inline bool RefusedChoice(const CString& pickList, TTypes kind, CString& refused) {
  const Ref<CArrayList> choices = PickListTexts(pickList);
  for (int32_t i = 0; i < choices->Count(); ++i) {
    const CString choice = choices->get_Item(i).ToCString();
    if (CString::IsNullOrEmpty(choice) || HoldsValueOf(choice, kind)) continue;
    refused = choice;
    return true;
  }
  return false;
}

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
  const TTypes kind = KindOfUnit(property->get_UnitOfMeasure());
  if (HoldsValueOf(text, kind)) return true;
  ShowRefusal(ValueRefusal(text, kind));
  return false;
}

}  // namespace zelqo::internal
