#include "data/NamedVar.h"

namespace zelqo {

namespace {

CObject Key(const CString& name) { return CObject::FromCString(name); }

template <class Item>
Ref<Item> ItemOf(const CObject& value) {
  return Query<Item>(value.ToInterface());
}

}  // namespace

Ref<IFormula> TFormulaList::get_Item(const CString& Name) { return ItemOf<IFormula>(CHashtable::get_Item(Key(Name))); }

void TFormulaList::set_Item(const CString& Name, const Ref<IFormula>& Value) {
  CHashtable::set_Item(Key(Name), CObject(Value));
}

bool TFormulaList::TryGetValue(const CString& Name, Ref<IFormula>& Value) {
  CObject value;
  const bool found = CHashtable::TryGetValue(Key(Name), value);
  Value = found ? ItemOf<IFormula>(value) : nullptr;
  return found;
}

TNamedVar::TNamedVar(const CString& AName) : Name_(AName), Dependancies_(MakeRef<TFormulaList>()) {}

TNamedStrVar::TNamedStrVar(const CString& AName)
    : Value_(CString::Empty()), Name_(AName), Dependancies_(MakeRef<TFormulaList>()) {}

Ref<INamedVar> TNamedVarList::get_Item(const CString& Name) { return ItemOf<INamedVar>(CHashtable::get_Item(Key(Name))); }

void TNamedVarList::set_Item(const CString& Name, const Ref<INamedVar>& Value) {
  CHashtable::set_Item(Key(Name), CObject(Value));
}

bool TNamedVarList::TryGetValue(const CString& Name, Ref<INamedVar>& Value) {
  CObject value;
  const bool found = CHashtable::TryGetValue(Key(Name), value);
  Value = found ? ItemOf<INamedVar>(value) : nullptr;
  return found;
}

Ref<INamedStrVar> TNamedStrVarList::get_Item(const CString& Name) {
  return ItemOf<INamedStrVar>(CHashtable::get_Item(Key(Name)));
}

void TNamedStrVarList::set_Item(const CString& Name, const Ref<INamedStrVar>& Value) {
  CHashtable::set_Item(Key(Name), CObject(Value));
}

void TNamedStrVarList::Add(const CString& Name, const Ref<INamedStrVar>& Value) {
  CHashtable::Add(Key(Name), CObject(Value));
}

bool TNamedStrVarList::ContainsKey(const CString& Name) { return CHashtable::ContainsKey(Key(Name)); }

bool TNamedStrVarList::TryGetValue(const CString& Name, Ref<INamedStrVar>& Value) {
  CObject value;
  const bool found = CHashtable::TryGetValue(Key(Name), value);
  Value = found ? ItemOf<INamedStrVar>(value) : nullptr;
  return found;
}

}  // namespace zelqo
