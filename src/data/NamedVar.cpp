#include "data/NamedVar.h"

#include "framework/system/CException.h"

namespace zelqo {

bool TFormulaList::TryGetValue(const CString& Name, Ref<IFormula>& Value) {
  Value = Items_.Get(Name);
  return static_cast<bool>(Value);
}

TNamedVar::TNamedVar(const CString& AName) : Name_(AName), Dependancies_(MakeRef<TFormulaList>()) {}

TNamedStrVar::TNamedStrVar(const CString& AName)
    : Value_(CString::Empty()), Name_(AName), Dependancies_(MakeRef<TFormulaList>()) {}

bool TNamedVarList::TryGetValue(const CString& Name, Ref<INamedVar>& Value) {
  Value = Items_.Get(Name);
  return static_cast<bool>(Value);
}

void TNamedStrVarList::Add(const CString& Name, const Ref<INamedStrVar>& Value) {
  if (Items_.Contains(Name)) throw ArgumentException(CString(u"Argument_AddingDuplicate"));
  Items_.Set(Name, Value);
}

bool TNamedStrVarList::TryGetValue(const CString& Name, Ref<INamedStrVar>& Value) {
  Value = Items_.Get(Name);
  return static_cast<bool>(Value);
}

}  // namespace zelqo
